// Columns count characters from the line start, a tab character counting as one; tab stops lie
// every tabspacewidth columns.
#include "typing/translatekey.h"

#include "editor/editor.h"
#include "settings/options.h"
#include "typing/typingstate.h"

#include <algorithm>

namespace {

int columnOf(const Editor& editor, int offset) {
    return offset - editor.lineIndex(editor.lineFromChar(offset));
}

// What the aids type is held to the length limit like what the user types; a key whose
// insertion does not fit inserts nothing.
bool fits(const Editor& editor, int adding) {
    return adding <= std::max(editor.maxLength() - editor.length() + editor.selLength(), 0);
}

void replaceSelection(Editor& editor, const QString& text, int caret) {
    EditTransaction step(editor);
    editor.setSelText(text);
    editor.setSelStart(caret);
}

int outdent(Editor& editor, const Options& options, TypingState& state, int c, int col,
            const std::function<void()>& showCaretPos) {
    if (!options.SpacesForTabs || col == 0)
        return 0;
    const int width = usableTabWidth(options.tabspacewidth);
    const int n = col % width == 0 ? width : col % width;
    const QString before = editor.line(editor.lineFromChar(c)).mid(col - n, n);
    int run = 0;
    while (run < n && before.at(n - 1 - run) == u' ')
        ++run;
    state.SelChangeSuppressed = true;
    if (run > 0) {
        EditTransaction step(editor);
        editor.setSelStart(c - run);
        editor.setSelLength(run);
        editor.setSelText(QString());
    } else {
        editor.setSelStart(c);
    }
    state.SelChangeSuppressed = false;
    if (showCaretPos)
        showCaretPos();
    return 0;
}

int indent(Editor& editor, const Options& options, int c, int col) {
    if (!options.SpacesForTabs)
        return kTabKey;
    const int width = usableTabWidth(options.tabspacewidth);
    const int k = width - col % width;
    if (fits(editor, k))
        replaceSelection(editor, QString(k, u' '), c + k);
    return 0;
}

int newLine(Editor& editor, const Options& options, int c, int col) {
    if (!options.AutoIndentOn || col <= 0)
        return kEnterKey;
    const QString line = editor.line(editor.lineFromChar(c));
    int j = 0;
    while (j < col && j < line.size() && (line.at(j) == u' ' || line.at(j) == u'\t'))
        ++j;
    if (j == 0) {
        // The break goes where the selection starts; what was selected stays after it.
        editor.setSelStart(c);
        return kEnterKey;
    }
    if (fits(editor, 1 + j))
        replaceSelection(editor, u'\n' + line.left(j), c + 1 + j);
    return 0;
}

} // namespace

int TranslateKey(Editor& editor, const Options& options, TypingState& state, int key,
                 bool shiftDown, const std::function<void()>& showCaretPos) {
    const int c = editor.selStart();
    const int col = columnOf(editor, c);
    if (key == kTabKey)
        return shiftDown ? outdent(editor, options, state, c, col, showCaretPos)
                         : indent(editor, options, c, col);
    if (key == kEnterKey)
        return newLine(editor, options, c, col);
    return key;
}
