// The text control of the main window, under the plain names the rest of the program uses.
// Offsets count characters of the document, a line break being one position; lines are the
// document's blocks, numbered from 0.
//
// The Editor is a frame around one of two views (editorview.h): plain-text mode shows its text in
// a QPlainTextEdit, whose line-based layout only measures what it shows, so big files load, type
// and scroll as fast as in bare Qt; rich-text mode shows it in a QTextEdit, whose layout knows
// paragraph indents, lists and alignment. Each view has its own document; switching the mode
// carries the text across.
#pragma once

#include "editor/rtfnotkept.h"
#include "editor/textfile.h"
#include "editor/textformatting.h"
#include "editor/viewaids.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QTextCursor>
#include <QWidget>
#include <functional>

class FileSystem;
class QKeyEvent;
class QInputMethodEvent;
class QMimeData;
class QScrollBar;
class QStackedLayout;
class QTextCharFormat;
class QTextDocument;
class TextView;
class PlainView;
class RichView;
class Editor;
template <typename Base> class EditorViewBase;

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// Indents of a paragraph, in points, as the rich-edit control counts them: first is the first
// line's indent from the left edge, left the indent of the further lines relative to the first
// line, right the indent from the right edge.
struct ParagraphIndents {
    qreal first = 0;
    qreal left = 0;
    qreal right = 0;
    bool operator==(const ParagraphIndents&) const = default;
};

// Keys typed into an editor reach its hook before the control sees them.
class KeyHook {
  public:
    virtual ~KeyHook() = default;
    // True when the hook has dealt with the key and the control must not act on it.
    virtual bool keyPressed(Editor& editor, QKeyEvent& event) = 0;
    // Characters an input method committed (a dead key, a compose sequence), as they went into
    // the text; they come as no key.
    virtual void textCommitted(Editor& /*editor*/, const QString& /*text*/) {}
};

class Editor : public QWidget {
    Q_OBJECT
  public:
    explicit Editor(QWidget* parent = nullptr);
    ~Editor() override;

    // Whole text, one '\n' per line break. Setting it replaces the text, clears the undo history
    // and Modified and puts the caret at the start; the file format stays.
    QString text() const;
    void setText(const QString& text);
    void clear() { setText(QString()); }
    bool isEmpty() const;
    int length() const;

    // Loading replaces the text and its file format and clears Modified and the undo history.
    // Saving writes in the same format the text was loaded with (encoding, byte order mark,
    // line endings). Both throw CommandError with the file-error message.
    void loadFromFile(FileSystem& fs, const QString& path);
    void saveToFile(FileSystem& fs, const QString& path) const;
    void loadBytes(const QByteArray& bytes);
    // Throws UnstorableCharacter (a CommandError) when the file's one-byte encoding cannot
    // store a character, and CommandError for a broken one.
    QByteArray saveBytes() const;
    const TextFormat& fileFormat() const { return format_; }
    // From now on the text is saved as UTF-8, its line endings kept.
    void storeAsUtf8() { format_.encoding = TextEncoding::Utf8; }
    // What the RTF last loaded held that the text could not keep (none for plain text, or once
    // the text is replaced); its owner clears it when a save has put the text over the file.
    RtfNotKeptKinds notKept() const { return notKept_; }
    void setNotKept(RtfNotKeptKinds kinds) { notKept_ = kinds; }

    // Mode of the two file operations and of the view: plain text, or rich text. Plain mode also
    // pastes plain text only. A change of mode keeps the text, as plain text.
    bool plainTextMode() const { return plainTextMode_; }
    void setPlainTextMode(bool plain);

    bool modified() const;
    void setModified(bool modified);

    // Lines: lineCount() is the view's, at least 1, an empty line after a final break included;
    // writtenLineCount() counts the lines that hold a character, a break or more: 0 for an
    // empty text, without the empty line after a final break.
    int lineCount() const;
    int writtenLineCount() const;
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
    // The scans behind the search commands (editorscan.cpp), read from the document in place,
    // so that a match costs the distance to it and none one pass, without a copy of the text.
    // findForward is findText from from to the end of the text; findBackward gives the last
    // match that lies wholly before offset end, or -1.
    int findForward(const QString& needle, int from, FindOptions options) const;
    int findBackward(const QString& needle, int end, FindOptions options) const;
    // The partner of the bracket ( ) [ ] { } at offset at: the first bracket of the other side
    // of the same pair, counting nested pairs of the same kind, toward the end for an opening
    // bracket and toward the start for a closing one; quotes and comments are not known, and
    // the other two pairs do not count. -1 without a partner or without a bracket there.
    int matchingBracket(int at) const;

    // Most characters that typing, pasting and dropping may bring the text to; loading a file
    // is not limited.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

