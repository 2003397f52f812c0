// The byte stream of the RTF writer: tokens (control words, symbols, escaped text) appended to
// a QByteArray through a raw pointer, with lines kept short. Used by rtfwriter.cpp only.
//
// Lines end in LF only and stay near SoftLineLimit characters: a line is broken before a space
// in the text or before a token that would pass the limit, and a run of text without spaces is
// broken at HardLineLimit. Readers ignore a raw LF between tokens, and one right after a
// control word ends it as a space would. \uN and its fallback are one token, never split: a
// reader skips the fallback by counting what follows \uN.
#pragma once

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace rtfwriter {

constexpr qsizetype SoftLineLimit = 160;
constexpr qsizetype HardLineLimit = 200;

// The byte of code page 1252 for a character, or -1.
inline int codePage1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

class Sink {
  public:
    // Appends to out; finish() must be called before out is used again.
    explicit Sink(QByteArray& out) : out_(out), size_(out.size()), lineStart_(size_) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    void finish() {
        out_.resize(size_);
        capacity_ = size_;
        buffer_ = nullptr;
    }

    // A control word such as "\\b" or "\\fs" with an optional number. The space that would end
    // it is only written when text follows.
    void word(std::string_view word) { chunk(word.data(), qsizetype(word.size()), true); }
    void word(std::string_view word, int value) {
        const qsizetype length = qsizetype(word.size());
        roomFor(length + 12);
        append(word.data(), length);
        size_ = std::to_chars(buffer_ + size_, buffer_ + capacity_, value).ptr - buffer_;
        delimit_ = true;
    }
    // Braces and control symbols, which end themselves.
    void symbol(std::string_view symbol) { chunk(symbol.data(), qsizetype(symbol.size()), false); }
    void open() { symbol("{"); }
    void close() { symbol("}"); }
    // Tokens prepared earlier, kept on one line; endsInWord when the last is a control word.
    void chunk(const char* bytes, qsizetype length, bool endsInWord) {
        roomFor(length);
        append(bytes, length);
        delimit_ = endsInWord;
    }

    void text(QStringView text) {
        reserve(text.size() * 14 + 16); // \uN\'3f and a line break at most per character
        const char16_t* const data = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n;) {
            // A run of characters written as they are, copied whole while it fits the line.
            qsizetype end = i;
            while (end < n && isPlain(data[end]))
                ++end;
            if (end > i) {
                if (delimit_) {
                    buffer_[size_++] = ' ';
                    delimit_ = false;
                }
                while (i < end) {
                    const qsizetype room = SoftLineLimit - (size_ - lineStart_);
                    const qsizetype count = std::min(end - i, std::max<qsizetype>(room, 0));
                    for (qsizetype k = 0; k < count; ++k)
                        buffer_[size_ + k] = char(data[i + k]);
                    size_ += count;
                    i += count;
                    if (i < end) // the line is full: break before a space, or at the hard limit
                        i = overflow(data, i, end);
                }
                continue;
            }
            const char16_t c = data[i++];
            switch (c) {
            case u'\\':
            case u'{':
            case u'}': {
                const char escaped[2] = {'\\', char(c)};
                chunk(escaped, 2, false);
                break;
            }
            case u'\t':
                word("\\tab");
                break;
            case QChar::LineSeparator:
                word("\\line");
                break;
            case QChar::Nbsp:
                symbol("\\~");
                break;
            default:
                unicode(c);
            }
        }
    }

    // A font name: its characters of code page 1252 as \'hh, as word processors write names
    // (and as readers that decode a name by its \fcharset expect), others as \uN.
    void fontName(QStringView name) {
        for (const QChar qc : name) {
            const char16_t c = qc.unicode();
            if (c == u';') // it would end the entry; RTF has no escape for it
                continue;
            if (c < 0x80) {
                text(QStringView(&qc, 1));
                continue;
            }
            const int byte = codePage1252(c);
            if (byte < 0) {
                unicode(c);
                continue;
            }
            static const char hex[] = "0123456789abcdef";
            const char token[4] = {'\\', '\'', hex[byte >> 4], hex[byte & 15]};
            chunk(token, 4, false);
        }
    }

    // A character as \uN with the fallback \'3f, a '?'.
    void unicode(char16_t c) {
        roomFor(12);
        append("\\u", 2);
        const int value = c > 0x7FFF ? int(c) - 0x10000 : int(c);
        size_ = std::to_chars(buffer_ + size_, buffer_ + capacity_, value).ptr - buffer_;
        append("\\'3f", 4);
        delimit_ = false;
    }

    // Room for more bytes without growing again. Growth doubles, from a small start: a writer
    // keeps one short sink per paragraph format, and a document may have a hundred thousand.
    void reserve(qsizetype more) {
        if (size_ + more + 1 <= capacity_)
            return;
        capacity_ = std::max({capacity_ * 2, size_ + more + 1, qsizetype(64)});
        out_.resize(capacity_);
        buffer_ = out_.data();
    }

    void newline() {
        reserve(1);
        buffer_[size_++] = '\n';
        lineStart_ = size_;
        delimit_ = false;
    }

  private:
    static bool isPlain(char16_t c) {
        return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}';
    }

    // Past the soft limit: characters go one by one until the line breaks; returns where the
    // plain run goes on.
    qsizetype overflow(const char16_t* data, qsizetype i, qsizetype end) {
        for (; i < end; ++i) {
            const qsizetype length = size_ - lineStart_;
            if (length >= HardLineLimit || (length >= SoftLineLimit && data[i] == u' ')) {
                newline();
                return i;
            }
            buffer_[size_++] = char(data[i]);
        }
        return i;
    }

    void roomFor(qsizetype length) {
        reserve(length + 1);
        if (size_ - lineStart_ + length > SoftLineLimit)
            newline();
    }
    void append(const char* bytes, qsizetype length) {
        if (length > 16) {
            std::memcpy(buffer_ + size_, bytes, std::size_t(length));
        } else { // tokens: a call to memcpy costs more than the copy
            for (qsizetype k = 0; k < length; ++k)
                buffer_[size_ + k] = bytes[k];
        }
        size_ += length;
    }

    QByteArray& out_;
    char* buffer_ = nullptr;
    qsizetype size_;
    qsizetype capacity_ = 0;
    qsizetype lineStart_;
    bool delimit_ = false;
};

} // namespace rtfwriter
