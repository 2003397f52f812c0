// The settings store: the file a user finds and edits, the read rules the settings groups rely on,
// and what survives a damaged file, a folder that cannot be made and a failed write.
#include "platform/filehelpers.h"

#include "platform/filesystem.h"
#include "settings/settingsstore.h"
#include "support/faultyfilesystem.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The exact start of each file the store writes: signature, blank line and key. Tests also put it
// before their own lines to build input, so those files begin in the store's own form.
const QByteArray kHeader = "Windows Registry Editor Version 5.00\n"
                           "\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n";

// Selects which typed read is called, and in the write cases also which typed write.
enum class Read { Bool, Integer, String };

// What a read gives, as text: true/false, a number, a quoted string, or StoreError.
QString readAs(const SettingsStore& store, Read kind, const QString& name) {
    // Turns the failure into text, so a table can expect it like any other result. Other
    // exceptions pass through and fail the test.
    try {
        switch (kind) {
        case Read::Bool:
            return store.readBool(name) ? QStringLiteral("true") : QStringLiteral("false");
        case Read::Integer:
            return QString::number(store.readInteger(name));
        case Read::String:
            // The quotes keep an empty string apart from no text at all, and a stored text
            // "StoreError" apart from a failed read.
            return u'"' + store.readString(name) + u'"';
        }
    } catch (const StoreError&) {
        return QStringLiteral("StoreError");
    }
    // Reached only for a kind outside the three cases, since each of those returns or throws.
    return {};
}

// Every file and folder under root, as paths relative to it.
QStringList allEntries(const QString& root) {
    QStringList found;
    // Hidden entries are included so that a leftover temporary file whose name begins with a dot
    // is found too. Leaving out "." and ".." keeps the walk to real entries.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found += QDir(root).relativeFilePath(it.next());
    // The iterator promises no order. Without sorting, two lists of the same tree could differ.
    found.sort();
    return found;
}

// A fresh folder for the settings file, with XDG_CONFIG_HOME restored after each test.
class SettingsStoreTest : public testing::Test {
  protected:
    // A failed assertion here makes the framework skip the test body, so no test works with a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    void TearDown() override {
        // qgetenv gives a null array for an unset variable and an empty but non-null one for a
        // variable set to nothing. Testing for null therefore restores either state exactly.
        if (savedConfigHome_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    }

    QString at(const QString& relative) const { return temp_.filePath(relative); }
    // Neither folder in this path exists at the start. A test either makes them with putFile or
    // leaves that to the store. The path is also the default one when XDG_CONFIG_HOME points at
    // the config folder.
    QString file() const { return at(QStringLiteral("config/Vantorix/Quillet.reg")); }
    // Puts raw bytes on disk without using the store, so what a test reads does not depend on how
    // the store writes.
    void putFile(const QByteArray& bytes) {
        makeFolder(QFileInfo(file()).absolutePath());
        writeBytes(file(), bytes);
    }

    FileSystem& fs_ = systemFileSystem();

  private:
    QTemporaryDir temp_;
    // Set while the fixture is built, before the test body can change the variable, and so it
    // holds the value to restore.
    QByteArray savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
};

struct PathCase {
    const char* name;
    // An empty string is a case of its own: the variable is then set, but to nothing.
    const char* configHome; // nullptr: unset
    const char* expected;   // with ~ for $HOME
};

class DefaultPath : public SettingsStoreTest, public testing::WithParamInterface<PathCase> {};

