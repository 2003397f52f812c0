#include "views/formatrect.h"

#include "editor/editor.h"

#include <QRect>

void UpdateFormatRect(Editor& right, Editor& left, bool leftShown) {
    const int m = right.wordWrap() ? 18 : 2;
    if (leftShown)
        left.setFormatRect(QRect(QPoint(2, 2), QPoint(left.width() - 4, left.height() - 4)));
    right.setFormatRect(QRect(QPoint(2, 2), QPoint(right.width() - m - 2, right.height() - 4)));
}
