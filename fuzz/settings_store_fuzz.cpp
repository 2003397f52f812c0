// libFuzzer target for the settings file: whatever the bytes, a file that is read is written in a
// form that reads back whole and is written again byte for byte, so that runs which change
// nothing leave the file as the first of them wrote it.
#include "settings/storefile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char* what, const QByteArray& first, const QByteArray& second) {
    std::fprintf(stderr, "%s\n--- first write:\n%s\n--- second write:\n%s\n", what,
                 first.toPercentEncoding(" =\"\\;[]:,@").constData(),
                 second.toPercentEncoding(" =\"\\;[]:,@").constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<StoreFile> read = parseStoreFile(bytes);
    if (!read)
        return 0;
    const QByteArray written = formatStoreFile(*read);
    const std::optional<StoreFile> reread = parseStoreFile(written);
    if (!reread) {
        // Only a file that grew past the size limit in writing (short dwords, strings as
        // hex bytes) may be refused.
        if (written.size() > kMaxStoreFileSize)
            return 0;
        fail("what was written does not read back", written, {});
    }
    if (!reread->damaged.empty())
        fail("what was written has lines that do not read", written, {});
    const QByteArray rewritten = formatStoreFile(*reread);
    if (rewritten != written)
        fail("writing what was read changed the file", written, rewritten);
    return 0;
}