// The variable is set or removed just before the call, because the path is worked out from the
// environment. The fixture puts the old value back.
TEST_P(DefaultPath, FollowsTheConfigurationFolder) {
    if (GetParam().configHome)
        qputenv("XDG_CONFIG_HOME", GetParam().configHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // The home folder is filled in at run time, so the table holds for whichever user runs the
    // tests. Paths without ~ stay as they are.
    const QString expected = QString::fromUtf8(GetParam().expected).replace(u'~', QDir::homePath());
    EXPECT_EQ(SettingsStore::defaultPath(), expected);
}

// A trailing slash must not be doubled in the result. An empty or relative value counts as no
// setting, so both lead to the .config folder under the home folder.
INSTANTIATE_TEST_SUITE_P(
    , DefaultPath,
    testing::Values(PathCase{"Set", "/srv/conf", "/srv/conf/Vantorix/Quillet.reg"},
                    PathCase{"SetWithTrailingSlash", "/srv/conf/",
                             "/srv/conf/Vantorix/Quillet.reg"},
                    PathCase{"Unset", nullptr, "~/.config/Vantorix/Quillet.reg"},
                    PathCase{"Empty", "", "~/.config/Vantorix/Quillet.reg"},
                    PathCase{"RelativeIsIgnored", "conf", "~/.config/Vantorix/Quillet.reg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, FirstRunCreatesTheFolderAndTheFileOnClose) {
    // Makes the default path lie in the temporary folder, so that it is the same as file() and the
    // real settings of the user stay untouched.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(at(QStringLiteral("config"))));
    SettingsStore store(fs_, SettingsStore::defaultPath());

    // A missing file is no error: the key opens empty. The folder is already made here, while the
    // file has to wait for close.
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(QFileInfo(file()).absoluteDir().exists());
    // In a key without values a number or bool fails, but a string reads as empty. The settings
    // groups can thus tell a missing number from a stored one, but not a missing string from an
    // empty one.
    EXPECT_EQ(readAs(store, Read::Bool, QStringLiteral("ShowToolBar")), "StoreError");
    EXPECT_EQ(readAs(store, Read::String, QStringLiteral("PrevFile1")), "\"\"");
    store.writeBool(QStringLiteral("ShowToolBar"), true);
    store.writeString(QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(QFileInfo::exists(file())) << "written only when the key is released";
    EXPECT_TRUE(store.close());

    // The values stand in the order in which they were written, not sorted by name.
    EXPECT_EQ(readBytes(file()), kHeader + "\"ShowToolBar\"=dword:00000001\n"
                                           "\"FontName\"=\"MS Sans Serif\"\n");
}

struct WriteCase {
    const char* name;
    Read kind;
    // Used for both bools and integers. A bool is written as true for anything but zero.
    int number;
    // Used for strings only.
    QString text;
    // Holds just the part after the equals sign. The test adds the name and the line end.
    QByteArray line; // as the file shows it
};

class WrittenValue : public SettingsStoreTest, public testing::WithParamInterface<WriteCase> {};

// Checks two things separately: the exact bytes on disk, then the value a second store reads from
// them. Reading back alone would miss a wrong format that the store itself understands.
TEST_P(WrittenValue, ShowsInTheFileAndReadsBack) {
    const WriteCase& c = GetParam();
    const QString name = QStringLiteral("Value");
    {
        SettingsStore store(fs_, file());
        store.open();
        if (c.kind == Read::Bool)
            store.writeBool(name, c.number != 0);
        else if (c.kind == Read::Integer)
            store.writeInteger(name, c.number);
        else
            store.writeString(name, c.text);
        // Closing writes the file, so this has to succeed before the bytes are looked at.
        ASSERT_TRUE(store.close());
    }
    EXPECT_EQ(readBytes(file()), kHeader + "\"Value\"=" + c.line + "\n");

    SettingsStore store(fs_, file());
    ASSERT_TRUE(store.open());
    // Builds the text readAs gives for the kind: a word, a decimal number or a quoted string.
    const QString expected = c.kind == Read::Bool ? QString::fromLatin1(c.number ? "true" : "false")
                             : c.kind == Read::Integer ? QString::number(c.number)
                                                       : u'"' + c.text + u'"';
    EXPECT_EQ(readAs(store, c.kind, name), expected);
}

// Negative numbers are stored as 2^32 plus the value, so -8 becomes fffffff8. A line break would
// split a quoted string, so that text is stored as UTF-16 bytes, low byte first: 61,00 for a,
// 0a,00 for the break, 62,00 for b and 00,00 as the end. The UTF-8 literal is cut before its e,
// because the compiler would otherwise take that letter as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    , WrittenValue,
    testing::Values(WriteCase{"BoolTrue", Read::Bool, 1, {}, "dword:00000001"},
                    WriteCase{"BoolFalse", Read::Bool, 0, {}, "dword:00000000"},
                    WriteCase{"NegativeInTwosComplement", Read::Integer, -8, {}, "dword:fffffff8"},
                    WriteCase{"LargestInteger", Read::Integer, INT_MAX, {}, "dword:7fffffff"},
                    WriteCase{"SmallestInteger", Read::Integer, INT_MIN, {}, "dword:80000000"},
                    WriteCase{"QuotesAndBackslashesEscaped", Read::String, 0,
                              QStringLiteral("C:\\Quillet\\ \"new\"\\"),
                              R"("C:\\Quillet\\ \"new\"\\")"},
                    WriteCase{"NonAsciiAsUtf8", Read::String, 0, QStringLiteral("Grüße ✓ 𝄞"),
                              "\"Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x9C\x93 \xF0\x9D\x84\x9E\""},
                    WriteCase{"Empty", Read::String, 0, {}, "\"\""},
                    WriteCase{"LineBreakAsHexBytes", Read::String, 0, QStringLiteral("a\nb"),
                              "hex(1):61,00,0a,00,62,00,00,00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    Read kind;
    // The name of the value to read, not what it holds.
    const char* value;
    // In the form readAs gives, so strings carry their quotes.
    const char* expected;
};

class ReadRule : public SettingsStoreTest, public testing::WithParamInterface<ReadCase> {};

// Every case reads the same file, which holds one value of each type. A case only picks a name and
// the kind to read it as.
TEST_P(ReadRule, GivesTheValueOrFails) {
    putFile(kHeader + "\"Number\"=dword:0000002a\n"
                      "\"Zero\"=dword:00000000\n"
                      "\"Text\"=\"hello\"\n"
                      "\"Expand\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,71,00,00,00\n"
                      "\"Binary\"=hex:01,02,03,04\n"
                      "\"DwordAsBytes\"=hex(4):07,00,00,00\n"
                      "\"Qword\"=hex(b):07,00,00,00,00,00,00,00\n");
    SettingsStore store(fs_, file());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(readAs(store, GetParam().kind, QString::fromUtf8(GetParam().value)),
              GetParam().expected);
}

// Types are not converted, so a number never reads as a string or the reverse. The bytes
// 07,00,00,00 are a dword with its low byte first and give 7, while the same 7 in eight bytes is
// refused. Expand holds UTF-16 text, and %HOME% in it stays as written.
INSTANTIATE_TEST_SUITE_P(
    , ReadRule,
    testing::Values(ReadCase{"MissingNumberFails", Read::Integer, "Absent", "StoreError"},
                    ReadCase{"MissingBoolFails", Read::Bool, "Absent", "StoreError"},
                    ReadCase{"MissingStringReadsEmpty", Read::String, "Absent", "\"\""},
                    ReadCase{"Number", Read::Integer, "Number", "42"},
                    ReadCase{"NonZeroIsTrue", Read::Bool, "Number", "true"},
                    ReadCase{"ZeroIsFalse", Read::Bool, "Zero", "false"},
                    ReadCase{"NamesIgnoreCase", Read::Integer, "nUMBER", "42"},
                    ReadCase{"NumberAsStringFails", Read::String, "Number", "StoreError"},
                    ReadCase{"StringAsNumberFails", Read::Integer, "Text", "StoreError"},
                    ReadCase{"StringAsBoolFails", Read::Bool, "Text", "StoreError"},
                    ReadCase{"ExpandStringReadUnexpanded", Read::String, "Expand", "\"%HOME%/q\""},
                    ReadCase{"BinaryAsStringFails", Read::String, "Binary", "StoreError"},
                    ReadCase{"BinaryAsNumberFails", Read::Integer, "Binary", "StoreError"},
                    ReadCase{"DwordInHexBytes", Read::Integer, "DwordAsBytes", "7"},
                    ReadCase{"QwordIsNoNumber", Read::Integer, "Qword", "StoreError"}),
    [](const auto& info) { return std::string(info.param.name); });

// As a user might leave the file: regedit's own line ends, BOM, comments and wrapped hex lines,
// blanks around '=', short dwords, a header in other case, and a key of some other program.
const QString kHandEdited =
    QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                   "\r\n"
                   "; Quillet, set up by hand\r\n"
                   "[hkey_local_machine\\software\\vantorix\\quillet]\r\n"
                   "\"tabspacewidth\" = dword:4\r\n"
                   "; a font that shows tabs\r\n"
                   "\"FontName\"=\"Courier New\"\r\n"
                   "\"PrevFile1\"=hex(1):2f,00,74,00,6d,00,70,00,2f,00,\\\r\n"
                   "  61,00,00,00\r\n"
                   "\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                   "\"Kept\"=\"as \\\"it\\\" was\"\r\n"
                   "\r\n");

QByteArray asUtf16WithBom(const QString& text) {
    // The byte order mark has to be asked for, as the encoder does not write one for this encoding
    // by default.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

struct HandEditedCase {
    const char* name;
    QByteArray bytes;
};

// The test framework finds this overload by the type's namespace and uses it in messages. Without
// it, a failure would print the file's bytes.
void PrintTo(const HandEditedCase& c, std::ostream* out) {
    *out << c.name;
}

class HandEditedFile : public SettingsStoreTest,
                       public testing::WithParamInterface<HandEditedCase> {};

// Reads with one store and writes with another, so the test can show that opening and reading
// alone change nothing, even in a file that is not in the store's own form.
TEST_P(HandEditedFile, IsReadAndRewrittenInPlace) {
    const QByteArray bytes = GetParam().bytes;
    putFile(bytes);
    {
        SettingsStore store(fs_, file());
        ASSERT_TRUE(store.open());
        // A dword with fewer than eight digits is accepted, and so are the blanks around its
        // equals sign.
        EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("tabspacewidth")), "4");
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("FontName")), "\"Courier New\"");
        // The backslash at the line end joins the two hex lines. Together they decode to /tmp/a
        // and the closing zero.
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("PrevFile1")), "\"/tmp/a\"");
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("Kept")), "\"\"")
            << "values of other keys are not ours";
    }
    EXPECT_EQ(readBytes(file()), bytes) << "reading alone leaves the file alone";

    SettingsStore store(fs_, file());
    store.open();
    // An existing value is changed where it stands, so the comment lines around it keep their
    // meaning. ShowToolBar is new and goes to the end of its own key, before the next key begins.
    store.writeInteger(QStringLiteral("tabspacewidth"), 8);
    store.writeBool(QStringLiteral("ShowToolBar"), false);
    ASSERT_TRUE(store.close());
    // A write brings the whole file into the store's form: no byte order mark, plain line feeds,
    // the key's own spelling, full dwords and a quoted string instead of hex where that is
    // possible. Comments and the other program's key survive, while the blank line at the end
    // goes.
    EXPECT_EQ(readBytes(file()), "Windows Registry Editor Version 5.00\n"
                                 "\n"
                                 "; Quillet, set up by hand\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n"
                                 "\"tabspacewidth\"=dword:00000008\n"
                                 "; a font that shows tabs\n"
                                 "\"FontName\"=\"Courier New\"\n"
                                 "\"PrevFile1\"=\"/tmp/a\"\n"
                                 "\"ShowToolBar\"=dword:00000000\n"
                                 "\n"
                                 "[HKEY_CURRENT_USER\\Software\\Other]\n"
                                 "\"Kept\"=\"as \\\"it\\\" was\"\n");
}

