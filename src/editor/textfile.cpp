// Decoding a file's bytes into the document's text and encoding the document back, keeping the
// encoding, the byte order mark and each line's ending.
#include "editor/textfile.h"

#include "platform/commanderror.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr char16_t ParagraphSeparatorChar = 0x2029;
constexpr char16_t FrameStartChar = 0xFDD0;
constexpr char16_t FrameEndChar = 0xFDD1;
// Must equal the number of LineEnding values, as blockEnding uses it to bound a block's user state
// before casting it.
constexpr int LineEndingCount = 6;

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

bool isBreakChar(char16_t c) {
    return c == u'\n' || c == u'\r' || c == ParagraphSeparatorChar || c == FrameStartChar ||
           c == FrameEndChar;
}

// Calls found(ending) for every place where QTextDocument starts a new block, in text order:
// CR LF, LF, CR, U+2029, U+FDD0 and U+FDD1 (checked against QTextCursor::insertText).
template <typename Found> void forEachBreak(QStringView text, Found&& found) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    constexpr qsizetype Chunk = 16;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype stop = std::min(i + Chunk, n);
        // A last run shorter than 16 skips this test and goes straight to the switch.
        if (stop - i == Chunk) {
            // Most runs of 16 characters hold no break: one cheap test skips them.
            bool hit = false;
            for (qsizetype j = i; j < stop; ++j) {
                const char16_t c = p[j];
                // Setting the lowest bit maps U+FDD0 to U+FDD1 and leaves U+FDD1 as it is, so one
                // comparison finds both. The bitwise operators keep the loop free of branches.
                hit |= (c == u'\n') | (c == u'\r') | (c == ParagraphSeparatorChar) |
                       ((c | 1) == FrameEndChar);
            }
            if (!hit) {
                i = stop;
                continue;
            }
        }
        for (; i < stop; ++i) {
            switch (p[i]) {
            case u'\n':
                found(LineEnding::Lf);
                break;
            case u'\r':
                // Looks ahead to n, not stop, so a pair split between two runs still counts once.
                // With CR at 15 and LF at 16, i ends at 17 and the next run starts there.
                if (i + 1 < n && p[i + 1] == u'\n') {
                    ++i;
                    found(LineEnding::CrLf);
                } else {
                    found(LineEnding::Cr);
                }
                break;
            case ParagraphSeparatorChar:
                found(LineEnding::ParagraphSeparator);
                break;
            case FrameStartChar:
                found(LineEnding::FrameStart);
                break;
            case FrameEndChar:
                found(LineEnding::FrameEnd);
                break;
            default:
                break;
            }
        }
    }
}

// The array of 4 is three bytes and the terminating zero, which is not compared. memchr jumps to
// each candidate first byte, and the length test keeps the other two reads inside the data.
bool containsSequence(QByteArrayView haystack, const char (&sequence)[4]) {
    const char* p = haystack.data();
    const char* const end = p + haystack.size();
    while ((p = static_cast<const char*>(std::memchr(p, sequence[0], size_t(end - p))))) {
        if (end - p >= 3 && p[1] == sequence[1] && p[2] == sequence[2])
            return true;
        ++p;
    }
    return false;
}

// Whether every CR is followed by LF and every LF preceded by CR.
bool onlyCrLf(QByteArrayView bytes) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    qsizetype pairs = 0;
    for (const char* p = begin;
         (p = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)))); ++p) {
        if (p + 1 == end || p[1] != '\n')
            return false;
        ++pairs;
    }
    // Each CR counted above has an LF of its own, so equal counts mean no LF stands alone.
    // "a\r\nb\n" gives 1 pair but 2 feeds and returns false.
    qsizetype feeds = 0;
    for (const char* p = begin;
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p)
        ++feeds;
    return feeds == pairs;
}

bool isOrdinaryEnding(LineEnding e) {
    return e == LineEnding::Lf || e == LineEnding::CrLf || e == LineEnding::Cr;
}

// The views point into static arrays and so stay valid after the return; the line after the switch
// gives LF for a value outside the enumeration.
QStringView endingText(LineEnding e) {
    static const char16_t crlf[] = u"\r\n";
    static const char16_t others[] = {u'\n', u'\r', ParagraphSeparatorChar, FrameStartChar,
                                      FrameEndChar};
    switch (e) {
    case LineEnding::CrLf:
        return QStringView(crlf, 2);
    case LineEnding::Lf:
        return QStringView(others, 1);
    case LineEnding::Cr:
        return QStringView(others + 1, 1);
    case LineEnding::ParagraphSeparator:
        return QStringView(others + 2, 1);
    case LineEnding::FrameStart:
        return QStringView(others + 3, 1);
    case LineEnding::FrameEnd:
        return QStringView(others + 4, 1);
    }
    return QStringView(others, 1);
}

