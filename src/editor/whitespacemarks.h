// Faint marks for tabs and spaces, drawn over a view's text area after the text: a dot in the
// middle of each space, an arrow across each tab. Only the characters in sight are looked at,
// so a long line costs what its shown part costs, and the text's layout never changes for them.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;
class QTextBlock;

// The marks of one block whose layout is drawn from origin, within the painted area.
void paintWhitespaceMarks(QPainter& painter, const QTextBlock& block, QPointF origin,
                          const QRectF& area, const QColor& colour);