// The same text in two encodings has to give the same values and the same rewritten file, which is
// always UTF-8.
INSTANTIATE_TEST_SUITE_P(
    , HandEditedFile,
    testing::Values(HandEditedCase{"Utf8WithBom", "\xEF\xBB\xBF" + kHandEdited.toUtf8()},
                    HandEditedCase{"Utf16AsRegeditSavesIt", asUtf16WithBom(kHandEdited)}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    // A whole file for DamagedFile, but only the one bad line for DamagedLine, which adds the
    // lines around it.
    QByteArray bytes;
};

// Keeps failure messages short. One of these cases is more than a mebibyte long.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// One byte more than the largest file that is read.
QByteArray oversizedFile() {
    // The open semicolon turns the filling into one long comment. The file is well formed apart
    // from its size, so only the limit can make it fail.
    const QByteArray start = kHeader + "\"Left\"=dword:00000001\n;";
    // The filling brings the length to exactly kMaxStoreFileSize, and the line feed adds the one
    // byte too many.
    return start + QByteArray(kMaxStoreFileSize - start.size(), 'x') + "\n";
}

class DamagedFile : public SettingsStoreTest, public testing::WithParamInterface<DamageCase> {};

// A file damaged as a whole gives no values at all, but the key can still be written. The new file
// then starts from nothing, and the damaged one is kept under the .bad name.
TEST_P(DamagedFile, ReadsFailAndAWriteKeepsItBeside) {
    const QByteArray damaged = GetParam().bytes;
    putFile(damaged);
    // An older copy is already there, so the test also shows that the newer damaged file takes its
    // place.
    writeBytes(file() + ".bad", "an older damaged file");
    {
        SettingsStore store(fs_, file());
        EXPECT_FALSE(store.open());
        EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Left")), "StoreError");
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("FontName")), "StoreError");
        // In a good file a missing string reads as empty. Here it fails, because what the file
        // held is not known.
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("Absent")), "StoreError");
        // Succeeds because nothing was written, so there is nothing to save and no reason to move
        // the damaged file.
        EXPECT_TRUE(store.close());
    }
    EXPECT_EQ(readBytes(file()), damaged) << "nothing written, nothing replaced";

    SettingsStore store(fs_, file());
    // Opening fails again, as shown above, so the result is not checked. Writing is allowed all
    // the same.
    store.open();
    store.writeInteger(QStringLiteral("Left"), 5);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBytes(file() + ".bad"), damaged);
    EXPECT_EQ(readBytes(file()), kHeader + "\"Left\"=dword:00000005\n");
}