// Only the one-byte case throws the derived UnstorableCharacter, which lets a caller tell it
// apart; a lone surrogate is a plain CommandError, as UTF-8 cannot hold it either. The code is
// padded to at least four hex digits, as in U+20AC.
[[noreturn]] void throwUnstorable(int line, char32_t character, const TextFormat& format) {
    const QString code =
        QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    if (format.encoding == TextEncoding::Bytes) {
        throw UnstorableCharacter(
            QStringLiteral("Cannot save: line %1 holds the character %2 (%3), which this file's "
                           "one-byte-per-character encoding cannot store")
                .arg(line)
                .arg(QString::fromUcs4(&character, 1), code));
    }
    throw CommandError(QStringLiteral("Cannot save: line %1 holds a broken character (%2), which "
                                      "UTF-8 cannot store")
                           .arg(line)
                           .arg(code));
}

// Refuses what the encoding would otherwise change silently: characters above U+00FF in a
// one-byte file, unpaired surrogates in UTF-8. raw holds the document's own block separators.
void checkStorable(QStringView raw, const TextFormat& format) {
    const char16_t* p = raw.utf16();
    const qsizetype n = raw.size();
    // Counts lines from 1 by walking from the start, which happens only once a save is already
    // refused.
    auto lineOf = [&](qsizetype at) {
        int line = 1;
        for (qsizetype i = 0; i < at; ++i)
            line += isBreakChar(p[i]) ? 1 : 0;
        return line;
    };
    if (format.encoding == TextEncoding::Bytes) {
        for (qsizetype i = 0; i < n; ++i) {
            // Block separators pass although they are above U+00FF, because encodeDocument
            // replaces each with its block's ending.
            if (p[i] <= 0xFF || isBreakChar(p[i]))
                continue;
            // Joins a surrogate pair so that the message names the whole character: D83D DE00 is
            // reported as U+1F600.
            char32_t c = p[i];
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
                c = QChar::surrogateToUcs4(p[i], p[i + 1]);
            throwUnstorable(lineOf(i), c, format);
        }
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // Steps over the low half, which would otherwise be taken for an unpaired surrogate on
            // the next turn.
            ++i;
            continue;
        }
        throwUnstorable(lineOf(i), c, format);
    }
}

} // namespace

int blockCountOf(QStringView text) {
    int blocks = 1;
    forEachBreak(text, [&blocks](LineEnding) { ++blocks; });
    return blocks;
}

