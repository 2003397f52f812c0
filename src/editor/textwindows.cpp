// Reads the document's text store (Qt's private QTextDocumentPrivate, from
// qt6-base-private-dev, as the RTF reader does): its fragments are views into one buffer, so a
// window costs one copy of its own characters. QTextBlock::text() would allocate per line and
// toRawText() a copy of the whole text per scan, both dearer than the scan itself.
#include "editor/textwindows.h"

#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>
#include <algorithm>
#include <cstring>

namespace {

// Large enough that a scan makes few calls, small enough to stay in the cache.
constexpr int kWindowChars = 32 * 1024;

// Block breaks are fragments of their own, one character each.
bool isBlockBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
}

int windowSize(int overlap) {
    return std::max(kWindowChars, 2 * overlap + 64);
}
} // namespace

TextWindows::TextWindows(const QTextDocument& document)
    : document_(document), length_(document.characterCount() - 1) {
}

void TextWindows::read(int from, int count, QChar* out) const {
    const QTextDocumentPrivate* d = QTextDocumentPrivate::get(&document_);
    const QChar* store = d->buffer().constData();
    auto it = d->find(from);
    int skip = from - it.position();
    while (count > 0 && !it.atEnd()) {
        const QTextFragmentData* f = it.value();
        const int take = std::min(int(f->size_array[0]) - skip, count);
        const QChar* chars = store + f->stringPosition + skip;
        if (take == 1)
            *out = isBlockBreak(*chars) ? QChar(u'\n') : *chars;
        else
            std::memcpy(static_cast<void*>(out), chars, size_t(take) * sizeof(QChar));
        out += take;
        count -= take;
        skip = 0;
        ++it;
    }
}

void TextWindows::forward(int start, int overlap, const Visitor& visit) const {
    start = std::clamp(start, 0, length_);
    const int size = windowSize(overlap);
    QString window(std::min(size, length_ - start), Qt::Uninitialized);
    for (int base = start;;) {
        const int count = std::min(size, length_ - base);
        read(base, count, window.data());
        if (visit(QStringView(window.constData(), count), base) || base + count >= length_)
            return;
        base += count - overlap;
    }
}

void TextWindows::backward(int end, int overlap, const Visitor& visit) const {
    end = std::clamp(end, 0, length_);
    const int size = windowSize(overlap);
    QString window(std::min(size, end), Qt::Uninitialized);
    for (int stop = end;;) {
        const int count = std::min(size, stop);
        const int base = stop - count;
        read(base, count, window.data());
        if (visit(QStringView(window.constData(), count), base) || base == 0)
            return;
        stop = base + overlap;
    }
}