// The single byte E9 is not valid UTF-8. The zero bytes need the explicit length of 17 (15
// characters and two zeros), since a plain C string would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    , DamagedFile,
    testing::Values(DamageCase{"NotUtf8", kHeader + "\"FontName\"=\"Caf\xE9\"\n"},
                    DamageCase{"ZeroBytes", kHeader + QByteArray("\"Left\"=dword:1\n\0\0", 17)},
                    DamageCase{"NoSignature",
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n"},
                    DamageCase{"LargerThanOneMebibyte", oversizedFile()}),
    [](const auto& info) { return std::string(info.param.name); });

// One line that cannot be read costs only its own value: the lines around it are read, and the
// damaged file is kept beside the new one when the key is written.
class DamagedLine : public SettingsStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedLine, CountsAsMissingAndTheOtherLinesAreRead) {
    // The bad line stands between two good ones, so reading has to recover after it as well as
    // before it.
    const QByteArray damaged =
        kHeader + "\"Top\"=dword:00000007\n" + GetParam().bytes + "\"FontName\"=\"Courier\"\n";
    putFile(damaged);
    {
        SettingsStore store(fs_, file());
        // Opening succeeds here, unlike for a file that is damaged as a whole.
        EXPECT_TRUE(store.open());
        EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Top")), "7");
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("FontName")), "\"Courier\"");
        EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Left")), "StoreError");
        EXPECT_TRUE(store.close());
    }
    EXPECT_EQ(readBytes(file()), damaged) << "nothing written, nothing replaced";

    SettingsStore store(fs_, file());
    store.open();
    store.writeInteger(QStringLiteral("Left"), 5);
    ASSERT_TRUE(store.close());
    // The file was readable, but rewriting it drops the bad line. The copy is what still holds it.
    EXPECT_EQ(readBytes(file() + ".bad"), damaged);
    // Left does not return to the place of the bad line. It is added after FontName like any new
    // value.
    EXPECT_EQ(readBytes(file()),
              kHeader +
                  "\"Top\"=dword:00000007\n\"FontName\"=\"Courier\"\n\"Left\"=dword:00000005\n");
}

