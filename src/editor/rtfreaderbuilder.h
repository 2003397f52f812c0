// The RTF reader's output side: character and paragraph states as the parser tracks them, and
// the builder that turns text in those states into the QTextDocument.
//
// Units: \fs is in half-points and becomes the point size; \li, \fi and \ri are in twips and
// become the block's leftMargin, textIndent and rightMargin in points (twips / 20). Qt draws
// those margins as pixels; the editor treats every indent as that same number, so a point is a
// pixel throughout. \li is the left edge of every line, \fi the first line's offset from it.
//
// Lists: a list paragraph joins a QTextList of indent 0, so that its own margins alone place it;
// its hanging first line is the room its label is drawn in (rtflistlabel.h).
#pragma once

#include "editor/rtfnotkept.h"

#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextListFormat>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QImage;
class QTextDocument;
class QTextBlock;
class QTextDocumentPrivate;
class QTextTable;

namespace rtfread {

class Tables;
class TableRows;
class RowDefinition;
struct HeldParagraph;
struct HeldTable;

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
    int object = -1; // a kept picture or object: Builder::appendObject's format of that number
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
    bool inTable = false; // \intbl: the paragraph belongs to a table cell
};

class Builder {
  public:
    // Fills an empty document, in one edit block that finish() closes.
    Builder(QTextDocument& document, const Tables& tables, std::size_t maxLists,
            std::size_t maxCells);
    ~Builder();

    struct Run {
        qsizetype start;
        CharState state;
    };

    // The current paragraph's text, to append characters in the format of chr to.
    QString& textIn(const CharState& chr);
    // A picture or object: one character in format, merged over chr's, showing image.
    void appendObject(const CharState& chr, const QTextImageFormat& format, const QImage& image);
    // \par: the paragraph read so far ends, in the paragraph format para.
    void endParagraph(const ParaState& para, const CharState& chr);
    // The end of the input: the text after the last \par is the last paragraph.
    void finish(const ParaState& para, const CharState& chr);
    // \cell and \row (rtfreadertablerows.cpp): a table's paragraphs are held until it ends.
    void endCell(const ParaState& para, const CharState& chr);
    void endRow(const ParaState& para, const CharState& chr, const RowDefinition& row);
    // What the document could not hold of the tables (merges), known after finish().
    RtfNotKeptKinds notKept() const { return notKept_; }

  private:
    struct OpenList {
        QPointer<QTextList> list; // Qt deletes a list whose last item a table's merge removed
        int style = 0;
        int items = 0;
    };

    struct CachedFormat {
        CharState state;
        QTextCharFormat format;
        int index; // in the document's format collection
    };

    qsizetype runEnd(std::size_t i) const;
    void takeLabel(qsizetype n);
    void append(QStringView text, int format);
    struct ListSlot {
        OpenList* open = nullptr; // none: the paragraph is no list item
        int style = 0;
        bool startsList = false;
    };
    ListSlot listSlotFor(const ParaState& para);
    void addToList(const ListSlot& slot, const QTextBlock& block);
    const CachedFormat& formatOf(const CharState& chr);
    int blockFormatIndex(const ParaState& para, bool listItem);
    // Tables (rtfreadertablerows.cpp).
    void holdParagraph(const ParaState& para, const CharState& chr);
    void putTables();
    void putTable(const HeldTable& table);
    int putCellParagraph(int position, bool firstInCell, int plainBlock,
                         const HeldParagraph& paragraph);
    void putAsParagraphs(const HeldTable& table);

    QTextDocument& document_;
    QTextDocumentPrivate& text_; // the document's own text store, see the .cpp
    const Tables& tables_;
    int end_ = 0;           // where the next text goes: before the document's final separator
    QString paraText_;      // the current paragraph's text
    std::vector<Run> runs_; // where each format starts in paraText_
    QString piece_;         // one run on its way into the document
    int paragraphs_ = 0;    // paragraphs put into the document

    std::vector<QTextCharFormat> objects_; // by CharState::object

    std::vector<CachedFormat> formatCache_;
    int formatGeneration_ = -1;
    ParaState lastBlock_;
    bool lastListItem_ = false;
    int lastBlockIndex_ = -1;

    std::map<std::pair<int, int>, OpenList> lsLists_; // by \ls and level
    OpenList pnList_;
    std::size_t listCount_ = 0;
    std::size_t maxLists_;

    std::unique_ptr<TableRows> rows_; // the table being read
    bool afterTable_ = false;         // the last block is the empty one after a table
    bool lastParagraphEmpty_ = false;
    std::size_t cellsLeft_; // table cells the document may still take
    int mergesLeft_;
    RtfNotKeptKinds notKept_;
};

} // namespace rtfread
