// The settings file's text on its own: how the lines of our key add up to its values, that what
// was read and written once is written again byte for byte, and the size beyond which a file is
// not read at all.
#include "settings/storefile.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {
// Ends in a plain line feed, as do the written lines, so expected files can be put together by
// joining pieces.
const QByteArray kSignature = "Windows Registry Editor Version 5.00\n";
const QByteArray kHeader = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n";

// What a write of the file read from bytes gives; "(not read)" when it is not such a file.
QByteArray rewritten(const QByteArray& bytes) {
    // A refused file gives a text that no expected result contains, so the comparison fails
    // readably instead of dereferencing an empty optional.
    const std::optional<StoreFile> file = parseStoreFile(bytes);
    return file ? formatStoreFile(*file) : QByteArrayLiteral("(not read)");
}

// Holds only the lines under our header; KeyLines adds the signature and the header on both sides.
struct EntryCase {
    const char* name;
    QByteArray lines;   // of our key, as read
    QByteArray written; // of our key, as written
};

// Found by googletest through the argument's namespace; without it a failing row would print its
// raw members.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyLines : public testing::TestWithParam<EntryCase> {};

TEST_P(KeyLines, AddUpToTheValuesWrittenInFileOrder) {
    // The input has no blank line between signature and header while the result has one, so each
    // row also shows that writing sets it.
    EXPECT_EQ(rewritten(kSignature + kHeader + GetParam().lines),
              kSignature + "\n" + kHeader + GetParam().written);
}

// Numbers come back with eight digits, so dword:1 is written as dword:00000001. A replaced value
// keeps its place but takes the later spelling, as "LEFT" does, while one deleted and set again
// goes to the end. Case folding goes letter by letter: both small forms of sigma match the
// capital, but ß is not widened to ss, so "Straße" and "STRASSE" stay two values. Lines of another
// key are not normalised: its dword:7 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    , KeyLines,
    testing::Values(
        EntryCase{"LaterValueReplacesTheEarlierInItsPlace",
                  "\"A\"=dword:1\n\"B\"=dword:2\n\"A\"=\"three\"\n",
                  "\"A\"=\"three\"\n\"B\"=dword:00000002\n"},
        EntryCase{"NamesMatchWithoutRegardToCase", "\"Left\"=dword:1\n\"LEFT\"=dword:2\n",
                  "\"LEFT\"=dword:00000002\n"},
        EntryCase{
            "CaseFoldingBeyondAscii",
            "\"ΣΑΣ\"=dword:1\n\"σας\"=dword:2\n\"Straße\"=dword:3\n\"STRASSE\"=dword:4\n",
            "\"σας\"=dword:00000002\n\"Straße\"=dword:00000003\n\"STRASSE\"=dword:00000004\n"},
        EntryCase{"MinusDeletes", "\"A\"=dword:1\n\"B\"=dword:2\n\"a\"=-\n",
                  "\"B\"=dword:00000002\n"},
        EntryCase{"ValueAfterItsDeletionComesLast",
                  "\"A\"=dword:1\n\"B\"=dword:2\n\"A\"=-\n\"A\"=dword:3\n",
                  "\"B\"=dword:00000002\n\"A\"=dword:00000003\n"},
        EntryCase{"DeletingAMissingValueDoesNothing", "\"A\"=-\n\"B\"=dword:2\n",
                  "\"B\"=dword:00000002\n"},
        EntryCase{"UnnamedValueIsTheEmptyName", "@=\"first\"\n\"\"=\"second\"\n", "@=\"second\"\n"},
        EntryCase{"CommentsKeepTheirPlaces", "; one\n\"A\"=dword:1\n; two\n\"A\"=-\n; three\n",
                  "; one\n; two\n; three\n"},
        EntryCase{"PartsOfOurKeyAreMerged",
                  "\"A\"=dword:1\n[HKEY_CURRENT_USER\\Other]\n\"A\"=dword:7\n" + kHeader +
                      "\"a\"=dword:2\n\"B\"=dword:3\n",
                  "\"a\"=dword:00000002\n\"B\"=dword:00000003\n\n"
                  "[HKEY_CURRENT_USER\\Other]\n\"A\"=dword:7\n"}),
    [](const auto& info) { return std::string(info.param.name); });

