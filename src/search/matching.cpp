// The bracket scan: one pass over one copy of the text, counting depth.
#include "search/matching.h"

#include "editor/editor.h"

#include <QTextDocument>

namespace {

struct Pair {
    char16_t bracket;
    char16_t partner;
    int step; // +1 toward the end, -1 toward the start
};

constexpr Pair kPairs[] = {
    {u'(', u')', +1}, {u'[', u']', +1}, {u'{', u'}', +1},
    {u')', u'(', -1}, {u']', u'[', -1}, {u'}', u'{', -1},
};
} // namespace

int matchingBracket(const QString& text, int p) {
    if (p < 0 || p >= text.size())
        return -1;
    const char16_t b = text[p].unicode();
    for (const Pair& pair : kPairs) {
        if (pair.bracket != b)
            continue;
        const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype end = pair.step > 0 ? text.size() : -1;
        int depth = 0;
        for (qsizetype i = p + pair.step; i != end; i += pair.step) {
            const char16_t x = chars[i];
            if (x == b)
                ++depth;
            else if (x == pair.partner && depth-- == 0)
                return int(i);
        }
        return -1;
    }
    return -1;
}

void GoToMatchingBracket(Editor& editor) {
    // The raw text keeps the positions of text() and only differs in line break characters,
    // which no bracket is: one copy, no second pass over it.
    const int q = matchingBracket(editor.document()->toRawText(), editor.selStart());
    if (q < 0)
        return;
    editor.setSelStart(q);
    editor.setSelLength(1);
}
