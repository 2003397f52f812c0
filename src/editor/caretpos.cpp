/*
 * Turns the selection's start, not its moving end, into line and column.
 */
#include "editor/caretpos.h"

#include "editor/editor.h"

QString caretPositionText(const Editor& editor) {
    const int p = editor.selStart();
    const int line = editor.lineFromChar(p);
    const int start = editor.lineIndex(line);
    // Offset 7 in a line starting at 5 gives column 3.
    return QStringLiteral("%1: %2").arg(line + 1).arg(p - start + 1);
}
