// Searching the text: the first match of a search text in a range of offsets, the text's line
// breaks matching any kind of break in the search text.
#include "editor/editor.h"
#include "editor/textmatch.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// The search text as document lines: any kind of line break splits it.
QStringList needleLines(const QString& needle) {
    return documentNeedle(needle).split(u'\n');
}
} // namespace

int Editor::findText(const QString& needle, int start, int length, FindOptions options) const {
    if (needle.isEmpty())
        return -1;
    const int total = this->length();
    start = std::max(start, 0);
    const qint64 end = length < 0 ? total : std::min<qint64>(qint64(start) + length, total);
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringList parts = needleLines(needle);
    qint64 size = parts.size() - 1;
    for (const QString& part : parts)
        size += part.size();
    if (start > end - size)
        return -1;

    // Scans block texts: characterAt() is far slower on long texts.
    QTextBlock block = document()->findBlock(start);
    if (parts.size() == 1) {
        for (; block.isValid() && block.position() <= end - size; block = block.next()) {
            const QString text = block.text();
            const int base = block.position();
            qsizetype from = std::max(start - base, 0);
            for (;;) {
                const qsizetype i = text.indexOf(parts.first(), from, cs);
                if (i < 0)
                    break;
                if (base + i + size > end)
                    return -1;
                const bool whole = (i == 0 || !isWordChar(text[i - 1])) &&
                                   (i + size == text.size() || !isWordChar(text[i + size]));
                if (!options.wholeWord || whole)
                    return base + int(i);
                from = i + 1;
            }
        }
        return -1;
    }

    // A search text holding line breaks: its first part ends a block, the middle ones are whole
    // blocks and the last starts a block.
    const QString& head = parts.first();
    const QString& tail = parts.last();
    for (; block.isValid(); block = block.next()) {
        const QString text = block.text();
        const qsizetype i = text.size() - head.size();
        const qint64 at = block.position() + i;
        if (at > end - size)
            return -1;
        if (i < 0 || at < start || QStringView(text).sliced(i).compare(head, cs) != 0)
            continue;
        if (options.wholeWord && i > 0 && isWordChar(text[i - 1]))
            continue;
        QTextBlock next = block.next();
        bool matched = true;
        for (qsizetype k = 1; matched && k + 1 < parts.size(); ++k, next = next.next())
            matched = next.isValid() && next.text().compare(parts[k], cs) == 0;
        if (!matched || !next.isValid())
            continue;
        const QString lastText = next.text();
        if (!QStringView(lastText).startsWith(tail, cs))
            continue;
        if (options.wholeWord && tail.size() < lastText.size() && isWordChar(lastText[tail.size()]))
            continue;
        return int(at);
    }
    return -1;
}
