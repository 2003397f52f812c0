// The programmer's aids of one of an Editor's views: the line-number gutter, the marks for the
// caret (its line's band, the bracket at it and its partner) and the marks for tabs and spaces.
// All of them are display only: the document's text, its Modified flag and its undo history
// never hear of them.
#pragma once

#include <QObject>
#include <QRect>
#include <QTextBlock>

class LineNumbers;
class QPainter;
class TextView;

struct AidsShown {
    bool lineNumbers = false;
    bool currentLine = false;
    bool bracketMarks = false;
    bool whitespace = false;
};

class ViewAids : public QObject {
    Q_OBJECT
  public:
    ViewAids(TextView& view, QObject* parent);

    // readOnly: the caret's number is bold only where the text can be edited.
    void apply(const AidsShown& shown, bool readOnly);

    // Room the gutter takes at the left of the text area (0 without it), now and for a text of
    // that many lines.
    int gutterRoom() const;
    int gutterRoomFor(int lines) const;
    // The text is about to have that many lines; while held, the document's own count is not
    // followed, so that a text going in changes the width once, before it.
    void setLineCount(int lines);
    void holdLineCount(bool on) { holding_ = on; }
    // The marks for the caret where it is now (a new text went in, the caret moved).
    void refreshMarks();
    // Puts the gutter beside the text area, given in the view's pixels.
    void placeGutter(const QRect& textArea, int left);

    LineNumbers& gutter() const { return *gutter_; }

  signals:
    void gutterRoomChanged();

  private:
    void catchUpLater();
    void catchUp();
    void applyBand();
    void followCaretLine();
    void repaintLine(const QTextBlock& line);
    void applyWhitespace();

    TextView& view_;
    LineNumbers* gutter_;
    AidsShown shown_;
    bool holding_ = false;
    QTextBlock bandLine_; // the line the band was last painted behind
    bool marked_ = false; // some marks are set on the view
    bool marksDue_ = false;
    bool catchUpPosted_ = false;
};
