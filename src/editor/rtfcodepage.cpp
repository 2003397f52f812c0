// Code pages of the RTF reader. windows-1252 and the Symbol font are decoded here by table, since
// almost every file uses them and they need no converter; other code pages go through Qt's
// converters (ICU) by name.
#include "editor/rtfcodepage.h"

#include <iterator>

namespace rtfcodepage {

namespace {

// windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the same code, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t fromCp1252(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
}

// The Symbol font from 0xA1 to 0xBC: arrows, card suits, relations and the bullet 0xB7 that word
// processors write in front of list items. Other bytes read as windows-1252.
constexpr char16_t kSymbolHigh[28] = {0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
                                      0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192,
                                      0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D,
                                      0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026};

char16_t fromSymbol(unsigned char b) {
    return b >= 0xA1 && b < 0xA1 + std::size(kSymbolHigh) ? kSymbolHigh[b - 0xA1] : fromCp1252(b);
}

QByteArray converterName(int codePage) {
    switch (codePage) {
    case 65001:
        return "UTF-8";
    case 10000:
        return "macintosh";
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

int fromCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return kSymbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return documentCodePage;
    }
}

QStringDecoder* Decoder::decoderFor(int codePage) {
    auto it = decoders_.find(codePage);
    if (it == decoders_.end()) {
        // Stateless: each run stands alone, a lead byte cut off at its end is dropped.
        it = decoders_
                 .emplace(codePage, QStringDecoder(converterName(codePage).constData(),
                                                   QStringConverter::Flag::Stateless))
                 .first;
    }
    return it->second.isValid() ? &it->second : nullptr;
}

void Decoder::append(QByteArrayView bytes, int codePage, QString& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    if (codePage != 1252 && codePage != kSymbol) {
        unsigned char any = 0;
        for (qsizetype i = 0; i < n; ++i)
            any |= data[i];
        QStringDecoder* decoder = any >= 0x80 ? decoderFor(codePage) : nullptr;
        if (decoder) {
            out += decoder->decode(bytes);
            return;
        }
    }
    // Latin-1 first (Qt widens it fast), then the bytes where the table differs.
    const qsizetype start = out.size();
    out.append(QLatin1StringView(bytes.data(), n));
    char16_t* text = reinterpret_cast<char16_t*>(out.data()) + start;
    if (codePage == kSymbol) {
        for (qsizetype i = 0; i < n; ++i)
            text[i] = fromSymbol(data[i]);
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] >= 0x80 && data[i] < 0xA0)
            text[i] = kCp1252High[data[i] - 0x80];
    }
}

} // namespace rtfcodepage
