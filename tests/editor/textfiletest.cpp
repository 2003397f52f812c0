// Files go through the editor and come back byte for byte; edits take the file's line ending;
// characters the file's encoding cannot hold stop the save.
#include "editortesting.h"
#include "editor/rtf.h"

namespace {

// Takes the length explicitly because a QByteArray built from a bare char pointer stops at the
// first NUL. The count leaves out the literal's own terminator: "a\xC0\x80z" is 4.
QByteArray bytes(const char* s, int n) {
    return QByteArray(s, n);
}
// The values stand in ascending order, so 0x0A comes before 0x0D and they are two separate breaks,
// not a CR LF pair. That is why the row using this expects three lines and LF. The run from 0x80
// upwards is not valid UTF-8, hence the one-byte encoding.
QByteArray allByteValues() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b += char(i);
    return b;
}

// One file and what the editor must find in it. The file is both input and expected output, so a
// row only adds the detected format and the line count.
struct RoundTripRow {
    const char* name;
    QByteArray file;
    TextEncoding encoding;
    bool byteOrderMark;
    LineEnding lineEnding; // for typed breaks
    int lineCount;
};

// googletest finds this by argument-dependent lookup and prints the row's name when a case fails.
// It has to stay in the namespace of the row type.
std::ostream& operator<<(std::ostream& os, const RoundTripRow& row) {
    return os << row.name;
}

// Holds no state of its own: it only ties the rows to the tests, and each TEST_P below runs once
// per row with a new Editor.
class RoundTrip : public testing::TestWithParam<RoundTripRow> {};

// Loads and saves with no edit between, so a difference in the bytes comes from decoding or
// encoding alone. The detected format is checked as well, because equal bytes would not show a
// wrong default for typed breaks.
TEST_P(RoundTrip, SavesTheBytesItLoaded) {
    const RoundTripRow& row = GetParam();
    Editor editor;
    editor.loadBytes(row.file);
    EXPECT_EQ(editor.saveBytes(), row.file);
    EXPECT_EQ(editor.fileFormat().encoding, row.encoding);
    EXPECT_EQ(editor.fileFormat().byteOrderMark, row.byteOrderMark);
    EXPECT_EQ(editor.fileFormat().lineEnding, row.lineEnding);
    // The count is the number of breaks plus one: "one\ntwo\nthree\n" has 4 lines, the last one
    // empty, and an empty file has 1.
    EXPECT_EQ(editor.lineCount(), row.lineCount);
}

// A rich-text pad shows a file that is not RTF as its plain text and writes it back as RTF
// holding the same text.
TEST_P(RoundTrip, RichTextPadShowsAPlainFileAndWritesItAsRtf) {
    // The expected text comes from a plain editor loading the same bytes, so this test needs no
    // decoded text in the table.
    Editor plain;
    plain.loadBytes(GetParam().file);
    Editor rich;
    // The mode is set before loading, because it decides how the bytes are taken in and what
    // saveBytes writes.
    rich.setPlainTextMode(false);
    rich.loadBytes(GetParam().file);
    EXPECT_EQ(rich.text(), plain.text());
    const QByteArray rtf = rich.saveBytes();
    EXPECT_TRUE(looksLikeRtf(rtf));
    // A third editor reads the RTF, so the text compared can only have come through the saved
    // bytes and not from what the second editor still holds.
    Editor again;
    again.setPlainTextMode(false);
    again.loadBytes(rtf);
    EXPECT_EQ(again.text(), plain.text());
}

// In the table, files that are valid UTF-8 expect this encoding, with or without a byte order
// mark. Pure ASCII counts as valid.
const auto U = TextEncoding::Utf8;
// One invalid sequence anywhere makes the whole file one character per byte. A leading EF BB BF is
// then three characters of text, so "BomBeforeInvalidUtf8" expects no byte order mark.
const auto B = TextEncoding::Bytes;