    bool wordWrap() const;
    void setWordWrap(bool on);
    // Switches word wrap and puts the format rectangle at r with one layout of the text: a view
    // lays its text out anew at every change of width, which an unwrapped text does not need.
    void setWordWrap(bool on, const QRect& r);

    // View position.
    int firstVisibleLine() const;
    void lineScroll(int lines);         // scrolls up (negative) or down, stopping at the ends
    void moveCaretDown();               // as the Down arrow key, until the caret's line changes
    void ensureCaretVisible();          // scrolls as little as needed to show the caret
    void setFormatRect(const QRect& r); // area of the control, in its own pixels, holding text
    QRect formatRect() const { return formatRect_; }

    // Navigation (editornavigation.cpp): the caret after the last character of the text; and
    // line n (1-based) scrolled to the top with the caret at its start, without Go To Line's
    // walk, the scroll counted from the line now at the top (the first one after a load).
    void goToLastLine();
    void placeLineAtTop(int n);

    // Paragraph indents, in points. In rich-text mode they are the block formats of the
    // selection's paragraphs (one undo step, saved with the file); in plain-text mode they are
    // margins of the whole view, no edit of the text. paragraphIndents() reads those of the
    // paragraph where the selection starts.
    void setParagraphIndents(qreal first, qreal left, qreal right);
    ParagraphIndents paragraphIndents() const;

    bool canUndo() const;
    void undo();
    void cut();
    void copy();
    void paste();

    bool isReadOnly() const { return settings_.readOnly; }
    void setReadOnly(bool on);
    bool overwriteMode() const;
    void setOverwriteMode(bool on);
    void setTabChangesFocus(bool on);
    bool tabChangesFocus() const { return settings_.tabChangesFocus; }
    void setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    void setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    // Name a screen reader gives the text area.
    void setSideName(const QString& name);
    // Colour and format of what is typed next.
    void setTextColor(const QColor& color);
    void setCurrentCharFormat(const QTextCharFormat& format);

    // Character and paragraph formats of the selection (editorformat.cpp). The character format
    // is read where the selection starts (with nothing selected: what typing inserts next) and
    // merged into the whole selection as one undo step; with nothing selected it only changes
    // what typing inserts. The paragraph formats are read from the paragraph where the selection
    // starts and set on every paragraph it touches, one undo step each.
    QTextCharFormat selectionCharFormat() const;
    void setSelectionCharFormat(const QTextCharFormat& format);
    ParagraphAlignment paragraphAlignment() const;
    void setParagraphAlignment(ParagraphAlignment alignment);
    ParagraphNumbering paragraphNumbering() const;
    void setParagraphNumbering(ParagraphNumbering numbering);
    // The font of text that carries none of its own, and of the whole text of a plain pad:
    // changing it is no edit, so it neither marks the text modified nor adds an undo step.
    QFont defaultFont() const { return font(); }
    void setDefaultFont(const QFont& font) { setFont(font); }

    // The programmer's aids (editoraids.cpp): the line-number gutter, a band behind the caret's
    // line, marks on the bracket at the caret and its partner, marks for tabs and spaces. They
    // are display only (the text, Modified and the undo history stay as they are) and hold
    // across a new text, word wrap and margins; the format rectangle and the plain margins
    // start after the gutter.
    void setLineNumbersShown(bool on);
    bool lineNumbersShown() const { return settings_.aids.lineNumbers; }
    void setCurrentLineShown(bool on);
    bool currentLineShown() const { return settings_.aids.currentLine; }
    void setBracketMarksShown(bool on);
    bool bracketMarksShown() const { return settings_.aids.bracketMarks; }
    void setWhitespaceShown(bool on);
    bool whitespaceShown() const { return settings_.aids.whitespace; }
    // Zoom of a plain pad's display, in steps of one point (of one pixel for a font sized in
    // pixels) as Qt's zoomIn and zoomOut take; 0 shows the display font as it is. The display
    // font itself (defaultFont, what is printed and stored) stays; rich pads keep their sizes.
    // A step that would leave less than 1 is not taken.
    int zoomSteps() const { return zoomSteps_; }
    void setZoomSteps(int steps);
    void zoomIn() { setZoomSteps(zoomSteps_ + 1); }
    void zoomOut() { setZoomSteps(zoomSteps_ - 1); }
    void resetZoom() { setZoomSteps(0); }

    // Keys typed here pass through the hook first; nullptr for none.
    void setKeyHook(KeyHook* hook) { keyHook_ = hook; }

