// The scans behind the searches: the first match in a range, the last one before an offset and
// the matching bracket, all read from the document's store a window at a time (textwindows.h),
// so that a scan costs the distance it covers and no copy of the text.
#include "editor/bracketmatch.h"
#include "editor/editor.h"
#include "editor/textmatch.h"
#include "editor/textwindows.h"

#include <QTextDocument>
#include <algorithm>

namespace {

Qt::CaseSensitivity caseOf(FindOptions options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The whole-word rule for the needle's size characters at i of a window: no word character
// right before or right after; past the window's ends lies a break or the end of the text.
bool whole(QStringView w, qsizetype i, qsizetype size) {
    return (i == 0 || !isWordChar(w[i - 1])) && (i + size >= w.size() || !isWordChar(w[i + size]));
}

// The first match of n starting at or after from and ending at or before end. Each window
// begins one character before the first start it tries and repeats the last n.size() + 1
// characters of the one before, so a match and both its neighbours are read together.
int firstMatch(const TextWindows& text, QStringView n, int from, int end, FindOptions options) {
    const Qt::CaseSensitivity cs = caseOf(options);
    const int size = int(n.size());
    int result = -1;
    int next = from; // the first start not tried yet
    text.forward(std::max(from - 1, 0), size + 1, [&](QStringView w, int base) {
        const bool atEnd = base + w.size() >= text.length();
        for (qsizetype i = w.indexOf(n, next - base, cs); i >= 0; i = w.indexOf(n, i + 1, cs)) {
            if (base + i + size > end)
                return true;
            if (i + size == w.size() && !atEnd)
                break; // what follows it comes with the next window
            if (!options.wholeWord || whole(w, i, size)) {
                result = base + int(i);
                return true;
            }
        }
        next = std::max(next, base + int(w.size()) - size);
        return next > end - size;
    });
    return result;
}

// The last match of n that ends at or before end. Windows run back from end + 1, so the
// character after any match is read with it; a match at a window's first character waits for
// the next window, which holds the character before it.
int lastMatch(const TextWindows& text, QStringView n, int end, FindOptions options) {
    const Qt::CaseSensitivity cs = caseOf(options);
    const int size = int(n.size());
    int result = -1;
    int latest = end - size; // the last start not tried yet
    if (latest < 0)
        return -1;
    text.backward(std::min(end + 1, text.length()), size + 1, [&](QStringView w, int base) {
        if (latest < base)
            return false;
        for (qsizetype i = w.lastIndexOf(n, latest - base, cs); i >= 0;
             i = i > 0 ? w.lastIndexOf(n, i - 1, cs) : -1) {
            if (i == 0 && base > 0)
                break;
            if (!options.wholeWord || whole(w, i, size)) {
                result = base + int(i);
                return true;
            }
        }
        latest = base;
        return false;
    });
    return result;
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
} // namespace

int Editor::findText(const QString& needle, int start, int length, FindOptions options) const {
    if (needle.isEmpty())
        return -1;
    const TextWindows text(*document());
    start = std::max(start, 0);
    const qint64 end =
        length < 0 ? text.length() : std::min<qint64>(qint64(start) + length, text.length());
    const QString n = documentNeedle(needle);
    if (start > end - n.size())
        return -1;
    return firstMatch(text, n, start, int(end), options);
}

int Editor::findForward(const QString& needle, int from, FindOptions options) const {
    return findText(needle, from, -1, options);
}

int Editor::findBackward(const QString& needle, int end, FindOptions options) const {
    const TextWindows text(*document());
    end = std::min(end, text.length());
    if (end <= 0 || needle.isEmpty())
        return -1;
    return lastMatch(text, documentNeedle(needle), end, options);
}

int Editor::matchingBracket(int at) const {
    return matchingBracketIn(*document(), at, -1);
}

int matchingBracketIn(const QTextDocument& document, int at, int reach) {
    const TextWindows text(document);
    if (at < 0 || at >= text.length())
        return -1;
    char16_t b = 0;
    text.forward(at, 0, [&](QStringView w, int) {
        b = w.isEmpty() ? 0 : w[0].unicode();
        return true;
    });
    const auto pair = std::ranges::find(kPairs, b, &Pair::bracket);
    if (pair == std::end(kPairs))
        return -1;
    // The last position the scan may read, toward the end or toward the start.
    const qint64 last = reach < 0 ? (pair->step > 0 ? text.length() : -1)
                                  : qint64(at) + qint64(pair->step) * reach;
    int depth = 0;
    int found = -1;
    const auto step = [&](QStringView w, int base, qsizetype i) {
        const char16_t x = w[i].unicode();
        if (x == b) {
            ++depth;
        } else if (x == pair->partner && depth-- == 0) {
            found = base + int(i);
            return true;
        }
        return false;
    };
    if (pair->step > 0) {
        text.forward(at + 1, 0, [&](QStringView w, int base) {
            const qsizetype end = std::min<qint64>(w.size(), last - base + 1);
            for (qsizetype i = 0; i < end; ++i)
                if (step(w, base, i))
                    return true;
            return end < w.size();
        });
    } else {
        text.backward(at, 0, [&](QStringView w, int base) {
            const qsizetype first = std::max<qint64>(0, last - base);
            for (qsizetype i = w.size() - 1; i >= first; --i)
                if (step(w, base, i))
                    return true;
            return first > 0;
        });
    }
    return found;
}