// The expected ending is the kind of the first CR LF, LF or CR in the file, and LF when there is
// none: "a\r\r\nb" reads as CR followed by CR LF and so expects Cr with 3 lines. Unicode
// separators can add lines without affecting that choice, as "a", U+2029, "b" expects 2 lines and
// Lf. U+FDD0 and U+FDD1 are in the table because QTextDocument uses them internally as frame
// marks.
INSTANTIATE_TEST_SUITE_P(
    Files, RoundTrip,
    testing::Values(
        RoundTripRow{"Utf8WithBom", "\xEF\xBB\xBFh\xC3\xA9llo\nworld\n", U, true, LineEnding::Lf,
                     3},
        RoundTripRow{"Utf8WithoutBom", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80\n", U,
                     false, LineEnding::Lf, 2},
        RoundTripRow{"SecondBomIsText", "\xEF\xBB\xBF\xEF\xBB\xBFx", U, true, LineEnding::Lf, 1},
        RoundTripRow{"Latin1AboveAscii", "caf\xE9\r\nna\xEFve \xFF\xA0", B, false, LineEnding::CrLf,
                     2},
        RoundTripRow{"BomBeforeInvalidUtf8", "\xEF\xBB\xBF\xE9t\xE9", B, false, LineEnding::Lf, 1},
        RoundTripRow{"TruncatedUtf8", "ab\xE2\x82", B, false, LineEnding::Lf, 1},
        RoundTripRow{"OverlongUtf8", bytes("a\xC0\x80z", 4), B, false, LineEnding::Lf, 1},
        RoundTripRow{"EncodedSurrogate", "\xED\xA0\x80", B, false, LineEnding::Lf, 1},
        RoundTripRow{"EveryByteValue", allByteValues(), B, false, LineEnding::Lf, 3},
        RoundTripRow{"Crlf", "one\r\ntwo\r\nthree\r\n", U, false, LineEnding::CrLf, 4},
        RoundTripRow{"Lf", "one\ntwo\nthree\n", U, false, LineEnding::Lf, 4},
        RoundTripRow{"LoneCr", "one\rtwo\rthree", U, false, LineEnding::Cr, 3},
        RoundTripRow{"MixedEndings", "a\r\nb\nc\rd\r\n\n\r\r\n", U, false, LineEnding::CrLf, 8},
        RoundTripRow{"CrCrLf", "a\r\r\nb", U, false, LineEnding::Cr, 3},
        RoundTripRow{"LfCr", "a\n\rb", U, false, LineEnding::Lf, 3},
        RoundTripRow{"NoFinalBreak", "first\nlast", U, false, LineEnding::Lf, 2},
        RoundTripRow{"OnlyBreaks", "\n\n\n", U, false, LineEnding::Lf, 4},
        RoundTripRow{"Empty", "", U, false, LineEnding::Lf, 1},
        RoundTripRow{"NulAndControls", bytes("a\0b\x01\x07\x08\t\x0b\x0c\x1b\x7f\n\0", 13), U,
                     false, LineEnding::Lf, 2},
        RoundTripRow{"NulInOneByteFile", bytes("\xE9\0\r\n\0", 5), B, false, LineEnding::CrLf, 2},
        RoundTripRow{"UnicodeSeparators",
                     "line\xE2\x80\xA8sep\xE2\x80\xA9para\xC2\xA0nbsp\xEF\xB7\x90x\xEF\xB7\x91y\n",
                     U, false, LineEnding::Lf, 5},
        RoundTripRow{"OnlyParagraphSeparators",
                     "a\xE2\x80\xA9"
                     "b",
                     U, false, LineEnding::Lf, 2}),
    [](const testing::TestParamInfo<RoundTripRow>& info) { return std::string(info.param.name); });

TEST(TextFile, LoadFromFileReadsThroughTheFileSystemAndStartsClean) {
    MemoryFileSystem fs;
    fs.files[QStringLiteral("/d/a.txt")] = "alpha\r\nbeta\r\n";
    Editor editor;
    // Gives the load something to clear: changed text, an undo step and a caret away from 0. The
    // assertion on modified() below makes sure of the first, or the checks after the load would
    // prove nothing.
    editor.setText(QStringLiteral("old"));
    editor.setSelStart(2);
    editor.setSelText(QStringLiteral("typed"));
    ASSERT_TRUE(editor.modified());

    editor.loadFromFile(fs, QStringLiteral("/d/a.txt"));

    // In the editor each break is a single '\n' whatever the file uses, so offsets count CR LF as
    // one character.
    EXPECT_EQ(editor.text(), QStringLiteral("alpha\nbeta\n"));
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_EQ(editor.selLength(), 0);
}

