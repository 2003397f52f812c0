// Source-like text for the benchmarks: lines of varying length and indentation, LF endings.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <map>

// Exactly size bytes ending in a line feed; first numbers the first line, so two texts made
// with different values differ.
inline QByteArray sourceText(qsizetype size, int first = 0) {
    static const char* const shapes[] = {
        "int value%1 = computeWeightedTotal(alpha, beta, gamma) + %1;",
        "if (value%1 > upperLimit && !options.ignoreLimits) {",
        "    return describeItem(QStringLiteral(\"item %1\"), value%1);",
        "} // end of the check for value%1",
        "",
        "// %1: keep the caller's order when two keys compare equal here",
        "for (int i = 0; i < count%1; ++i) total += weights[i] * factor%1;",
    };
    QByteArray text;
    text.reserve(size + 200);
    for (int n = first; text.size() < size; ++n) {
        const QByteArray indent(4 * (n % 3), ' ');
        const QString shape = QString::fromLatin1(shapes[n % 7]);
        text += indent + (shape.isEmpty() ? shape : shape.arg(n)).toLatin1() + '\n';
    }
    text.truncate(size - 1);
    text += '\n';
    return text;
}

// One such text per size, made on first use and kept for the run, as bytes and decoded.
template <qsizetype Size> const QByteArray& sourceBytes() {
    static const QByteArray b = sourceText(Size);
    return b;
}
template <qsizetype Size> const QString& sourceString() {
    static const QString s = QString::fromUtf8(sourceBytes<Size>());
    return s;
}

// The same for a size known at run time.
inline const QByteArray& sourceBytesOf(qsizetype size) {
    static std::map<qsizetype, QByteArray> texts;
    QByteArray& text = texts[size];
    if (text.isEmpty())
        text = sourceText(size);
    return text;
}

// The line a benchmark prints before its runs, saying what text it measures.
inline void printTextSize(const char* what, const QByteArray& text) {
    const qint64 lines = text.count('\n') + (text.isEmpty() || text.endsWith('\n') ? 0 : 1);
    std::printf("%s: %lld bytes, %lld line%s\n", what, qint64(text.size()), lines,
                lines == 1 ? "" : "s");
}