DecodedText decodeText(const QByteArray& bytes) {
    DecodedText decoded;
    QByteArrayView body(bytes);
    const bool bom = bytes.startsWith(Utf8ByteOrderMark);
    if (bom)
        body = body.sliced(Utf8ByteOrderMark.size());

    // ConvertInitialBom keeps a second byte order mark as the character it then is.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    decoded.text = decoder.decode(body);
    // The Stateless flag makes a sequence cut off at the end of the data an error as well, so
    // hasError() is asked only after the whole body went through.
    if (!decoder.hasError()) {
        decoded.format.encoding = TextEncoding::Utf8;
        decoded.format.byteOrderMark = bom;
    } else {
        // One decoding error gives up UTF-8 for the whole file. Latin-1 maps each byte to the
        // character of the same number, so this cannot fail. It starts again from bytes, not body:
        // a leading mark stays in the text as three characters, and byteOrderMark stays false so
        // that it is not written twice.
        decoded.format.encoding = TextEncoding::Bytes;
        decoded.text = QString::fromLatin1(bytes);
    }

    // The bytes tell the endings faster than a walk over the text in the common cases: no CR,
    // only CR, or every CR followed by LF and every LF preceded by CR.
    const bool utf8 = decoded.format.encoding == TextEncoding::Utf8;
    const QByteArrayView scanned = utf8 ? body : QByteArrayView(bytes);
    const char* data = scanned.data();
    const qsizetype size = scanned.size();
    // A set of the endings found, one bit per LineEnding value: Lf is bit 0, CrLf bit 1, Cr bit 2.
    unsigned seen = 0;
    // These three characters lie above U+00FF, so text read as Latin-1 cannot hold them.
    if (utf8) {
        seen |= containsSequence(scanned, "\xE2\x80\xA9")
                    ? 1u << int(LineEnding::ParagraphSeparator)
                    : 0;
        seen |= containsSequence(scanned, "\xEF\xB7\x90") ? 1u << int(LineEnding::FrameStart) : 0;
        seen |= containsSequence(scanned, "\xEF\xB7\x91") ? 1u << int(LineEnding::FrameEnd) : 0;
    }
    // Searching bytes is exact for UTF-8 too, since CR and LF never occur inside a multi-byte
    // sequence.
    const bool hasCr = std::memchr(data, '\r', size_t(size)) != nullptr;
    const bool hasLf = std::memchr(data, '\n', size_t(size)) != nullptr;
    if (!hasCr) {
        seen |= hasLf ? 1u << int(LineEnding::Lf) : 0;
        // Also reached by a text without any ending; seen may then be 0, which leaves mixedEndings
        // false.
        decoded.format.lineEnding = LineEnding::Lf;
    } else if (!hasLf) {
        seen |= 1u << int(LineEnding::Cr);
        decoded.format.lineEnding = LineEnding::Cr;
    } else if (onlyCrLf(scanned)) {
        seen |= 1u << int(LineEnding::CrLf);
        decoded.format.lineEnding = LineEnding::CrLf;
    } else {
        // CR and LF both occur but not purely as pairs, so the text is walked in order and its
        // first ordinary ending becomes the default. "a\r\nb\nc" yields CrLf as default and bits 0
        // and 1 in seen.
        bool haveDefault = false;
        forEachBreak(decoded.text, [&](LineEnding e) {
            seen |= 1u << int(e);
            if (!haveDefault && isOrdinaryEnding(e)) {
                decoded.format.lineEnding = e;
                haveDefault = true;
            }
        });
    }
    // Clears the default's bit; whatever remains is another kind of ending. In the example above
    // bit 0 is left, so the endings are mixed.
    decoded.mixedEndings = (seen & ~(1u << int(decoded.format.lineEnding))) != 0;
    return decoded;
}

void markLineEndings(QTextDocument& document, const DecodedText& decoded) {
    const LineEnding common = decoded.format.lineEnding;
    // Pairs the nth break with the nth block, which holds only while the document still has the
    // blocks made from this text. The last block has no break after it and is left unmarked.
    QTextBlock block = document.begin();
    forEachBreak(decoded.text, [&](LineEnding e) {
        if (!block.isValid())
            return;
        block.setUserState(e == common ? -1 : int(e));
        block = block.next();
    });
}

LineEnding blockEnding(int userState, const TextFormat& format) {
    // A state of -1, which is also Qt's value for a block never marked, falls through to the
    // default, as does a number beyond the enumeration.
    if (userState >= 0 && userState < LineEndingCount)
        return LineEnding(userState);
    return format.lineEnding;
}

QByteArray encodeDocument(const QTextDocument& document, const TextFormat& format) {
    // The raw text keeps every character as stored, with one separator character at the end of
    // each block but the last; toPlainText() would turn NBSP into a space and U+2028 into a
    // line feed.
    const QString raw = document.toRawText();
    // Has to run before the conversions below, which substitute characters they cannot store
    // without reporting it.
    checkStorable(raw, format);

    QString text;
    // CR LF needs one character more than the separator it replaces, hence the extra room per
    // block.
    text.reserve(raw.size() + (format.lineEnding == LineEnding::CrLf ? document.blockCount() : 0));
    const char16_t* p = QStringView(raw).utf16();
    const qsizetype n = raw.size();
    QTextBlock block = document.begin();
    qsizetype run = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // The first comparison dismisses nearly all common text at once; only characters from
        // U+2029 upward need the other three.
        if (c < ParagraphSeparatorChar ||
            (c != ParagraphSeparatorChar && c != FrameStartChar && c != FrameEndChar))
            continue;
        // Copies the text since the last separator in one piece, then the ending in the
        // separator's place. block advances once per separator, so its state belongs to the line
        // just copied. With CR LF as default, "ab", U+2029, "cd" becomes "ab\r\ncd".
        text.append(QStringView(p + run, i - run));
        text.append(endingText(blockEnding(block.userState(), format)));
        block = block.next();
        run = i + 1;
    }
    // The last block has no separator, so its text goes out without an ending; it is empty when
    // the file ended in a line break.
    text.append(QStringView(p + run, n - run));

    if (format.encoding == TextEncoding::Bytes)
        return text.toLatin1();
    QByteArray bytes;
    if (format.byteOrderMark)
        bytes = Utf8ByteOrderMark;
    bytes += text.toUtf8();
    return bytes;
}
