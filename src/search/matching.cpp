// The command over the editor's bracket scan: the partner found becomes the selection.
#include "search/matching.h"

#include "editor/editor.h"

void GoToMatchingBracket(Editor& editor) {
    const int q = editor.matchingBracket(editor.selStart());
    if (q < 0)
        return;
    editor.setSelStart(q);
    editor.setSelLength(1);
}
