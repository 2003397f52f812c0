// The text control of the main window: a QTextEdit with the operations the rest of the program
// relies on, under plain names. Offsets count characters of the document, a line break being
// one position; lines are the document's blocks, numbered from 0.
//
// QTextEdit rather than QPlainTextEdit: rich-text mode and paragraph indents need block formats.
// Its layout is lazy, so the first jump to the end of a text of several megabytes lays out the
// whole text at once (about 2 s for 5 MB).
#pragma once

#include "editor/textfile.h"

#include <QRect>
#include <QTextEdit>

class FileSystem;

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// Indents of a paragraph, in points, as the rich-edit control counts them: first is the first
// line's indent from the left edge, left the indent of the further lines relative to the first
// line, right the indent from the right edge. They are applied as pixels, unconverted.
struct ParagraphIndents {
    qreal first = 0;
    qreal left = 0;
    qreal right = 0;
};

class Editor : public QTextEdit {
    Q_OBJECT
  public:
    explicit Editor(QWidget* parent = nullptr);

    // Whole text, one '\n' per line break. Setting it replaces the text, clears the undo history
    // and Modified and puts the caret at the start; the file format stays.
    QString text() const;
    void setText(const QString& text);
    bool isEmpty() const;
    int length() const;

    // Loading replaces the text and its file format and clears Modified and the undo history.
    // Saving writes in the same format the text was loaded with (encoding, byte order mark,
    // line endings). Both throw CommandError with the file-error message.
    void loadFromFile(FileSystem& fs, const QString& path);
    void saveToFile(FileSystem& fs, const QString& path) const;
    void loadBytes(const QByteArray& bytes);
    QByteArray saveBytes() const; // throws CommandError when a character cannot be stored
    const TextFormat& fileFormat() const { return format_; }

    // Mode of the two file operations: plain text, or rich text. Plain mode also pastes plain
    // text only.
    bool plainTextMode() const { return plainTextMode_; }
    void setPlainTextMode(bool plain);

    bool modified() const;
    void setModified(bool modified);

    // Lines: lineCount() is at least 1; linesCount() is 0 for an empty text and does not count
    // the empty line after a final break.
    int lineCount() const;
    int linesCount() const;
    // Offset of line n's first character; n = -1 means the caret's line; -1 past the last line.
    int lineIndex(int n) const;
    // Line holding the offset; -1 means the line where the selection starts.
    int lineFromChar(int offset) const;
    int lineLength(int offset) const; // length of the line holding offset, without its break
    QString line(int n) const;

    // Selection. setSelStart collapses the selection there and scrolls it into view; an offset
    // outside the text puts the caret at the end. setSelLength(-1) selects to the end.
    int selStart() const;
    void setSelStart(int offset);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text); // not limited by maxLength(): the program's own edit
    void selectAllText();

    // Offset of the first match inside [start, start + length), or -1; length -1 or an end past
    // the text searches to its end. A whole word has no letter, digit or '_' on either side.
    int findText(const QString& needle, int start, int length, FindOptions options) const;

    // Most characters that typing, pasting and dropping may bring the text to; loading a file
    // is not limited.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

    bool wordWrap() const;
    void setWordWrap(bool on);

    // View position.
    int firstVisibleLine() const;
    void lineScroll(int lines);         // scrolls up (negative) or down, stopping at the ends
    void moveCaretDown();               // as the Down arrow key, until the caret's line changes
    void setFormatRect(const QRect& r); // area of the control, in its own pixels, holding text
    QRect formatRect() const { return formatRect_; }

    // Paragraph indents of the selection's paragraphs (one undo step), and those of the
    // paragraph where the selection starts.
    void setParagraphIndents(qreal first, qreal left, qreal right);
    ParagraphIndents paragraphIndents() const;

    bool canUndo() const;

  signals:
    // The caret or selection moved; the side gained the focus.
    void selectionMoved();
    void entered();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int roomLeft() const; // characters that may still be added in place of the selection
    void applyFormatRect();
    void refreshScrollRange();
    void emitSelectionMoved();
    void keepEndingsAfterSplit(int position, int added);

    TextFormat format_;
    bool plainTextMode_ = true;
    int maxLength_ = 256000;
    QRect formatRect_;
    bool applyingFormatRect_ = false;
    // Set while some block carries a line ending of its own (a file with mixed endings).
    bool endingMarkers_ = false;
    int knownBlockCount_ = 1;
    int shownPosition_ = -1;
    int shownAnchor_ = -1;
};
