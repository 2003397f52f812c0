// libFuzzer target for the RTF reader: whatever the bytes, reading ends in a document or a clean
// refusal, and the document is whole enough to walk block by block, as the writer and the
// editor do.
#include "editor/rtf.h"
#include "editor/rtfnotkeptnote.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader knows no window, but fonts and formats want a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    QString error;
    RtfNotKeptKinds notKept;
    const bool read = readRtf(bytes, document, &error, &notKept);
    if (read != looksLikeRtf(bytes) || read != error.isEmpty())
        std::abort();
    if (!read && !document.isEmpty())
        std::abort(); // a refusal leaves the document empty
    qsizetype characters = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList(); list && list->itemNumber(block) < 0)
            std::abort(); // a block in a list is one of its items
        for (auto it = block.begin(); !it.atEnd(); ++it)
            characters += it.fragment().length();
    }
    // Text comes from the input: at most one character per byte, plus the block separators.
    if (characters > qsizetype(size) + document.blockCount())
        std::abort();
    // Our note of the kinds, as a swap file holds it, comes off whatever the bytes before it.
    if (!notKept.empty() && findNotKeptNote(bytes).at < 0) {
        const QByteArray noted = withNotKeptNote(bytes, notKept);
        if (noted != bytes &&
            (findNotKeptNote(noted).kinds != notKept || withoutNotKeptNote(noted) != bytes))
            std::abort();
    }
    return 0;
}
