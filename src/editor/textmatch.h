// What makes a match of a search text in the editor's text: its line breaks and the whole-word
// rule. The editor's own searches apply them to its blocks, Replace All to a copy of text().
#pragma once

#include <QString>

// A letter, digit or '_': a whole word has none of these on either side.
inline bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The search text as the editor matches it against its own text(): every kind of line break
// in it stands for one '\n'.
inline QString documentNeedle(const QString& text) {
    QString n = text;
    n.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    n.replace(u'\r', u'\n');
    n.replace(QChar::ParagraphSeparator, u'\n');
    return n;
}

// No word character right before (given, as what precedes may not be in text) or right after
// the size characters at i.
inline bool standsAlone(const QString& text, qsizetype i, qsizetype size, QChar before) {
    return !isWordChar(before) && (i + size == text.size() || !isWordChar(text[i + size]));
}

// The character before i, a blank at the start of the text.
inline QChar charBefore(const QString& text, qsizetype i) {
    return i > 0 ? text[i - 1] : QChar(u' ');
}