// Saves under a second name, so the CR LF must come from what the editor remembers of the loaded
// file, not from a file already at the target path.
TEST(TextFile, SaveToFileWritesTheBytes) {
    MemoryFileSystem fs;
    fs.files[QStringLiteral("/d/a.txt")] = "x\r\ny";
    Editor editor;
    editor.loadFromFile(fs, QStringLiteral("/d/a.txt"));
    editor.saveToFile(fs, QStringLiteral("/d/b.txt"));
    EXPECT_EQ(fs.files.value(QStringLiteral("/d/b.txt")), QByteArray("x\r\ny"));
}

TEST(TextFile, MissingFileFailsWithTheOpenMessage) {
    MemoryFileSystem fs;
    Editor editor;
    editor.setText(QStringLiteral("kept"));
    // Only CommandError is caught. Another exception type leaves the test and googletest reports
    // it as a failure.
    try {
        editor.loadFromFile(fs, QStringLiteral("/d/none.txt"));
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot open file /d/none.txt"));
    }
    // A failed load must leave the old text alone, so opening has to succeed before anything is
    // replaced.
    EXPECT_EQ(editor.text(), QStringLiteral("kept"));
}

// The limit of 3 is set first, and all 6 characters must still arrive. Cutting a file at load
// would lose the rest at the next save.
TEST(TextFile, LoadingIsNotLimitedByMaxLength) {
    Editor editor;
    editor.setMaxLength(3);
    editor.loadBytes("abcdef");
    EXPECT_EQ(editor.length(), 6);
}

// ---- edits then save -----------------------------------------------------------------------

struct EditRow {
    const char* name;
    QByteArray file;
    // An offset in the editor's text, where a break is one character. In "a\nbcd\r\ne" offset 5 is
    // the end of "bcd", just before its CR LF.
    int caret;
    QString typed; // '\n' is the Enter key
    QByteArray saved;
};

// Prints the row's name in failure messages in place of its raw contents.
std::ostream& operator<<(std::ostream& os, const EditRow& row) {
    return os << row.name;
}

class EditThenSave : public testing::TestWithParam<EditRow> {};

// Types through key events, not by setting text, so the Enter key's own path chooses the ending of
// the new break.
TEST_P(EditThenSave, WritesTheFilesEndings) {
    const EditRow& row = GetParam();
    Editor editor;
    editor.loadBytes(row.file);
    editor.setSelStart(row.caret);
    typeText(&editor, row.typed);
    EXPECT_EQ(editor.saveBytes(), row.saved);
}

