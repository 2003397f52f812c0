/*
 * Insets the text rectangles from each editor's current size, skipping a hidden left side.
 */
#include "views/formatrect.h"

#include "editor/editor.h"

#include <QRect>

void UpdateFormatRect(Editor& right, Editor& left, bool leftShown) {
    if (leftShown)
        left.setFormatRect(QRect(QPoint(2, 2), QPoint(left.width() - 4, left.height() - 4)));
    right.setFormatRect(rightFormatRect(right, right.wordWrap()));
}

QRect rightFormatRect(const Editor& right, bool wraps) {
    // At width 400 the right edge is 380 with wrap, 396 without.
    const int m = wraps ? 18 : 2;
    return QRect(QPoint(2, 2), QPoint(right.width() - m - 2, right.height() - 4));
}
