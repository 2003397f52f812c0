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
    s.cursor.setPosition(from);
    s.cursor.setPosition(to, QTextCursor::KeepAnchor);
    s.format.setBackground(colour);
    return s;
}

// The whole text line, wrapped or not. Qt widens a mark to the full width where it runs on past
// a visual line, which the last one's never does, and paints the full width of the visual line
// holding a collapsed mark: one mark over the line, one at its end.
void addLineBand(QList<QTextEdit::ExtraSelection>& marks, const QTextCursor& caret,
                 const QColor& colour) {
    const QTextBlock block = caret.block();
    const int start = block.position();
    const int end = start + block.length() - 1;
    QTextEdit::ExtraSelection band = mark(caret, start, end, colour);
    band.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks << band;
    if (end > start) {
        band.cursor.setPosition(end);
        marks << band;
    }
}

} // namespace

std::optional<std::pair<int, int>> bracketsAtCaret(const QTextDocument& document, int caret) {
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

QList<QTextEdit::ExtraSelection> caretMarks(const QTextCursor& caret, MarksShown shown,
                                            const AidColours& colours) {
    QList<QTextEdit::ExtraSelection> marks;
    if (caret.isNull())
        return marks;
    if (shown.currentLine)
        addLineBand(marks, caret, colours.currentLine);
    if (shown.brackets) {
        if (const auto pair = bracketsAtCaret(*caret.document(), caret.position())) {
            marks << mark(caret, pair->first, pair->first + 1, colours.bracket);
            marks << mark(caret, pair->second, pair->second + 1, colours.bracket);
        }
    }
    return marks;
}
