// The plain and rich views of an Editor: their shared event handling and what differs between a
// line-based and a fully laid-out view (where the view stands, how it scrolls to a line).
#include "editor/editorview.h"

#include "editor/editor.h"
#include "editor/richclipboard.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

template <typename Base>
EditorViewBase<Base>::EditorViewBase(Editor& owner) : Base(&owner), owner_(owner) {
    // The text area's margins are the viewport's (see Editor::applyFormatRect); the document's
    // own would be a change of its root frame, which Qt records as an edit that can be undone.
    Base::document()->setDocumentMargin(0);
    Base::document()->clearUndoRedoStacks();
    Base::document()->setModified(false);
    // The margins around a format rectangle belong to the text area, not to the window.
    Base::setBackgroundRole(QPalette::Base);
    Base::setAutoFillBackground(true);
    Base::setContextMenuPolicy(Qt::CustomContextMenu);
}

// Qt's read-only views select with the mouse only; a read-only side is read with the keyboard
// as well, its caret showing where it stands. Nothing of the flags lets an edit in.
template <typename Base> void EditorViewBase<Base>::setReadOnly(bool on) {
    Base::setReadOnly(on);
    if (on)
        Base::setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

template <typename Base> void EditorViewBase<Base>::keyPressEvent(QKeyEvent* event) {
    owner_.viewKeyPress(event, [this](QKeyEvent* e) {
        // The control selects all by its own key even where Select All is refused, as it is
        // on a read-only side.
        if (Base::isReadOnly() && e->matches(QKeySequence::SelectAll)) {
            e->accept();
            return;
        }
        // The control's own undo and redo keys take the editor's way, as the Undo command does.
        const bool undoKey = e->matches(QKeySequence::Undo);
        if (!Base::isReadOnly() && (undoKey || e->matches(QKeySequence::Redo))) {
            e->accept();
            owner_.stepHistory(undoKey);
            return;
        }
        Base::keyPressEvent(e);
    });
}

template <typename Base> void EditorViewBase<Base>::inputMethodEvent(QInputMethodEvent* event) {
    owner_.viewInputMethod(event, [this](QInputMethodEvent* e) { Base::inputMethodEvent(e); });
}

template <typename Base> void EditorViewBase<Base>::insertFromMimeData(const QMimeData* source) {
    owner_.viewInsertMime(source, [this](const QMimeData* m) { Base::insertFromMimeData(m); });
}

// Dropped files are taken too, so that the editor can hand them on instead of inserting them.
template <typename Base>
bool EditorViewBase<Base>::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasUrls() || Base::canInsertFromMimeData(source);
}

template <typename Base> void EditorViewBase<Base>::focusInEvent(QFocusEvent* event) {
    Base::focusInEvent(event);
    owner_.viewFocusIn();
}

// Taken from the frame and the scroll bars, never from the viewport, which margins wider than the
// view squeeze to nothing.
template <typename Base> QRect EditorViewBase<Base>::naturalTextArea() const {
    QRect natural = Base::contentsRect();
    for (const QScrollBar* bar : {Base::verticalScrollBar(), Base::horizontalScrollBar()}) {
        // A bar lives in a holder of the view's; one drawn over the text takes no room.
        const QWidget* holder = bar->parentWidget();
        if (!holder || holder == this || !holder->isVisibleTo(this) ||
            bar->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar) > 0)
            continue;
        const QRect place = holder->geometry();
        if (bar->orientation() == Qt::Horizontal)
            natural.setBottom(std::min(natural.bottom(), place.top() - 1));
        else if (place.center().x() > natural.center().x())
            natural.setRight(std::min(natural.right(), place.left() - 1));
        else
            natural.setLeft(std::max(natural.left(), place.right() + 1));
    }
    return natural;
}

// Also runs when the viewport changes size, e.g. when a scroll bar comes or goes.
template <typename Base> void EditorViewBase<Base>::resizeEvent(QResizeEvent* event) {
    if (owner_.holdUnwrappedLayout_ && !wraps() &&
        event->oldSize().width() != event->size().width()) {
        // Qt lays the whole text out again at a new width, which unwrapped lines ignore.
        QResizeEvent sameWidth(event->size(),
                               QSize(event->size().width(), event->oldSize().height()));
        Base::resizeEvent(&sameWidth);
    } else {
        Base::resizeEvent(event);
    }
    owner_.applyFormatRect();
}

// Ctrl+wheel zooms through the editor, on either side; Qt's own zoom would set the view's font
// behind its back, and only on a read-only view.
template <typename Base> void EditorViewBase<Base>::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        owner_.viewWheelZoom(event->angleDelta().y());
        event->accept();
        return;
    }
    Base::wheelEvent(event);
}

