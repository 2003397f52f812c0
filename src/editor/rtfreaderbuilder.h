// The RTF reader's output side: character and paragraph states as the parser tracks them, and
// the builder that turns text in those states into the QTextDocument.
//
// Units: \fs is in half-points and becomes the point size; \li, \fi and \ri are in twips and
// become the block's leftMargin, textIndent and rightMargin in points (twips / 20). Qt draws
// those margins as pixels; the editor treats every indent as that same number, so a point is a
// pixel throughout. \li is the left edge of every line, \fi the first line's offset from it.
//
// Lists: a list paragraph joins a QTextList of indent 0, so that its own margins alone place it.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QTextDocument;
class QTextList;

namespace rtfread {

class Tables;

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::uint8_t verticalAlign = QTextCharFormat::AlignNormal;
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    int color = -1;
    int background = -1;
    bool operator==(const CharState&) const = default;
};

enum class ListKind : std::uint8_t { None, Pn, Ls };

struct ParaState {
    int alignment = Qt::AlignLeft;
    int leftIndent = 0; // twips
    int firstIndent = 0;
    int rightIndent = 0;
    ListKind list = ListKind::None;
    int pnStyle = QTextListFormat::ListDisc; // for ListKind::Pn
    int ls = 0;                              // for ListKind::Ls
    int ilvl = 0;
};

class Builder {
  public:
    // Fills an empty document, in one edit block that finish() closes.
    Builder(QTextDocument& document, const Tables& tables, std::size_t maxLists);

    // The current paragraph's text, to append characters in the format of chr to.
    QString& textIn(const CharState& chr);
    // \par: the paragraph read so far ends, in the paragraph format para.
    void endParagraph(const ParaState& para, const CharState& chr);
    // The end of the input: the text after the last \par is the last paragraph.
    void finish(const ParaState& para, const CharState& chr);

  private:
    struct Run {
        qsizetype start;
        CharState state;
    };
    struct OpenList {
        QTextList* list = nullptr;
        int style = 0;
        int items = 0;
    };

    void takeLabel(qsizetype n);
    void flushPending();
    bool joinList(const ParaState& para);
    const QTextCharFormat& formatOf(const CharState& chr);

    const Tables& tables_;
    QTextCursor cursor_;
    QString paraText_;      // the current paragraph's text
    std::vector<Run> runs_; // where each format starts in paraText_
    QString pendingText_;   // text for the document not inserted yet, all in pendingState_
    CharState pendingState_;
    int paragraphs_ = 0; // paragraphs put into the document
    ParaState lastPara_;
    bool lastInList_ = false;

    std::vector<std::pair<CharState, QTextCharFormat>> formatCache_;
    int formatGeneration_ = -1;

    std::map<std::pair<int, int>, OpenList> lsLists_; // by \ls and level
    OpenList pnList_;
    std::size_t listCount_ = 0;
    std::size_t maxLists_;
};

} // namespace rtfread