    // The view now showing the text: its document, cursor and widgets, for formatting,
    // printing and the RTF round trip; searches ask for the scans above instead. The document
    // changes with the mode; hold on to none of them across a setPlainTextMode.
    QAbstractScrollArea* view() const;
    QTextDocument* document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& cursor);
    QWidget* viewport() const;
    QScrollBar* verticalScrollBar() const;
    QRect cursorRect(const QTextCursor& cursor) const;
    QTextCursor cursorForPosition(QPoint at) const;

  signals:
    // The caret or selection moved; the side gained the focus; Modified changed; the text
    // changed; the text area was asked for its context menu at a point of the screen.
    void selectionMoved();
    void entered();
    void modificationChanged(bool modified);
    void textChanged();
    void contextMenuRequested(QPoint global);
    // Files were dropped on the text: they are not inserted, neither as names nor as text.
    void filesDropped(const QStringList& paths);
    // The zoom changed, by a call above or by Ctrl+wheel over the text; the other side follows
    // with setZoomSteps(steps), so both sides zoom alike.
    void zoomChanged(int steps);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // Puts plain text in, laid out once (editor.cpp).
    void fillView(const QString& text);
    void fillShaped(int lines, const std::function<bool(QSize, bool)>& needsBar,
                    const std::function<void()>& put);
    bool fillRich(const QByteArray& bytes);
    template <typename Base> friend class EditorViewBase;
    friend class EditTransaction;

    void showView(TextView* view);
    // The rich view, made when rich text is first shown: most editors never need one.
    TextView* richView();
    void applySettings(TextView& view) const;
    template <typename Change> void changeViews(Change change);
    void connectView(TextView* view);
    void emitSelectionMoved();
    // One step back (undo) or forward (redo) through the undo history, by command or key.
    void stepHistory(bool back);
    void reportModified();
    void keepEndingsAfterSplit(int position, int added);
    void applyFormatRect();
    int roomLeft() const; // characters that may still be added in place of the selection
    // The views' event handlers; control is the view's own handling, run when and as the
    // editor lets the event through.
    void viewKeyPress(QKeyEvent* event, const std::function<void(QKeyEvent*)>& control);
    void viewInputMethod(QInputMethodEvent* event,
                         const std::function<void(QInputMethodEvent*)>& control);
    void viewInsertMime(const QMimeData* source,
                        const std::function<void(const QMimeData*)>& control);
    void viewFocusIn() { emit entered(); }
    void viewWheelZoom(int angle);
    ViewAids& aidsOf(const TextView* view) const;
    void applyAids();
    void applyZoom();
    // Empties the view without a word to those who follow the text (see fillView).
    void emptyViewQuietly();
    // The cursor edits act on: the open transaction's, else a copy of the view's.
    QTextCursor editCursor() const;
    void putCursor(const QTextCursor& cursor, bool scroll);

    PlainView* plain_ = nullptr;
    RichView* rich_ = nullptr;
    TextView* view_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    KeyHook* keyHook_ = nullptr;
    ViewAids* plainAids_ = nullptr;
    ViewAids* richAids_ = nullptr;

    TextFormat format_;
    RtfNotKeptKinds notKept_;
    bool plainTextMode_ = true;
    int maxLength_ = 256000;
    QRect formatRect_;
    // Plain-text margins in pixels (from setParagraphIndents) and the indents they came from.
    QMargins plainIndentPixels_;
    ParagraphIndents plainIndents_;
    bool applyingFormatRect_ = false;
    bool holdUnwrappedLayout_ = false; // see setWordWrap(on, r)
    // What both views must agree on, kept here for a view made later.
    struct ViewSettings {
        bool readOnly = false;
        bool overwrite = false;
        bool tabChangesFocus = false;
        bool wraps = true;
        Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded;
        Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAsNeeded;
        QString sideName;
        QColor textColor; // invalid until set
        AidsShown aids;
    } settings_;
    int zoomSteps_ = 0;
    int wheelAngle_ = 0; // of a wheel turned less than a notch
    bool emptying_ = false;
    // Set while some block carries a line ending of its own (a file with mixed endings).
    bool endingMarkers_ = false;
    int knownBlockCount_ = 1;
    bool reportedModified_ = false;
    bool carrying_ = false;
    int shownPosition_ = -1;
    int shownAnchor_ = -1;
    // The open edit transactions and the cursor they edit through.
    int transactionDepth_ = 0;
    QTextCursor transactionCursor_;
};

// One user action made of many edits: everything done to the editor while it lives (setSelText,
// setSelStart, edits through cursor()) is one undo step and one re-layout, whether it inserts
// once or fifty thousand times. The view shows the caret where the last edit left it, once, at
// the end. Transactions may nest; the outermost one ends the step.
class EditTransaction {
  public:
    explicit EditTransaction(Editor& editor);
    ~EditTransaction();
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // The cursor the transaction edits through; moving it moves the editor's selection.
    QTextCursor& cursor() { return editor_.transactionCursor_; }

  private:
    Editor& editor_;
};