// Most cases spoil the line for Left in a different way: \Q is no known escape, a dword has at
// most eight digits, zz is no hex byte. The last case has no name at all, and Left is then simply
// missing.
INSTANTIATE_TEST_SUITE_P(, DamagedLine,
                         testing::Values(DamageCase{"UnknownEscape", "\"Left\"=\"C:\\Quillet\"\n"},
                                         DamageCase{"UnterminatedString", "\"Left\"=\"Courier\n"},
                                         DamageCase{"NineDigitDword", "\"Left\"=dword:000000001\n"},
                                         DamageCase{"BadHexByte", "\"Left\"=hex:01,zz\n"},
                                         DamageCase{"NoEqualsSign", "\"Left\" dword:00000001\n"},
                                         DamageCase{"NoType", "\"Left\"=4\n"},
                                         DamageCase{"Garbage", "garbage\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Left stands before the first key header and so belongs to no key. It reads as missing, yet the
// file still counts as good and Top is found.
TEST_F(SettingsStoreTest, ValueOutsideAnyKeyIsLeftOutAndOlderSignatureIsRead) {
    putFile("REGEDIT4\n\"Left\"=dword:1\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n"
            "\"Top\"=dword:00000002\n");
    SettingsStore store(fs_, file());
    EXPECT_TRUE(store.open());
    EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Top")), "2");
    EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Left")), "StoreError");
}

// A later run that stores the same values finds the file as the first write left it and does
// not write it again (here every write would fail).
class RewrittenFile : public SettingsStoreTest,
                      public testing::WithParamInterface<HandEditedCase> {};

// The first run may rewrite the file in the store's form. From then on the form has to be stable,
// or each run would change the file again.
TEST_P(RewrittenFile, IsLeftAloneByARunThatChangesNothing) {
    putFile(GetParam().bytes);
    {
        SettingsStore store(fs_, file());
        ASSERT_TRUE(store.open());
        store.writeInteger(QStringLiteral("Left"), 5);
        ASSERT_TRUE(store.close());
    }
    const QByteArray written = readBytes(file());
    FaultyFileSystem fs;
    // Any attempt to write now fails at its first step, so a successful close proves that no write
    // was tried.
    fs.failWrites(WriteFault::CreateTemporary);
    SettingsStore store(fs, file());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Left")), "5");
    // The value is written again, but equal to the stored one, which has to count as no change.
    store.writeInteger(QStringLiteral("Left"), 5);
    EXPECT_TRUE(store.close()) << "it tried to write the file again";
    EXPECT_EQ(readBytes(file()), written);
}

// Each input could come out differently on a second pass: doubled carriage returns might turn into
// extra blank lines, and the backslash at the very end might join the key added after it to its
// own line.
INSTANTIATE_TEST_SUITE_P(
    , RewrittenFile,
    testing::Values(
        HandEditedCase{"CrCrLfLineEnds",
                       "Windows Registry Editor Version 5.00\r\r\n\r\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Other]\r\r\n\"Kept\"=\"x\"\r\r\n\r\r\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\r\r\n"
                       "\"Left\"=dword:00000001\r\r\n"},
        HandEditedCase{"OtherKeyEndingInABackslash",
                       "Windows Registry Editor Version 5.00\n"
                       "[HKEY_CURRENT_USER\\Software\\Other]\n\"Kept\"=\\\\"},
        HandEditedCase{"HandEditedUtf16", asUtf16WithBom(kHandEdited)}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy comes first and the new file second. If the damaged content cannot be kept, close fails
// and the original stays in place.
TEST_F(SettingsStoreTest, DamagedFileStaysWhenItsCopyCannotBeWritten) {
    const QByteArray damaged = kHeader + "garbage\n";
    putFile(damaged);
    FaultyFileSystem fs;
    // Only the rename to the .bad name fails, so the failure comes from the copy and not from
    // writing the settings file.
    fs.failWrites(WriteFault::Rename, QStringLiteral(".bad"));
    SettingsStore store(fs, file());
    store.open();
    store.writeInteger(QStringLiteral("Left"), 5);

    EXPECT_FALSE(store.close());
    EXPECT_EQ(readBytes(file()), damaged);
    // Neither a half-made copy nor a temporary file may stay behind.
    EXPECT_EQ(entries(QFileInfo(file()).absolutePath()), QStringList{"Quillet.reg"});
}

struct UnopenableCase {
    const char* name;
    // Called with the test's temporary folder before the store is created.
    std::function<void(const QString& root)> block; // puts something in the store's way
};

class UnopenableKey : public SettingsStoreTest,
                      public testing::WithParamInterface<UnopenableCase> {};

// Here even writing is refused, unlike for a damaged file, whose key also fails to open but takes
// new values.
TEST_P(UnopenableKey, FailsEveryOperationAndWritesNothing) {
    GetParam().block(at(QString()));
    // Taken after the obstacle is in place, so that it counts as part of the expected state.
    const QStringList before = allEntries(at(QString()));
    {
        SettingsStore store(fs_, file());
        EXPECT_FALSE(store.open());
        EXPECT_EQ(readAs(store, Read::Bool, QStringLiteral("ShowToolBar")), "StoreError");
        EXPECT_EQ(readAs(store, Read::Integer, QStringLiteral("Left")), "StoreError");
        EXPECT_EQ(readAs(store, Read::String, QStringLiteral("PrevFile1")), "StoreError");
        // Each write throws at once, so a caller learns of the failure before close. This is what
        // lets a group of settings end at its first value.
        EXPECT_THROW(store.writeBool(QStringLiteral("ShowToolBar"), true), StoreError);
        EXPECT_THROW(store.writeInteger(QStringLiteral("Left"), 1), StoreError);
        EXPECT_THROW(store.writeString(QStringLiteral("FontName"), QStringLiteral("x")),
                     StoreError);
        store.close();
    }
    // Compares names only, over the whole tree, so a new folder or a temporary file anywhere in it
    // would show.
    EXPECT_EQ(allEntries(at(QString())), before);
}

INSTANTIATE_TEST_SUITE_P(
    , UnopenableKey,
    testing::Values(UnopenableCase{"PlainFileWhereTheFolderBelongs",
                                   [](const QString& root) {
                                       // The Vantorix folder would have to be made inside config,
                                       // which is impossible while config is a file.
                                       writeBytes(root + "/config", "a plain file");
                                   }},
                    UnopenableCase{"FolderWhereTheFileBelongs",
                                   [](const QString& root) {
                                       // The folder above exists this time, but the path of the
                                       // file itself is taken by a folder.
                                       makeFolder(root + "/config/Vantorix/Quillet.reg");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

class FailedWrite : public SettingsStoreTest, public testing::WithParamInterface<WriteFault> {};

// Each fault strikes a different step of the write. After any of them, the old bytes must be
// complete and no other file may lie beside them.
TEST_P(FailedWrite, LeavesThePreviousFileWhole) {
    const QByteArray previous = kHeader + "\"Left\"=dword:00000001\n";
    putFile(previous);
    FaultyFileSystem fs;
    fs.failWrites(GetParam());
    {
        SettingsStore store(fs, file());
        // The fault affects writing only, so the previous file still opens normally.
        ASSERT_TRUE(store.open());
        // The value has to differ from the stored 1. An equal one would cause no write, and the
        // fault would not be met.
        store.writeInteger(QStringLiteral("Left"), 2);
        EXPECT_FALSE(store.close());
    }
    EXPECT_EQ(readBytes(file()), previous);
    EXPECT_EQ(entries(QFileInfo(file()).absolutePath()), QStringList{"Quillet.reg"});
}

INSTANTIATE_TEST_SUITE_P(, FailedWrite,
                         testing::Values(WriteFault::CreateTemporary, WriteFault::DiskFull,
                                         WriteFault::Flush, WriteFault::Close, WriteFault::Rename),
                         [](const auto& info) {
                             // The parameter is a bare enum value without a name of its own, so
                             // the test names are given here.
                             switch (info.param) {
                             case WriteFault::CreateTemporary:
                                 return "CannotCreateTemporary";
                             case WriteFault::DiskFull:
                                 return "DiskFull";
                             case WriteFault::Flush:
                                 return "FlushFails";
                             case WriteFault::Close:
                                 return "CloseFails";
                             // Stands for Rename, the one fault in the list without its own case.
                             // A fault added to the list needs its own case above, since test
                             // names must not repeat.
                             default:
                                 return "RenameFails";
                             }
                         });
} // namespace