// Splitting a line gives the first part the file's default ending, and the rest keeps the ending
// the line had. "a\nbcd\r\ne" has LF as default, so Enter at 3 gives "b" LF and "cd" CR LF. With
// no break in the file the default is LF. In the one-byte file U+00E9 is saved as the single byte
// E9, not as its two UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Typing, EditThenSave,
    testing::Values(
        EditRow{"EnterInCrlfFile", "one\r\ntwo\r\n", 3, "\n", "one\r\n\r\ntwo\r\n"},
        EditRow{"EnterInLfFile", "one\ntwo", 1, "\n", "o\nne\ntwo"},
        EditRow{"EnterInCrFile", "one\rtwo", 7, "\nx", "one\rtwo\rx"},
        EditRow{"EnterInFileWithoutBreaks", "one", 3, "\n", "one\n"},
        EditRow{"EnterInEmptyFile", "", 0, "a\nb", "a\nb"},
        EditRow{"EnterInOneByteFile", "caf\xE9\r\n", 4, QStringLiteral("\n\u00E9"),
                "caf\xE9\r\n\xE9\r\n"},
        EditRow{"EnterInsideLineWithOwnEnding", "a\nbcd\r\ne", 3, "\n", "a\nb\ncd\r\ne"},
        EditRow{"EnterAtEndOfLineWithOwnEnding", "a\nbcd\r\ne", 5, "\nx", "a\nbcd\nx\r\ne"},
        EditRow{"TypingKeepsOtherLinesEndings", "a\r\nb\nc\rd", 3, "XY", "a\r\nbXY\nc\rd"},
        EditRow{"TextAroundNulKept", QByteArray("a\0b", 3), 1, "x", QByteArray("ax\0b", 4)}),
    [](const testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

// Delete at offset 1 removes the CR LF after "a". The joined line "ab" ends where "b" ended and so
// keeps its LF, though the file's default is CR LF.
TEST(TextFile, JoiningLinesKeepsTheEndingOfTheSecond) {
    Editor editor;
    editor.loadBytes("a\r\nb\nc\r\nd"); // CR LF by default, "b" ends with LF
    editor.setSelStart(1);
    pressKey(&editor, Qt::Key_Delete);
    EXPECT_EQ(editor.saveBytes(), QByteArray("ab\nc\r\nd"));
}

// Offset 3 lies between "b" and "cd". The pasted break takes the default LF, and "ycd" keeps the
// CR LF of the line that was split.
TEST(TextFile, PastedLinesTakeTheDefaultEnding) {
    Editor editor;
    editor.loadBytes("a\nbcd\r\ne");
    editor.setSelStart(3);
    editor.setSelText(QStringLiteral("x\ny"));
    EXPECT_EQ(editor.saveBytes(), QByteArray("a\nbx\nycd\r\ne"));
}

// Qt's text widgets insert the line separator U+2028 for Shift+Enter. In plain text that would
// reach the file as a character, so the key must make a normal break with the file's CR LF.
TEST(TextFile, ShiftEnterInPlainTextIsAnOrdinaryBreak) {
    Editor editor;
    editor.loadBytes("ab\r\n");
    editor.setSelStart(1);
    pressKey(&editor, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    EXPECT_EQ(editor.saveBytes(), QByteArray("a\r\nb\r\n"));
}

// ---- characters the encoding cannot store --------------------------------------------------

TEST(TextFile, OneByteFileRefusesACharacterAboveFF) {
    MemoryFileSystem fs;
    const QString path = QStringLiteral("/d/latin.txt");
    fs.files[path] = "caf\xE9\nline two\n";
    Editor editor;
    editor.loadFromFile(fs, path);
    editor.setSelStart(editor.lineIndex(1));
    editor.setSelText(QStringLiteral("\u20AC"));

    try {
        editor.saveToFile(fs, path);
        FAIL() << "saved";
    } catch (const CommandError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot save:"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("line 2"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("U+20AC"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("cannot store"))) << e.what();
    }
    // The refusal must come before the file is written, so the old bytes are still there in full.
    EXPECT_EQ(fs.files.value(path), QByteArray("caf\xE9\nline two\n"));
}

// A high surrogate without its partner has no UTF-8 form. The save must throw, not replace it with
// another character unnoticed.
TEST(TextFile, Utf8RefusesABrokenSurrogate) {
    Editor editor;
    editor.loadBytes("ok");
    editor.setSelStart(2);
    editor.setSelText(QString(QChar(0xD800)));
    EXPECT_THROW(editor.saveBytes(), CommandError);
}

// Characters up to U+00FF fit in one byte each: U+00FC becomes FC and U+00A0 becomes A0. The
// second matters because QTextDocument's plain text export turns a no-break space into an ordinary
// one, which would be saved as 20.
TEST(TextFile, OneByteFileStoresTypedLatin1) {
    Editor editor;
    editor.loadBytes("\xE9");
    editor.setSelStart(1);
    editor.setSelText(QStringLiteral("\u00FC\u00A0"));
    EXPECT_EQ(editor.saveBytes(), QByteArray("\xE9\xFC\xA0"));
}

} // namespace
