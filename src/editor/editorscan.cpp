// The scans the search commands ask for: the forward find read near its start first, the
// backward find (one character from the offset back, block by block), and the matching bracket.
#include "editor/editor.h"
#include "editor/textmatch.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// Characters that the editor's search takes as a line break.
bool isBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// How far from their start the finds read block by block before they take one flat copy of
// the text: near hits stay cheap, and a far one or none costs one copy and one scan.
constexpr int kNearChars = 64 * 1024;

// The last occurrence starting at or before from in one flat copy of the text: one backward
// scan, however many occurrences lie before it and however long the lines are.
int lastInText(const QString& text, const QString& needle, qsizetype from, FindOptions options) {
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    while (from >= 0) {
        const qsizetype i = text.lastIndexOf(needle, from, cs);
        if (i < 0)
            return -1;
        if (!options.wholeWord || standsAlone(text, i, needle.size(), charBefore(text, i)))
            return int(i);
        from = i - 1;
    }
    return -1;
}

// The last occurrence of one character before c, read block by block from c back. Block texts
// hold no line breaks, and the whole-word rule of findText looks only inside the block, so the
// result is that of searching forward through [0, c) and keeping the last hit.
int lastCharBefore(const QTextDocument& document, QChar ch, int c, FindOptions options) {
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (QTextBlock block = document.findBlock(c - 1); block.isValid(); block = block.previous()) {
        if (block.position() + kNearChars < c && block.position() > 0) {
            // Far back: the rest, up to the end of this block, in one scan of the raw text
            // (whose block separators are no word characters, as a line break is not).
            const qsizetype end = std::min<qsizetype>(c, block.position() + block.length() - 1);
            return lastInText(document.toRawText(), QString(ch), end - 1, options);
        }
        const QString text = block.text();
        const int base = block.position();
        qsizetype from = std::min<qsizetype>(qsizetype(c) - base - 1, text.size() - 1);
        while (from >= 0) {
            const qsizetype i = text.lastIndexOf(ch, from, cs);
            if (i < 0)
                break;
            const bool whole = (i == 0 || !isWordChar(text[i - 1])) &&
                               (i + 1 == text.size() || !isWordChar(text[i + 1]));
            if (!options.wholeWord || whole)
                return base + int(i);
            from = i - 1;
        }
    }
    return -1;
}

struct Pair {
    char16_t bracket;
    char16_t partner;
    int step; // +1 toward the end, -1 toward the start
};

constexpr Pair kPairs[] = {
    {u'(', u')', +1}, {u'[', u']', +1}, {u'{', u'}', +1},
    {u')', u'(', -1}, {u']', u'[', -1}, {u'}', u'{', -1},
};

// One pass over one copy of the text, counting depth.
int partnerIn(const QString& text, int p) {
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
} // namespace

int Editor::findForward(const QString& needle, int from, FindOptions options) const {
    from = std::max(from, 0);
    const int total = length();
    const QString n = documentNeedle(needle);
    if (n.contains(u'\n') || total - from < kNearChars)
        return findText(needle, from, -1, options);
    const int q = findText(needle, from, kNearChars, options);
    if (q >= 0 || n.isEmpty())
        return q;
    // Nothing near: the rest in one scan of the raw text, from the first start that could
    // still reach past the part searched.
    const QString raw = document()->toRawText();
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = raw.indexOf(n, qsizetype(from) + kNearChars - n.size() + 1, cs); i >= 0;
         i = raw.indexOf(n, i + 1, cs)) {
        if (!options.wholeWord || standsAlone(raw, i, n.size(), charBefore(raw, i)))
            return int(i);
    }
    return -1;
}

int Editor::findBackward(const QString& needle, int end, FindOptions options) const {
    end = std::min(end, length());
    if (end <= 0 || needle.isEmpty())
        return -1;
    if (needle.size() == 1 && !isBreak(needle[0]))
        return lastCharBefore(*document(), needle[0], end, options);
    const QString n = documentNeedle(needle);
    return lastInText(text(), n, qsizetype(end) - n.size(), options);
}

int Editor::matchingBracket(int at) const {
    // The raw text keeps the positions of text() and only differs in line break characters,
    // which no bracket is: one copy, no second pass over it.
    return partnerIn(document()->toRawText(), at);
}
