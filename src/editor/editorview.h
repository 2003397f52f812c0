// The two views an Editor shows its text in: plain pads on Qt's line-based QPlainTextEdit, whose
// layout only measures the blocks it shows, and rich pads on QTextEdit, whose layout knows block
// indents, lists and alignment. Both answer the same small interface, so the Editor's operations
// are written once; what differs (view position, scrolling) lives in the two classes here.
#pragma once

#include <QMargins>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

class Editor;
class QPainter;

class TextView {
  public:
    virtual ~TextView() = default;

    virtual QAbstractScrollArea* widget() = 0;
    virtual QTextDocument* document() const = 0;
    virtual QTextCursor textCursor() const = 0;
    virtual void setTextCursor(const QTextCursor& cursor) = 0;
    virtual void ensureCursorVisible() = 0;
    virtual void moveCursor(QTextCursor::MoveOperation operation) = 0;
    virtual QRect cursorRect(const QTextCursor& cursor) const = 0;
    virtual QTextCursor cursorForPosition(QPoint at) const = 0;
    virtual void setPlainText(const QString& text) = 0;
    virtual void setCurrentCharFormat(const QTextCharFormat& format) = 0;
    // Colour of unformatted text and of what is typed next.
    virtual void setTextColor(const QColor& color) = 0;

    virtual bool wraps() const = 0;
    virtual void setWraps(bool on) = 0;
    virtual bool overwriteMode() const = 0;
    virtual void setOverwriteMode(bool on) = 0;
    virtual void setReadOnly(bool on) = 0;
    virtual void setTabChangesFocus(bool on) = 0;

    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste() = 0;
    virtual void selectAll() = 0;

    // Room between the view's frame and its text area; the text area is the viewport.
    virtual QMargins textMargins() const = 0;
    virtual void setTextMargins(const QMargins& margins) = 0;
    // The text area the view has without margins: inside its frame, beside its scroll bars.
    virtual QRect naturalTextArea() const = 0;

    // Line (block) at the top of the view, and the scroll that brings line n there.
    virtual int firstVisibleLine() const = 0;
    virtual void scrollLineToTop(int n) = 0;

    // Each line (block) the text area shows, top to bottom, with its top in the viewport's
    // pixels and the point its layout is drawn from; the lines' aids draw from them.
    using ShownLine = std::function<void(const QTextBlock& block, qreal top, QPointF origin)>;
    virtual void forEachShownLine(const ShownLine& visit) const = 0;
    // Where a line (block) stands, in the viewport's pixels.
    virtual QRectF lineArea(const QTextBlock& block) const = 0;
    // Drawn on the text area's paper before the text, and over it after, within the area being
    // painted.
    using AreaPaint = std::function<void(QPainter& painter, const QRect& area)>;
    virtual void setPaintUnder(AreaPaint paint) = 0;
    virtual void setPaintOver(AreaPaint paint) = 0;
    // Marks drawn beneath the text and the selection, no part of the document.
    virtual void setExtraSelections(const QList<QTextEdit::ExtraSelection>& marks) = 0;
};

// The event handling both views share: keys, input methods and drops go through the Editor,
// which applies the key hook and the length limit before the control acts.
template <typename Base> class EditorViewBase : public Base, public TextView {
  public:
    explicit EditorViewBase(Editor& owner);

    QAbstractScrollArea* widget() override { return this; }
    QTextDocument* document() const override { return Base::document(); }
    QTextCursor textCursor() const override { return Base::textCursor(); }
    void setTextCursor(const QTextCursor& cursor) override { Base::setTextCursor(cursor); }
    void ensureCursorVisible() override { Base::ensureCursorVisible(); }
    void moveCursor(QTextCursor::MoveOperation operation) override { Base::moveCursor(operation); }
    QRect cursorRect(const QTextCursor& cursor) const override { return Base::cursorRect(cursor); }
    QTextCursor cursorForPosition(QPoint at) const override { return Base::cursorForPosition(at); }
    void setPlainText(const QString& text) override { Base::setPlainText(text); }
    void setCurrentCharFormat(const QTextCharFormat& format) override {
        Base::setCurrentCharFormat(format);
    }
    bool wraps() const override { return Base::lineWrapMode() != Base::NoWrap; }
    void setWraps(bool on) override {
        Base::setLineWrapMode(on ? Base::WidgetWidth : Base::NoWrap);
    }
    bool overwriteMode() const override { return Base::overwriteMode(); }
    void setOverwriteMode(bool on) override { Base::setOverwriteMode(on); }
    void setReadOnly(bool on) override;
    void setTabChangesFocus(bool on) override { Base::setTabChangesFocus(on); }
    void undo() override { Base::undo(); }
    void redo() override { Base::redo(); }
    void cut() override { Base::cut(); }
    void copy() override { Base::copy(); }
    void paste() override { Base::paste(); }
    void selectAll() override { Base::selectAll(); }
    QMargins textMargins() const override { return Base::viewportMargins(); }
    void setTextMargins(const QMargins& margins) override { Base::setViewportMargins(margins); }
    QRect naturalTextArea() const override;
    void setExtraSelections(const QList<QTextEdit::ExtraSelection>& marks) override {
        Base::setExtraSelections(marks);
    }
    void setPaintUnder(AreaPaint paint) override;
    void setPaintOver(AreaPaint paint) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Editor& owner_;
    AreaPaint paintUnder_;
    AreaPaint paintOver_;
};

class PlainView final : public EditorViewBase<QPlainTextEdit> {
  public:
    explicit PlainView(Editor& owner);
    void setTextColor(const QColor& color) override;
    int firstVisibleLine() const override;
    void scrollLineToTop(int n) override;
    void forEachShownLine(const ShownLine& visit) const override;
    QRectF lineArea(const QTextBlock& block) const override;
};

class RichView final : public EditorViewBase<QTextEdit> {
  public:
    explicit RichView(Editor& owner);
    void setTextColor(const QColor& color) override { QTextEdit::setTextColor(color); }
    int firstVisibleLine() const override;
    void scrollLineToTop(int n) override;
    void forEachShownLine(const ShownLine& visit) const override;
    QRectF lineArea(const QTextBlock& block) const override;

  protected:
    // Qt's forms and the RTF of the selection (richclipboard), which keeps its pictures.
    QMimeData* createMimeDataFromSelection() const override;

  private:
    void refreshScrollRange();
};
