/*
 * Finds the spaces and tabs of one block that lie in the painted area and draws a mark on each. A
 * binary search gives the first layout line in sight, and the walk down from it stops at the
 * area's bottom. Dots and arrow strokes are gathered on the way and drawn in two calls at the end,
 * since each kind needs its own pen.
 */
#include "editor/whitespacemarks.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// The first line of the layout whose bottom lies below y: lines stand in order.
int firstLineBelow(const QTextLayout& layout, qreal y) {
    int low = 0;
    int high = layout.lineCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        const QTextLine line = layout.lineAt(mid);
        if (line.y() + line.height() <= y)
            low = mid + 1;
        else
            high = mid;
    }
    // Equals the line count when every line ends at or above y, and the caller's loop then does
    // not run.
    return low;
}

} // namespace

void paintWhitespaceMarks(QPainter& painter, const QTextBlock& block, QPointF origin,
                          const QRectF& area, const QColor& colour) {
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    // A line of usual length is read whole; a long one character by character, in sight only.
    constexpr int kShortLine = 2000;
    const bool shortBlock = block.length() <= kShortLine;
    const QString text = shortBlock ? block.text() : QString();
    const QTextDocument* document = block.document();
    // Layout offsets count from the block's start but characterAt counts from the document's, so
    // this is added for long blocks.
    const int blockStart = block.position();
    origin += layout->position();
    QVarLengthArray<QPointF, 256> dots;
    QVarLengthArray<QLineF, 64> arrows;
    qreal dotSize = 1;
    for (int i = firstLineBelow(*layout, area.top() - origin.y()); i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const qreal top = origin.y() + line.y();
        if (top >= area.bottom())
            break;
        // The part of a long line in sight: the characters between the area's two edges.
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        int from = lineStart;
        int to = lineEnd;
        if (!shortBlock) {
            // xToCursor gives the nearest gap between characters, which can fall past one that is
            // partly in sight; one more on each side covers it, and the clamp keeps the range
            // inside this line.
            from = std::max(lineStart, line.xToCursor(area.left() - origin.x()) - 1);
            to = std::min(lineEnd, line.xToCursor(area.right() - origin.x()) + 1);
        }
        const qreal middle = top + line.ascent() - line.ascent() / 3;
        dotSize = std::max(1.0, std::round(line.height() / 12));
        for (int at = from; at < to; ++at) {
            const QChar c = shortBlock ? text.at(at) : document->characterAt(blockStart + at);
            if (c != u' ' && c != u'\t')
                continue;
            const qreal left = origin.x() + line.cursorToX(at);
            const qreal right = origin.x() + line.cursorToX(at + 1);
            if (c == u' ') {
                dots.append(QPointF((left + right) / 2, middle));
            } else {
                // Half the tab's width caps the head: at height 20 and width 6 it is 3, not 4.
                const qreal head = std::min(line.height() / 5, (right - left) / 2);
                const qreal tip = right - 2;
                arrows.append(QLineF(left + 2, middle, tip, middle));
                arrows.append(QLineF(tip - head, middle - head, tip, middle));
                arrows.append(QLineF(tip - head, middle + head, tip, middle));
            }
        }
    }
    if (dots.isEmpty() && arrows.isEmpty())
        return;
    QPen pen(colour);
    pen.setWidthF(dotSize);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (!dots.isEmpty())
        painter.drawPoints(dots.constData(), int(dots.size()));
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (!arrows.isEmpty())
        painter.drawLines(arrows.constData(), int(arrows.size()));
}
