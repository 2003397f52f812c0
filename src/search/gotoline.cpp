#include "search/gotoline.h"

#include "editor/caretpos.h"
#include "editor/editor.h"
#include "platform/integers.h"
#include "platform/numberprompt.h"

#include <algorithm>
#include <climits>

std::optional<QString> goToLine(Editor& editor, NumberPrompt& prompt, bool findToTop) {
    const QString number = prompt.enterNumber(
        {QStringLiteral("Go To Line"), QStringLiteral("Line Number"), QString()});
    if (number.isEmpty())
        return std::nullopt;
    return goToLineNumber(editor, parseInteger(number), findToTop);
}

QString goToLineNumber(Editor& editor, int n, bool findToTop) {
    const qint64 target = qint64(n) - 1;
    editor.lineScroll(
        int(std::clamp<qint64>(target - editor.firstVisibleLine(), INT_MIN, INT_MAX)));
    const int top = editor.firstVisibleLine();
    if (target > 0 && target < editor.lineCount() && top != target) {
        // The view cannot bring the line to the top (it lies in the last screenful, or the
        // whole text fits the window): the caret goes to the line itself, which is in view.
        editor.setSelStart(editor.lineIndex(int(target)));
        return caretPositionText(editor);
    }
    const int p = editor.lineIndex(top);
    editor.setSelStart(p);

    if (top != target && p == 0) {
        // Line 0 or before, or past the end of a text that fits the window: walk the caret down
        // instead, stopping at the end of the text.
        int line = editor.lineFromChar(editor.selStart());
        bool moved = true;
        for (qint64 r = target; r > 0 && moved; --r) {
            editor.moveCaretDown();
            const int now = editor.lineFromChar(editor.selStart());
            moved = now != line;
            line = now;
        }
        return caretPositionText(editor);
    }
    if (findToTop)
        editor.lineScroll(-3);
    return QStringLiteral("%1: 1").arg(top + 1);
}
