// Code pages of the RTF reader: which code page a font's \fcharset names, and turning the bytes
// of \'hh escapes and 8-bit text into characters in that code page.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <map>

namespace rtfcodepage {

// Not a Windows code page number: the Symbol font's own encoding (\fcharset2).
constexpr int kSymbol = -2;

// The code page of a font with this \fcharset; the document's code page for the default charset
// (1) and for charsets we do not know.
int fromCharset(int charset, int documentCodePage);

// Decodes runs of bytes. Decoders are made once per code page; an unknown code page reads as
// windows-1252, the RTF default.
class Decoder {
  public:
    void append(QByteArrayView bytes, int codePage, QString& out);

  private:
    QStringDecoder* decoderFor(int codePage);
    std::map<int, QStringDecoder> decoders_;
};

} // namespace rtfcodepage
