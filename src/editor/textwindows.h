// A document's text read a window at a time from its own store, so that a scan over a long text
// copies no more than one window and allocates nothing per scan beyond it. Positions are the
// document's (those of Editor::text()); a block break reads as '\n', as in Editor::text().
#pragma once

#include <QString>
#include <QStringView>
#include <functional>

class QTextDocument;

class TextWindows {
  public:
    explicit TextWindows(const QTextDocument& document);

    // Characters in the text, without the document's closing block break.
    int length() const { return length_; }

    // A window's text and the position of its first character. The visitor returns true to stop.
    using Visitor = std::function<bool(QStringView window, int base)>;

    // Windows from start toward the end of the text; each begins overlap characters before the
    // end of the one before it, so that any run of up to overlap characters lies whole in one.
    void forward(int start, int overlap, const Visitor& visit) const;
    // Windows ending at end, then toward the start of the text, each ending overlap characters
    // after the start of the one before it.
    void backward(int end, int overlap, const Visitor& visit) const;

  private:
    // Copies [from, from + count) into out, from the fragment holding from onward.
    void read(int from, int count, QChar* out) const;

    const QTextDocument& document_;
    int length_;
};