QByteArray asUtf16WithBom(const QByteArray& utf8) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The encoder's result is converted lazily and refers to the encoder. Returning it as a
    // QByteArray does the conversion while the encoder still exists; returning auto would not.
    return encoder(QString::fromUtf8(utf8));
}

// Unlike EntryCase, both sides are whole files, since signature, blank lines and encoding are
// under test too.
struct RewriteCase {
    const char* name;
    QByteArray read;
    QByteArray written; // the first write; every later one gives the same bytes
};

void PrintTo(const RewriteCase& c, std::ostream* out) {
    *out << c.name;
}

class Rewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, ReachesItsFormAtTheFirstWrite) {
    const QByteArray first = rewritten(GetParam().read);
    EXPECT_EQ(first, GetParam().written);
    // Reading the first result must give the same bytes again. This alone would accept a write
    // that loses text, hence the exact comparison above it.
    EXPECT_EQ(rewritten(first), first);
}

const QByteArray kOther = "[HKEY_CURRENT_USER\\Software\\Other]\n";

// Other keys keep their text, down to continued lines and inner blank lines; only line ends and
// the blank lines around them are evened out. In our key, lines that make no value are dropped: a
// number followed by a lone carriage return and more text, or hex data whose continuation meets a
// blank line. The string a, CR, b cannot stand between quotes on one line, so it becomes UTF-16
// bytes with a closing zero: 61,00,0d,00,62,00,00,00. The bytes 61,00 lack that zero and stay hex,
// as "a" would not give them back.
INSTANTIATE_TEST_SUITE_P(
    , Rewrite,
    testing::Values(
        RewriteCase{"CrLf",
                    "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\O]\r\n"
                    "\"a\"=\"b\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\r\n"
                    "\"Top\"=dword:2\r\n",
                    kSignature + "\n[HKEY_CURRENT_USER\\O]\n\"a\"=\"b\"\n\n" + kHeader +
                        "\"Top\"=dword:00000002\n"},
        RewriteCase{"CrCrLfIsOneLineEnd",
                    "Windows Registry Editor Version 5.00\r\r\n[HKEY_CURRENT_USER\\O]\r\r\n"
                    "\"a\"=\"b\"\r\r\n\r\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\r\r\n"
                    "\"Top\"=dword:2\r\r\n",
                    kSignature + "\n[HKEY_CURRENT_USER\\O]\n\"a\"=\"b\"\n\n" + kHeader +
                        "\"Top\"=dword:00000002\n"},
        RewriteCase{"LoneCrStaysInTheLine",
                    kSignature + kOther + "\"a\"=\"b\"\r\"c\"=\"d\"\n" + kHeader +
                        "\"Top\"=dword:2\r\"Left\"=dword:3\n; x\ry\n\"Width\"=dword:4\r",
                    kSignature + "\n" + kOther + "\"a\"=\"b\"\r\"c\"=\"d\"\n\n" + kHeader +
                        "; x\ry\n\"Width\"=dword:00000004\n"},
        RewriteCase{"BlankLinesInsideOtherKeysKept",
                    kSignature + "\n\n" + kOther + "\"a\"=\"b\"\n\n  \n\"c\"=\"d\"\n\n\n" +
                        kHeader + "\n\"A\"=dword:1\n\n" + kOther + "\n\"e\"=\"f\"\n\n\n",
                    kSignature + "\n" + kOther + "\"a\"=\"b\"\n\n  \n\"c\"=\"d\"\n\n" + kHeader +
                        "\"A\"=dword:00000001\n\n" + kOther + "\n\"e\"=\"f\"\n"},
        RewriteCase{"ContinuedLinesJoinedOnlyInOurKey",
                    kSignature + kOther + "\"a\"=hex:01,\\\n  02\n" + kHeader +
                        "\"A\"=hex:01,\\\n  02,\\\n03\n",
                    kSignature + "\n" + kOther + "\"a\"=hex:01,\\\n  02\n\n" + kHeader +
                        "\"A\"=hex:01,02,03\n"},
        // The blank line written after the other keys must not continue their last line onto
        // our header.
        RewriteCase{"OtherKeyEndingInABackslash", kSignature + kOther + "\"a\"=\\\\",
                    kSignature + "\n" + kOther + "\"a\"=\\\\\n\n" + kHeader},
        RewriteCase{"ContinuationEndsAtABlankLine",
                    kSignature + kHeader + "\"A\"=hex:01,\\\n\n\"B\"=dword:2\n",
                    kSignature + "\n" + kHeader + "\"B\"=dword:00000002\n"},
        RewriteCase{"CommentsBeforeTheSignatureAndBeforeOurKey",
                    "; by hand\r\nREGEDIT4\r\n;  before the key  \r\n" + kHeader + "  ; inside\n",
                    kSignature + "\n; by hand\n;  before the key\n" + kHeader + "; inside\n"},
        RewriteCase{"OtherKeysBeforeAndAfterOurs",
                    kSignature + "[B]\n\"b\"=dword:1\n" + kHeader + "\"A\"=dword:1\n[C]\n\"c\"=-\n",
                    kSignature + "\n[B]\n\"b\"=dword:1\n\n" + kHeader +
                        "\"A\"=dword:00000001\n\n[C]\n\"c\"=-\n"},
        RewriteCase{"Utf8Bom", "\xEF\xBB\xBF" + kSignature + kHeader + "\"A\"=\"\xC3\xBC\"\n",
                    kSignature + "\n" + kHeader + "\"A\"=\"\xC3\xBC\"\n"},
        RewriteCase{"Utf16WithBom", asUtf16WithBom(kSignature + kHeader + "\"A\"=\"\xC3\xBC\"\n"),
                    kSignature + "\n" + kHeader + "\"A\"=\"\xC3\xBC\"\n"},
        RewriteCase{"StringsThatNoLineHoldsAsHexBytes",
                    kSignature + kHeader + "\"A\"=\"a\rb\"\n\"B\"=hex(1):61,00\n",
                    kSignature + "\n" + kHeader +
                        "\"A\"=hex(1):61,00,0d,00,62,00,00,00\n\"B\"=hex(1):61,00\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest file that is read, made of values as a run would write them, and a comment to
// make up the size.
QByteArray fileOfSize(qsizetype size) {
    QByteArray bytes = kSignature + kHeader;
    // Stops with at most 64 bytes to go. At the sizes used here a value line takes up to 24 bytes,
    // so at least 41 remain after the last one, enough for the 23 of the closing piece and the
    // final line feed.
    for (int k = 0; bytes.size() + 64 < size; ++k)
        bytes += "\"Value" + QByteArray::number(k) + "\"=dword:" + QByteArray::number(k, 16) + "\n";
    bytes += "\"Last\"=dword:00000001\n;";
    // The filler is whatever is missing, less one for the line feed, so the total is exactly the
    // size asked for. It continues the comment opened by the semicolon and adds no value.
    return bytes + QByteArray(size - bytes.size() - 1, 'x') + "\n";
}

TEST(StoreFileSize, OneMebibyteIsReadAndOneByteMoreIsNot) {
    const QByteArray largest = fileOfSize(kMaxStoreFileSize);
    // Pins the limit to 1048576 bytes and proves that fileOfSize hit it; otherwise the two halves
    // of the test would not lie one byte apart.
    ASSERT_EQ(largest.size(), 1024 * 1024);
    const std::optional<StoreFile> read = parseStoreFile(largest);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->damaged.empty());
    // Must stop the test, not just note a failure: with fewer than two entries the unsigned size()
    // - 2 below would wrap round.
    ASSERT_GE(read->entries.size(), 2u);
    // The filling comment is an entry too and comes last, so "Last" is the one before it. Finding
    // it there shows that the file was read to its end.
    const auto* last = std::get_if<StoredValue>(&read->entries[read->entries.size() - 2]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, "Last");

    // One byte too many refuses the whole file; it is not cut to the limit and read in part.
    EXPECT_FALSE(parseStoreFile(fileOfSize(kMaxStoreFileSize + 1)));
}
} // namespace
