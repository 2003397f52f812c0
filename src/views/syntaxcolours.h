// Syntax colours of one editor's plain view, display only: the colours go into the blocks'
// layouts as additional formats, never into the text, so the text, Modified, the undo history,
// the saved bytes and the printout (a clone of the document) stay as they are. Rich pads are
// never coloured.
//
// Lazy: the state each line leaves for the next is kept in the block's user data and computed
// in idle-time slices of a few milliseconds; only the blocks shown get formats, when they come
// into view, from the nearest state known until the exact one is. An edit re-colours from its
// line until the states agree again. Lines over 10,000 characters, text with NUL characters, a
// file that is not UTF-8 and a language without a readable definition stay plain.
#pragma once

#include "views/syntaxpalette.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <memory>

class Editor;
class QTextDocument;
class QTimer;
class SyntaxLines;
struct SyntaxState;

class SyntaxColours : public QObject {
    Q_OBJECT
  public:
    explicit SyntaxColours(Editor& editor, QString definitions = QString());
    ~SyntaxColours() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // The file the pad holds; its language comes from the name or the text's first line.
    void setFileName(const QString& fileName);
    // Picks the palette that reads on this paper.
    void setPaper(const QColor& paper);
    // Looks again at the editor: after a load, a mode change or an edit of the first line that
    // may name another interpreter.
    void refresh();

    // The definition in use ("c.lang"), empty while nothing is coloured.
    QString language() const;
    // Every line's state is known and the lines shown carry exact colours.
    bool isFinished() const;

  signals:
    void finished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attach();
    void detach();
    void contentsChanged(int position, int removed, int added);
    void walk();
    void scheduleWalk();
    // Gives the blocks on screen their colours; inPaint when the paint that follows lays them
    // out anyway.
    void colourShown(bool inPaint);
    // Formats one block from state from; returns the state after it.
    SyntaxState colourBlock(QTextBlock block, const SyntaxState& from, bool exact, bool inPaint);
    SyntaxState startOf(const QTextBlock& block, bool* exact) const;
    void dropBadText();
    void reportIfFinished();

    Editor& editor_;
    QString definitions_;
    QString fileName_;
    QColor paper_ = Qt::white;
    bool enabled_ = false;
    QString language_;
    std::unique_ptr<SyntaxLines> lines_;
    std::unique_ptr<SyntaxState> frontier_; // state after the last line the walk computed
    QPointer<QTextDocument> document_;
    QPointer<QWidget> viewport_;
    QTimer* timer_ = nullptr;
    int firstUnknown_ = 0; // no block before it lacks an exact state
    bool walked_ = false;  // the walk reached the end
    int paletteRound_ = 1; // formats of an older round are coloured again when shown
    bool reported_ = false;
    bool bad_ = false; // a NUL seen: plain until refresh()
};
