// The RTF reader's pictures and objects, read straight from the bytes of their group: the parser
// hands over the group at its first word and goes on after it.
#include "editor/rtfreaderpictures.h"
#include "editor/rtfkeptgroup.h"
#include "editor/rtfreaderwords.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string_view>

namespace rtfread {

namespace {

constexpr int kMaxTwips = 31680;   // 22 inches, the widest page word processors allow
constexpr int kUnsizedTwips = 960; // a picture that gives no size at all: two thirds of an inch
constexpr int kMaxPlaceholderSide = 128; // pixels of a placeholder's image; drawn scaled beyond
constexpr int kSpentSide = 16;           // the placeholder once the budget is spent
constexpr qint64 kBaseBudget = 64 << 20; // bytes of images, and 32 for each byte of input
constexpr int kMaxScale = 10000;         // percent

enum class PictKind : std::uint8_t { None, Png, Jpeg, Other };

struct Pict {
    PictKind kind = PictKind::None;
    int picw = 0;
    int pich = 0;
    int goalw = 0;
    int goalh = 0;
    int scalex = 100;
    int scaley = 100;
    QByteArray data;
    const char* last = nullptr; // its closing brace, or the input's end
};

// A byte in picture data: a hex digit's value, a blank between digits, or the end of the data.
constexpr signed char kBlank = 16;
constexpr signed char kNotData = 17;
constexpr std::array<signed char, 256> kHexTable = [] {
    std::array<signed char, 256> t{};
    t.fill(kNotData);
    for (int c = '0'; c <= '9'; ++c)
        t[std::size_t(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        t[std::size_t(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        t[std::size_t(c)] = static_cast<signed char>(c - 'A' + 10);
    for (const char c : {' ', '\t', '\r', '\n'})
        t[std::size_t(c)] = kBlank;
    return t;
}();

signed char hexOf(char c) {
    return kHexTable[static_cast<unsigned char>(c)];
}


// The first word of a group, past blanks and \*; p starts after the '{' and is left after the
// word. Empty when the group starts with anything else.
std::string_view firstWord(const char*& p, const char* end) {
    while (p < end) {
        if (hexOf(*p) == kBlank) {
            ++p;
        } else if (*p == '\\' && p + 1 < end && p[1] == '*') {
            p += 2;
        } else if (*p == '\\' && p + 1 < end && isLetter(p[1])) {
            ++p;
            return lexWord(p, end).name;
        } else {
            break;
        }
    }
    return {};
}

// Hex digits from p, any blanks between them, appended to data; returns where they end. A digit
// left without its pair waits in pending for the next run. Pairs side by side, nearly all of
// the data, go two digits a step.
const char* readHex(const char* p, const char* end, QByteArray& data, int& pending) {
    qsizetype n = data.size();
    for (;;) {
        if (n + 2 > data.size())
            data.resize(std::max<qsizetype>(64, data.size() * 2));
        char* out = data.data();
        const qsizetype room = data.size() - 1;
        while (n < room && p < end) {
            if (pending < 0 && p + 1 < end) {
                const signed char high = hexOf(p[0]);
                const signed char low = hexOf(p[1]);
                if ((high | low) < kBlank) {
                    out[n++] = char(high << 4 | low);
                    p += 2;
                    continue;
                }
            }
            const signed char v = hexOf(*p);
            if (v == kNotData) {
                data.resize(n);
                return p;
            }
            ++p;
            if (v == kBlank)
                continue;
            if (pending < 0) {
                pending = v;
            } else {
                out[n++] = char(pending << 4 | v);
                pending = -1;
            }
        }
        if (p >= end) {
            data.resize(n);
            return p;
        }
    }
}

// The words and data of a \pict group, from just after \pict; last is left at its closing
// brace, or at end.
Pict readPict(const char* p, const char* end) {
    Pict pict;
    int pending = -1;
    while (p < end) {
        const char c = *p;
        if (c == '}')
            break;
        if (c == '{') { // \*\picprop, \*\blipuid: about the picture, not its data
            const GroupEnd inner = groupEnd(p + 1, end);
            p = inner.at < end ? inner.at + 1 : end;
        } else if (c == '\\') {
            ++p;
            if (p < end && isLetter(*p)) {
                const ControlWord w = lexWord(p, end);
                const std::string_view n = w.name;
                if (n == "bin") {
                    // Raw bytes, as many as the word says and the input holds.
                    const qsizetype count = std::min<qsizetype>(std::max(w.param, 0), end - p);
                    pict.data.append(p, count);
                    p += count;
                } else if (n == "pngblip") {
                    pict.kind = PictKind::Png;
                } else if (n == "jpegblip") {
                    pict.kind = PictKind::Jpeg;
                } else if (n == "emfblip" || n == "wmetafile" || n == "dibitmap" ||
                           n == "wbitmap" || n == "macpict" || n == "pmmetafile") {
                    pict.kind = PictKind::Other;
                } else if (n == "picw") {
                    pict.picw = w.param;
                } else if (n == "pich") {
                    pict.pich = w.param;
                } else if (n == "picwgoal") {
                    pict.goalw = w.param;
                } else if (n == "pichgoal") {
                    pict.goalh = w.param;
                } else if (n == "picscalex") {
                    pict.scalex = w.param;
                } else if (n == "picscaley") {
                    pict.scaley = w.param;
                }
            } else if (p < end) {
                ++p;
            }
        } else if (hexOf(c) < kBlank) {
            p = readHex(p, end, pict.data, pending);
        } else {
            ++p;
        }
    }
    pict.last = p;
    return pict;
}

// The first \pict inside the group at p (after its first word), up to last: where it starts,
// just after its word, and how many groups stand around it there, the one at p included. A
// \nonshppict twin and an object's own data are passed over.
struct Found {
    const char* start = nullptr;
    int depth = 0;
};

Found findPict(const char* p, const char* last) {
    int depth = 1;
    while (p < last) {
        if (*p == '{') {
            const char* q = p + 1;
            const std::string_view word = firstWord(q, last);
            if (word == "pict")
                return {q, depth};
            if (word == "nonshppict" || word == "objdata") {
                const GroupEnd skipped = groupEnd(q, last);
                p = skipped.at < last ? skipped.at + 1 : last;
            } else {
                p = q; // look inside
                ++depth;
            }
        } else if (*p == '}') {
            if (--depth == 0)
                return {};
            ++p;
        } else if (*p == '\\') {
            ++p;
            if (p < last && isLetter(*p)) {
                const ControlWord w = lexWord(p, last);
                if (w.name == "bin" && w.param > 0)
                    p += std::min<qsizetype>(w.param, last - p);
            } else if (p < last) {
                ++p;
            }
        } else {
            ++p;
        }
    }
    return {};
}

// One side in points: the goal size in twips, else \picw's pixels, else the image's own, scaled
// by percent and held to 1 point .. 22 inches.
qreal sidePoints(int goalTwips, int pixels, int ownPixels, int percent) {
    double twips = goalTwips > 0   ? goalTwips
                   : pixels > 0    ? pixels * 20.0
                   : ownPixels > 0 ? ownPixels * 20.0
                                   : kUnsizedTwips;
    if (percent > 0)
        twips = twips * std::min(percent, kMaxScale) / 100.0;
    return std::clamp(std::round(twips), 20.0, double(kMaxTwips)) / 20.0;
}

struct Shown {
    QImage image;
    qreal width = 0;
    qreal height = 0;
    bool decoded = false; // the image is the picture, not a placeholder
};

Shown shownPict(const Pict& pict, PictureImages& images) {
    QImage image;
    if (pict.kind == PictKind::Png)
        image = images.decoded(pict.data, "PNG");
    else if (pict.kind == PictKind::Jpeg)
        image = images.decoded(pict.data, "JPEG");
    const qreal width = sidePoints(pict.goalw, pict.picw, image.width(), pict.scalex);
    const qreal height = sidePoints(pict.goalh, pict.pich, image.height(), pict.scaley);
    if (image.isNull())
        return {images.placeholder(width, height), width, height, false};
    return {image, width, height, true};
}

// An object: its \result's PNG or JPEG picture, else a placeholder of \objw by \objh.
Shown shownObject(const char* p, const char* last, PictureImages& images) {
    int objw = 0, objh = 0, scalex = 100, scaley = 100;
    Shown result;
    while (p < last) {
        if (*p == '{') {
            const char* q = p + 1;
            const std::string_view word = firstWord(q, last);
            const GroupEnd inner = groupEnd(q, last);
            if (word == "result" && !result.decoded) {
                if (const Found found = findPict(q, inner.at); found.start)
                    result = shownPict(readPict(found.start, inner.at), images);
            }
            p = inner.at < last ? inner.at + 1 : last;
        } else if (*p == '\\') {
            ++p;
            if (p < last && isLetter(*p)) {
                const ControlWord w = lexWord(p, last);
                if (w.name == "objw")
                    objw = w.param;
                else if (w.name == "objh")
                    objh = w.param;
                else if (w.name == "objscalex")
                    scalex = w.param;
                else if (w.name == "objscaley")
                    scaley = w.param;
                else if (w.name == "bin" && w.param > 0)
                    p += std::min<qsizetype>(w.param, last - p);
            } else if (p < last) {
                ++p;
            }
        } else {
            ++p;
        }
    }
    if (result.decoded)
        return result;
    // The object's own size; its result's picture tells one that gives none.
    const qreal width =
        objw > 0 || result.width <= 0 ? sidePoints(objw, 0, 0, scalex) : result.width;
    const qreal height =
        objh > 0 || result.height <= 0 ? sidePoints(objh, 0, 0, scaley) : result.height;
    return {images.placeholder(width, height), width, height, false};
}

} // namespace

PictureImages::PictureImages(qsizetype inputSize) : left_(kBaseBudget + 32 * qint64(inputSize)) {
}

QImage PictureImages::decoded(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size(); // from the header, before anything is unpacked
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > left_)
        return {};
    QImage image = reader.read();
    left_ -= image.sizeInBytes();
    return image;
}

// A light box with a darker frame, no larger than kMaxPlaceholderSide a side: the layout draws
// it at the picture's size.
QImage PictureImages::placeholder(qreal width, qreal height) {
    int w = std::clamp(int(std::lround(width)), 1, kMaxPlaceholderSide);
    int h = std::clamp(int(std::lround(height)), 1, kMaxPlaceholderSide);
    if (!placeholders_.count({w, h}) && qint64(w) * h > left_)
        w = h = kSpentSide;
    QImage& image = placeholders_[{w, h}];
    if (!image.isNull())
        return image;
    image = QImage(w, h, QImage::Format_Grayscale8);
    image.fill(0xee);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        if (y == 0 || y == h - 1) {
            std::fill(line, line + w, uchar(0x80));
        } else {
            line[0] = 0x80;
            line[w - 1] = 0x80;
        }
    }
    left_ -= image.sizeInBytes();
    return image;
}

std::optional<KeptGroup> readKeptGroup(const char* open, const char* end, PictureImages& images) {
    const char* p = open + 1;
    const std::string_view word = firstWord(p, end);
    if (word != "pict" && word != "shppict" && word != "object")
        return std::nullopt;
    const char* last = end;
    Shown shown;
    if (word == "pict") {
        const Pict pict = readPict(p, end);
        last = pict.last;
        shown = shownPict(pict, images);
    } else if (word == "object") {
        last = groupEnd(p, end).at;
        shown = shownObject(p, last, images);
    } else if (const Found found = findPict(p, end); found.start) {
        const Pict pict = readPict(found.start, end);
        shown = shownPict(pict, images);
        if (pict.last < end)
            last = groupEnd(pict.last + 1, end, found.depth).at;
    } else {
        last = groupEnd(p, end).at;
        shown = shownPict(Pict(), images);
    }
    const char* lastOpen = open; // of the group that ends at last
    if (word == "shppict" && last < end) {
        // The twin for readers without shapes goes with it.
        const char* q = last + 1;
        while (q < end && hexOf(*q) == kBlank)
            ++q;
        const char* r = q + 1;
        if (q < end && *q == '{' && firstWord(r, end) == "nonshppict") {
            last = groupEnd(r, end).at;
            lastOpen = q;
        }
    }
    const int unclosed = last < end ? 0 : groupEnd(lastOpen + 1, end).unclosed;
    QByteArray bytes(open, (last < end ? last + 1 : end) - open);
    bytes.append(unclosed, '}');

    KeptGroup kept;
    kept.format.setName(newPictureName());
    kept.format.setWidth(shown.width);
    kept.format.setHeight(shown.height);
    kept.format.setProperty(rtfkept::GroupProperty, bytes);
    kept.image = shown.image;
    kept.last = last;
    return kept;
}

QString newPictureName() {
    static std::atomic<unsigned> count{0};
    return QStringLiteral("quillet-picture:%1").arg(++count);
}

} // namespace rtfread
