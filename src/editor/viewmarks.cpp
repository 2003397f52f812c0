/*
 * Turns a caret position into background marks for a bracket and its partner. bracketMarks passes
 * the caret's offset to bracketsAtCaret, which picks a bracket and searches for its partner, then
 * makes a one-character selection for each end. A null cursor has no document to search, so it
 * yields no marks.
 */
#include "editor/viewmarks.h"

#include "editor/bracketmatch.h"
#include "editor/viewcolours.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool isBracket(QChar c) {
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        return true;
    default:
        return false;
    }
}

QTextEdit::ExtraSelection mark(const QTextCursor& where, int from, int to, const QColor& colour) {
    QTextEdit::ExtraSelection s;
    s.cursor = where;
    // Moving this copy leaves the caller's cursor where it was.
    s.cursor.setPosition(from);
    s.cursor.setPosition(to, QTextCursor::KeepAnchor);
    s.format.setBackground(colour);
    return s;
}

} // namespace

std::optional<std::pair<int, int>> bracketsAtCaret(const QTextDocument& document, int caret) {
    // The count includes the final paragraph separator, which is no text. In "f(x)" length is 4:
    // caret 1 takes the bracket at 1, and caret 4 skips the first test and takes the one at 3.
    const int length = document.characterCount() - 1;
    int at = -1;
    if (caret < length && isBracket(document.characterAt(caret)))
        at = caret;
    else if (caret > 0 && caret <= length && isBracket(document.characterAt(caret - 1)))
        at = caret - 1;
    if (at < 0)
        return std::nullopt;
    const int partner = matchingBracketIn(document, at, kBracketReach);
    if (partner < 0)
        return std::nullopt;
    return std::pair(at, partner);
}

QList<QTextEdit::ExtraSelection> bracketMarks(const QTextCursor& caret, const AidColours& colours) {
    QList<QTextEdit::ExtraSelection> marks;
    if (caret.isNull())
        return marks;
    if (const auto pair = bracketsAtCaret(*caret.document(), caret.position())) {
        marks << mark(caret, pair->first, pair->first + 1, colours.bracket);
        marks << mark(caret, pair->second, pair->second + 1, colours.bracket);
    }
    return marks;
}
