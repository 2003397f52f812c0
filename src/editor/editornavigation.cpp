// Where the navigation commands put the caret and the view: the end of the text, and a line
// brought to the top as the command line asks at start.
#include "editor/editor.h"

#include <algorithm>
#include <climits>

void Editor::goToLastLine() {
    // The line after the last has no index: the caret goes to the end of the text.
    setSelStart(lineIndex(lineCount()));
}

void Editor::placeLineAtTop(int n) {
    const int target = int(std::clamp<qint64>(qint64(n) - 1, INT_MIN, INT_MAX));
    lineScroll(target);
    setSelStart(target < 0 ? 0 : lineIndex(target));
}
