// Word wrap of the right side. The view re-lays its own text when the wrap mode changes, so no
// length of text needs carrying across by hand and the editor is never emptied on the way.
#include "views/wordwrap.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "views/formatrect.h"

#include <QRect>

namespace {
// Wrapped lines have no right edge to scroll to.
void showScrollBarsFor(Editor& right, bool wrap) {
    right.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}
} // namespace

void Wordwrap1Click(Editor& right, PadsView& view) {
    const bool wasModified = right.modified();
    const bool wrap = !right.wordWrap();
    right.setWordWrap(wrap, rightFormatRect(right, wrap));
    showScrollBarsFor(right, wrap);
    right.setModified(wasModified);
    right.setFocus();
    right.setSelStart(0);
    view.showCaretPos();
    view.updateFormatRect();
}

void setStartWordWrap(Editor& right, bool wrap) {
    right.setWordWrap(wrap);
    showScrollBarsFor(right, wrap);
}
