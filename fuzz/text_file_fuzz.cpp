// libFuzzer target for the file codec: whatever the bytes, a file loaded as a plain pad loads it
// (decoded, filled into the document in one go, its odd line endings marked) saves the same
// bytes back, and an Enter typed at its end adds the file's own line ending. The document is the
// view's without the view: where blocks begin is the document's alone, and no layout or font
// lookup slows the runs.
#include "editor/textfile.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& expected, const QByteArray& got) {
    std::fprintf(stderr, "%s\n--- expected:\n%s\n--- got:\n%s\n", what,
                 expected.toHex(' ').constData(), got.toHex(' ').constData());
    std::abort();
}

QByteArray encoded(const QTextDocument& document, const TextFormat& format,
                   const QByteArray& loaded) {
    try {
        return encodeDocument(document, format);
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        fail("a file as it was loaded cannot be saved", loaded, {});
    }
}

QByteArray endingBytes(LineEnding ending) {
    switch (ending) {
    case LineEnding::CrLf:
        return "\r\n";
    case LineEnding::Cr:
        return "\r";
    case LineEnding::Lf:
        return "\n";
    default:
        fail("a typed Enter would not take an ordinary line ending", {}, {});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "text_file_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // One document for every input, as a pad's view takes one file after another.
    static QTextDocument document;
    const DecodedText decoded = decodeText(bytes);
    document.setPlainText(decoded.text);
    if (decoded.mixedEndings)
        markLineEndings(document, decoded);
    const QByteArray saved = encoded(document, decoded.format, bytes);
    if (saved != bytes)
        fail("saving a file as it was loaded changed its bytes", bytes, saved);

    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    const QByteArray typed = encoded(document, decoded.format, bytes);
    const QByteArray expected = bytes + endingBytes(decoded.format.lineEnding);
    if (typed != expected)
        fail("an Enter typed at the end did not add the file's line ending", expected, typed);
    return 0;
}
