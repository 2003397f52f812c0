/*
 * Paints the numbers beside a view's text and signals when the room they need changes. Scroll and
 * layout signals only schedule repaints; each paint asks the view afresh which lines it shows, so
 * no positions are stored. Two things last between paints: the line count, which sets the width,
 * and the line last painted bold, which lets caretMoved skip needless repaints.
 */
#include "editor/linenumbers.h"

#include "editor/editorview.h"
#include "editor/viewcolours.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace {

int digitsOf(int n) {
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

LineNumbers::LineNumbers(TextView& view, QWidget* parent) : QWidget(parent), view_(view) {
    // paintEvent covers the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    // What the text area shows moved: a scroll, a change of what is laid out (wrapped lines
    // taking more or fewer rows), a new text.
    connect(view.widget()->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { update(); });
    // The connections belong to the layout the document has now, so it must be in place before
    // this is built.
    QAbstractTextDocumentLayout* layout = view.document()->documentLayout();
    connect(layout, &QAbstractTextDocumentLayout::update, this, [this] { update(); });
    connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { update(); });
}

void LineNumbers::setShown(bool on) {
    if (on == shown_)
        return;
    // Stored before the signal, since a slot that asks roomTaken must get the new width.
    shown_ = on;
    setVisible(on);
    emit roomChanged();
}

void LineNumbers::setLineCount(int lines) {
    lines = std::max(lines, 1);
    if (lines == lines_)
        return;
    // From 99 to 100 lines the width grows by a digit; from 100 to 101 it stays.
    const bool wider = digitsOf(lines) != digitsOf(lines_);
    lines_ = lines;
    if (wider && shown_)
        emit roomChanged();
}

QFont LineNumbers::boldFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

// Half a digit on either side of the numbers, and between the gutter's edge and the text.
int LineNumbers::margin() const {
    return std::max(fontMetrics().horizontalAdvance(u'9') / 2, 2);
}

int LineNumbers::widthFor(int lines) const {
    // The wider of the two weights counts, so a number turning bold never needs more room.
    const int digit = std::max(fontMetrics().horizontalAdvance(u'9'),
                               QFontMetrics(boldFont()).horizontalAdvance(u'9'));
    // With 8-pixel digits the margin is 4, so 120 lines take 3 * 8 + 3 * 4 + 1 = 37; the last 1 is
    // the edge line.
    return digitsOf(std::max(lines, 1)) * digit + 3 * margin() + 1;
}

void LineNumbers::setBoldCaretLine(bool on) {
    if (on == boldCaret_)
        return;
    boldCaret_ = on;
    update();
}

void LineNumbers::caretMoved() {
    // While no bold number is on show caretLine_ is -1, so every caret move repaints.
    if (!shown_ || !boldCaret_ || view_.textCursor().blockNumber() == caretLine_)
        return;
    update();
}

QList<LineNumbers::Number> LineNumbers::shownNumbers() const {
    QList<Number> numbers;
    const int caret = view_.textCursor().blockNumber();
    const qreal ascent = fontMetrics().ascent();
    view_.forEachShownLine([&](const QTextBlock& block, qreal top, QPointF) {
        // Used when the block has no laid-out line; otherwise the first line's own ascent counts,
        // which keeps numbers level with larger text.
        qreal baseline = top + ascent;
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
            const QTextLine first = layout->lineAt(0);
            baseline = top + first.y() + first.ascent();
        }
        const int n = block.blockNumber();
        numbers.push_back({n + 1, baseline, boldCaret_ && n == caret});
    });
    return numbers;
}

void LineNumbers::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor paper = view_.widget()->palette().color(QPalette::Base);
    const AidColours colours = aidColours(paper);
    const int edge = width() - 1 - margin();
    painter.fillRect(0, 0, edge, height(), colours.gutterPaper);
    painter.fillRect(edge + 1, 0, width() - edge - 1, height(), paper);
    painter.setPen(colours.gutterEdge);
    painter.drawLine(edge, 0, edge, height());
    const QFont regular = font();
    const QFont bold = boldFont();
    const int right = edge - margin();
    // Stays -1 when the caret's line is scrolled out of view.
    caretLine_ = -1;
    for (const Number& n : shownNumbers()) {
        const QString text = QString::number(n.line);
        painter.setFont(n.bold ? bold : regular);
        painter.setPen(n.bold ? colours.caretNumber : colours.gutterText);
        const int advance = QFontMetrics(painter.font()).horizontalAdvance(text);
        painter.drawText(QPointF(right - advance, n.baseline), text);
        if (n.bold)
            caretLine_ = n.line - 1;
    }
}

void LineNumbers::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // New digit widths change the room, but a hidden gutter takes none.
    if (event->type() == QEvent::FontChange && shown_)
        emit roomChanged();
}
