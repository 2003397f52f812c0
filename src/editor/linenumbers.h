// The gutter at the left of a view: one number per text line (a block, wrapped or not), drawn at
// the line's first visual line, the caret's in bold where the text can be edited. It lives in
// the view's left margin beside the viewport, so it scrolls with the text without being part of
// it: neither the document nor what a screen reader reads holds a number.
#pragma once

#include <QList>
#include <QWidget>

class TextView;

class LineNumbers : public QWidget {
    Q_OBJECT
  public:
    LineNumbers(TextView& view, QWidget* parent);

    void setShown(bool on);
    bool shown() const { return shown_; }
    // Lines the text has, or is about to have: the width follows their count of digits.
    void setLineCount(int lines);
    int lineCount() const { return lines_; }
    // The room taken at the left of the text area: 0 while hidden.
    int roomTaken() const { return shown_ ? widthFor(lines_) : 0; }
    int widthFor(int lines) const;
    void setBoldCaretLine(bool on);
    // The caret moved: its line's number may have to change weight.
    void caretMoved();

    // What a paint draws: each number (1-based) with its baseline, in the gutter's pixels.
    struct Number {
        int line;
        qreal baseline;
        bool bold;
    };
    QList<Number> shownNumbers() const;

  signals:
    void roomChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QFont boldFont() const;
    int margin() const;

    TextView& view_;
    bool shown_ = false;
    bool boldCaret_ = false;
    int lines_ = 1;
    int caretLine_ = -1; // as last painted bold
};
