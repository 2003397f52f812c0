// The downward and backward searches and the placing of what they find.
#include "search/findsteps.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Characters that the editor's search takes as a line break.
bool isBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// How far from the caret the searches read block by block before they take one flat copy of
// the text: near hits stay cheap, and a far one or none costs one copy and one scan.
constexpr int kNearChars = 64 * 1024;

int lastInText(const QString& text, const QString& needle, qsizetype from, FindOptions options);

// The last occurrence of one character before c, read block by block from c back. Block texts
// hold no line breaks, and the editor's whole-word rule looks only inside the block, so the
// result is that of searching forward through [0, c) and keeping the last hit.
int lastCharBefore(const Editor& editor, QChar ch, int c, FindOptions options) {
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (QTextBlock block = editor.document()->findBlock(c - 1); block.isValid();
         block = block.previous()) {
        if (block.position() + kNearChars < c && block.position() > 0) {
            // Far back: the rest, up to the end of this block, in one scan of the raw text
            // (whose block separators are no word characters, as a line break is not).
            const qsizetype end = std::min<qsizetype>(c, block.position() + block.length() - 1);
            return lastInText(editor.document()->toRawText(), QString(ch), end - 1, options);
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
// No letter, digit or '_' right before (given) or right after the occurrence.
bool standsAlone(const QString& text, qsizetype i, qsizetype size, QChar before) {
    return !isWordChar(before) && (i + size == text.size() || !isWordChar(text[i + size]));
}

QChar charBefore(const QString& text, qsizetype i) {
    return i > 0 ? text[i - 1] : QChar(u' ');
}

// The last occurrence starting at or before from in one flat copy of the text: one backward
// scan, however many occurrences lie before the caret and however long the lines are.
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
} // namespace

QString documentNeedle(const QString& text) {
    QString n = text;
    n.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    n.replace(u'\r', u'\n');
    n.replace(QChar::ParagraphSeparator, u'\n');
    return n;
}

QList<qsizetype> replaceAllPositions(const QString& text, const QString& needle,
                                     const QString& replacement, FindOptions options) {
    QList<qsizetype> hits;
    const QString n = documentNeedle(needle);
    if (n.isEmpty())
        return hits;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype p = 0;
    QChar insertedEnd; // the character before p in the text as replaced so far
    for (;;) {
        qsizetype i = text.indexOf(n, p, cs);
        while (i >= 0 && options.wholeWord &&
               !standsAlone(text, i, n.size(),
                            i == p && !hits.isEmpty() ? insertedEnd : charBefore(text, i)))
            i = text.indexOf(n, i + 1, cs);
        if (i < 0)
            return hits;
        const QChar before = i == p && !hits.isEmpty() ? insertedEnd : charBefore(text, i);
        insertedEnd = replacement.isEmpty() ? before : replacement.back();
        hits.push_back(i);
        p = i + n.size();
    }
}

int findDownward(const Editor& editor, const QString& text, FindOptions options) {
    const int c = editor.selStart();
    const int length = editor.length();
    const QString needle = documentNeedle(text);
    if (needle.contains(u'\n') || length - c <= kNearChars)
        return editor.findText(text, c + 1, length - c, options);
    const int q = editor.findText(text, c + 1, kNearChars, options);
    if (q >= 0 || needle.isEmpty())
        return q;
    // Nothing near: the rest in one scan of the raw text, from the first start that could
    // still reach past the part searched.
    const QString raw = editor.document()->toRawText();
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = raw.indexOf(needle, qsizetype(c) + 1 + kNearChars - needle.size() + 1, cs);
         i >= 0; i = raw.indexOf(needle, i + 1, cs)) {
        if (!options.wholeWord || standsAlone(raw, i, needle.size(), charBefore(raw, i)))
            return int(i);
    }
    return -1;
}

int FindBackward(const Editor& editor, const QString& text, FindOptions options) {
    const int c = editor.selStart();
    if (c <= 0 || text.isEmpty())
        return -1;
    if (text.size() == 1 && !isBreak(text[0]))
        return lastCharBefore(editor, text[0], c, options);
    const QString needle = documentNeedle(text);
    return lastInText(editor.text(), needle, qsizetype(c) - needle.size(), options);
}

void PlaceFoundLine(Editor& editor, int position, bool findToTop) {
    if (!findToTop)
        return;
    const int line = editor.lineFromChar(position);
    editor.lineScroll(line - editor.firstVisibleLine() - 3);
}

void selectFound(Editor& editor, int position, int length, bool findToTop) {
    PlaceFoundLine(editor, position, findToTop);
    editor.setSelStart(position);
    editor.setSelLength(length);
}
