#include "search/gotoline.h"

#include "editor/caretpos.h"
#include "editor/editor.h"
#include "platform/integers.h"
#include "platform/prompter.h"

std::optional<QString> goToLine(Editor& editor, Prompter& prompter, bool findToTop) {
    const QString number = prompter.enterNumber(
        {QStringLiteral("Go To Line"), QStringLiteral("Line Number"), QString()});
    if (number.isEmpty())
        return std::nullopt;
    return goToLineNumber(editor, parseInteger(number), findToTop);
}

QString goToLineNumber(Editor& editor, int n, bool findToTop) {
    const int first = editor.firstVisibleLine();
    editor.lineScroll(n - first - 1);
    const int top = editor.firstVisibleLine();
    const int p = editor.lineIndex(top);
    editor.setSelStart(p);

    if (top != n - 1 && p == 0) {
        // The view could not scroll (the text fits the window): walk the caret down instead,
        // stopping at the end of the text.
        int line = editor.lineFromChar(editor.selStart());
        bool moved = true;
        for (int r = n - 1; r > 0 && moved; --r) {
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

void goToLastLine(Editor& editor) {
    editor.setSelStart(editor.lineIndex(editor.lineCount()));
}

void placeLineAtTop(Editor& editor, int n) {
    editor.lineScroll(n - 1);
    editor.setSelStart(editor.lineIndex(n - 1));
}