template <typename Base> void EditorViewBase<Base>::setPaintUnder(AreaPaint paint) {
    paintUnder_ = std::move(paint);
    Base::viewport()->update();
}

template <typename Base> void EditorViewBase<Base>::setPaintOver(AreaPaint paint) {
    paintOver_ = std::move(paint);
    Base::viewport()->update();
}

// The viewport has filled its paper before this; the view draws the text without filling it
// again, so what is painted under lies beneath the text and the selection.
template <typename Base> void EditorViewBase<Base>::paintEvent(QPaintEvent* event) {
    if (paintUnder_) {
        QPainter painter(Base::viewport());
        paintUnder_(painter, event->rect());
    }
    Base::paintEvent(event);
    if (paintOver_) {
        QPainter painter(Base::viewport());
        paintOver_(painter, event->rect());
    }
}

template class EditorViewBase<QPlainTextEdit>;
template class EditorViewBase<QTextEdit>;

// ---- plain view ----------------------------------------------------------------------------

PlainView::PlainView(Editor& owner) : EditorViewBase<QPlainTextEdit>(owner) {
}

// The plain view draws unformatted text in its palette's text colour.
void PlainView::setTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

int PlainView::firstVisibleLine() const {
    return firstVisibleBlock().blockNumber();
}

// The plain view scrolls by visual lines: a block's first line number counts the wrapped lines
// of the blocks before it, as far as they have been measured, which is what the scroll bar
// counts too.
void PlainView::scrollLineToTop(int n) {
    const QTextBlock block = document()->findBlockByNumber(n);
    if (block.isValid())
        verticalScrollBar()->setValue(block.firstLineNumber());
}

void PlainView::forEachShownLine(const ShownLine& visit) const {
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const qreal top = blockBoundingGeometry(block).translated(offset).top();
        if (top >= bottom)
            return;
        visit(block, top, QPointF(offset.x(), top));
    }
}

QRectF PlainView::lineArea(const QTextBlock& block) const {
    return blockBoundingGeometry(block).translated(contentOffset());
}

// ---- rich view -----------------------------------------------------------------------------

RichView::RichView(Editor& owner) : EditorViewBase<QTextEdit>(owner) {
    setAcceptRichText(true);
}

QMimeData* RichView::createMimeDataFromSelection() const {
    return richclipboard::withRtf(QTextEdit::createMimeDataFromSelection(), textCursor());
}

int RichView::firstVisibleLine() const {
    // The layout's hit test gives a first guess (at the very corner of the margin it can be far
    // off); block positions then settle it. Blocks near the view are laid out already.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const qreal top = verticalScrollBar()->value();
    const qreal margin = document()->documentMargin();
    const int guess = layout->hitTest(QPointF(margin + 0.5, std::max(top, margin)), Qt::FuzzyHit);
    QTextBlock block = document()->findBlock(std::max(guess, 0));
    if (!block.isValid())
        block = document()->lastBlock();
    while (block.previous().isValid() && layout->blockBoundingRect(block).top() > top)
        block = block.previous();
    while (block.next().isValid() && layout->blockBoundingRect(block).bottom() <= top)
        block = block.next();
    return block.blockNumber();
}

void RichView::scrollLineToTop(int n) {
    const QTextBlock block = document()->findBlockByNumber(n);
    // Lays the text out up to the block, so its position is known.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int y = int(std::ceil(layout->blockBoundingRect(block).top()));
    QScrollBar* bar = verticalScrollBar();
    // The scroll range follows lazy layout only later, from the event loop; a same-size resize
    // makes QTextEdit take the size laid out so far now, and the full size if that is short.
    refreshScrollRange();
    if (y > bar->maximum()) {
        layout->documentSize(); // finishes the layout
        refreshScrollRange();
    }
    bar->setValue(y);
}

void RichView::forEachShownLine(const ShownLine& visit) const {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const qreal scroll = verticalScrollBar()->value();
    const QPointF origin(-horizontalScrollBar()->value(), -scroll);
    const qreal bottom = viewport()->height();
    for (QTextBlock block = document()->findBlockByNumber(firstVisibleLine()); block.isValid();
         block = block.next()) {
        const QRectF place = layout->blockBoundingRect(block).translated(0, -scroll);
        if (place.top() >= bottom)
            return;
        if (place.bottom() > 0)
            visit(block, place.top(), origin);
    }
}

QRectF RichView::lineArea(const QTextBlock& block) const {
    return document()->documentLayout()->blockBoundingRect(block).translated(
        -horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void RichView::refreshScrollRange() {
    const QSize size = viewport()->size();
    QResizeEvent same(size, size);
    QTextEdit::resizeEvent(&same);
}
