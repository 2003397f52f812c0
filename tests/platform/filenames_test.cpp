// File-name splitting, upper-casing, joining and the same-file rule.
#include "filehelpers.h"

#include "platform/filenames.h"
#include "platform/filesystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// One path and the four parts expected of it, all read as UTF-8. The name becomes part of the
// test's name, so it has to be unique in its table and made of letters and digits only.
struct SplitCase {
    const char* name;
    const char* input;
    const char* fileName;
    const char* filePath;
    const char* fileDir;
    const char* fileExt;
};

class SplitFileName : public testing::TestWithParam<SplitCase> {};

// Each input goes through all four functions, which ties their rules together: in every row
// filePath followed by fileName gives the input back.
TEST_P(SplitFileName, GivesItsParts) {
    const SplitCase& row = GetParam();
    const QString input = QString::fromUtf8(row.input);
    EXPECT_EQ(extractFileName(input), QString::fromUtf8(row.fileName));
    EXPECT_EQ(extractFilePath(input), QString::fromUtf8(row.filePath));
    // The folder is filePath without its last slash, except where that slash is the root or
    // follows another one: "/home/ann/" gives "/home/ann", while "/" and "a//" stay whole.
    EXPECT_EQ(extractFileDir(input), QString::fromUtf8(row.fileDir));
    // The extension runs from the last dot of the file name and includes it, so ".bashrc" is all
    // extension and "name." gives ".". A dot in a folder, as in "/src.d/makefile", does not count.
    EXPECT_EQ(extractFileExt(input), QString::fromUtf8(row.fileExt));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitFileName,
    testing::Values(SplitCase{"FullName", "/home/ann/notes.txt", "notes.txt", "/home/ann/",
                              "/home/ann", ".txt"},
                    SplitCase{"BareName", "notes.txt", "notes.txt", "", "", ".txt"},
                    SplitCase{"InRoot", "/notes.txt", "notes.txt", "/", "/", ".txt"},
                    SplitCase{"RootItself", "/", "", "/", "/", ""},
                    SplitCase{"FolderWithSlash", "/home/ann/", "", "/home/ann/", "/home/ann", ""},
                    SplitCase{"RelativeFolder", "src/main.c", "main.c", "src/", "src", ".c"},
                    SplitCase{"DoubledSlashStays", "a//b", "b", "a//", "a//", ""},
                    SplitCase{"SeveralDots", "a.b.c", "a.b.c", "", "", ".c"},
                    SplitCase{"DotInFolderOnly", "/src.d/makefile", "makefile", "/src.d/", "/src.d",
                              ""},
                    SplitCase{"HiddenName", "/home/ann/.bashrc", ".bashrc", "/home/ann/",
                              "/home/ann", ".bashrc"},
                    SplitCase{"TrailingDot", "name.", "name.", "", "", "."},
                    SplitCase{"SwapFile", "/d/x.txt.~QZ", "x.txt.~QZ", "/d/", "/d", ".~QZ"},
                    SplitCase{"Empty", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* input;
    const char* expected;
};

class UpperCaseAscii : public testing::TestWithParam<TextCase> {};

// Unicode upper-casing would turn the sharp s into "SS" and make the text longer; here such
// letters have to come through unchanged, so the length stays the same.
TEST_P(UpperCaseAscii, RaisesOnlyAsciiLetters) {
    EXPECT_EQ(upperCaseAscii(QString::fromUtf8(GetParam().input)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, UpperCaseAscii,
                         testing::Values(TextCase{"Lower", "notes.rtf", "NOTES.RTF"},
                                         TextCase{"Mixed", "Notes.Rtf 12", "NOTES.RTF 12"},
                                         TextCase{"AlreadyUpper", "README", "README"},
                                         TextCase{"AccentsStay", "caf\u00e9.txt", "CAF\u00e9.TXT"},
                                         TextCase{"SharpSStays", "stra\u00dfe", "STRA\u00dfE"},
                                         TextCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Serves two suites with the same arguments, a folder and a name; only the function called and the
// expected result differ.
struct JoinCase {
    const char* name;
    const char* dir;
    const char* file;
    const char* expected;
};

class JoinFileName : public testing::TestWithParam<JoinCase> {};

// An empty folder must add no slash, or "a.txt" would turn into "/a.txt" in the root; the root
// already ends in one and gets no second.
TEST_P(JoinFileName, PutsOneSeparatorBetween) {
    EXPECT_EQ(joinFileName(QString::fromUtf8(GetParam().dir), QString::fromUtf8(GetParam().file)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Names, JoinFileName,
                         testing::Values(JoinCase{"NoFolder", "", "a.txt", "a.txt"},
                                         JoinCase{"Root", "/", "a.txt", "/a.txt"},
                                         JoinCase{"Folder", "/home/ann", "a.txt",
                                                  "/home/ann/a.txt"},
                                         JoinCase{"RelativeFolder", "src", "a.c", "src/a.c"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own, because every test of a fixture runs with every table instantiated for it,
// and the joining rows expect other results.
class AbsoluteFileName : public testing::TestWithParam<JoinCase> {};

// "." steps and doubled slashes go, but ".." stays: when the folder before it is a symbolic link,
// striking both out of the text could name another file. An empty name stays empty instead of
// becoming the folder.
TEST_P(AbsoluteFileName, AnchorsRelativeNamesInTheFolder) {
    EXPECT_EQ(
        absoluteFileName(QString::fromUtf8(GetParam().dir), QString::fromUtf8(GetParam().file)),
        QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, AbsoluteFileName,
    testing::Values(JoinCase{"Bare", "/home/ann", "a.txt", "/home/ann/a.txt"},
                    JoinCase{"InSubfolder", "/home/ann", "src/a.c", "/home/ann/src/a.c"},
                    JoinCase{"DotSteps", "/home/ann/", "./src/./a.c", "/home/ann/src/a.c"},
                    JoinCase{"ParentKept", "/home/ann", "../bob/a.c", "/home/ann/../bob/a.c"},
                    JoinCase{"AlreadyAbsolute", "/home/ann", "/etc//hosts", "/etc/hosts"},
                    JoinCase{"FromRoot", "/", "a.txt", "/a.txt"},
                    JoinCase{"Empty", "/home/ann", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Names from the command line: valid UTF-8 is taken, anything else is refused and shown with
// its odd bytes escaped.
TEST(RawFileNames, OnlyValidUtf8IsTakenAndTheRestShowsEscaped) {
    EXPECT_EQ(decodedFileName("caf\xC3\xA9.txt"), QStringLiteral("caf\u00E9.txt"));
    // E9 alone is the Latin-1 letter; in UTF-8 it opens a three-byte sequence, which the dot after
    // it cannot continue.
    EXPECT_FALSE(decodedFileName("caf\xE9.txt"));
    // An overlong form of the zero character: it has the shape of a two-byte sequence, yet UTF-8
    // forbids it.
    EXPECT_FALSE(decodedFileName("\xC0\x80"));
    // Only the bytes that do not decode are escaped; the valid C3 A9 between them still shows as
    // its letter.
    EXPECT_EQ(printableFileName("caf\xE9 \xC3\xA9\xFF.txt"),
              QStringLiteral("caf\\xE9 \u00E9\\xFF.txt"));
    // A three-byte sequence cut short at the end of the name: both bytes must show, each escaped
    // on its own.
    EXPECT_EQ(printableFileName("\xE2\x82"), QStringLiteral("\\xE2\\x82"));
}

// The suffix follows the extension and does not replace it, so a.c and a.h in one folder get
// different companions.
TEST(CompanionFileNames, AppendTheirSuffixToTheWholeName) {
    EXPECT_EQ(swapFileName(QStringLiteral("readme")), QStringLiteral("readme.~QZ"));
    EXPECT_EQ(swapFileName(QStringLiteral("/src/a.b.c")), QStringLiteral("/src/a.b.c.~QZ"));
    EXPECT_EQ(backupFileName(QStringLiteral("/src/main.c")), QStringLiteral("/src/main.c.BAK"));
    EXPECT_EQ(backupFileName(QStringLiteral("Makefile")), QStringLiteral("Makefile.BAK"));
}

struct SameFileCase {
    const char* name;
    const char* a; // relative to the test folder; "" is the empty name
    const char* b;
    bool same;
};

// Holds file.txt, other.txt, a symbolic and a hard link to file.txt, and a folder sub/.
class SameFile : public testing::TestWithParam<SameFileCase> {
  protected:
    // Both files hold the same bytes, so a comparison by content would fail the
    // DifferentFilesSameContent row. A fatal failure in here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        writeBytes(at("file.txt"), "one");
        writeBytes(at("other.txt"), "one");
        makeFolder(at("sub"));
        // The target is a bare name, which the system looks up in the folder that holds the link.
        makeLink(QStringLiteral("file.txt"), at("link.txt"));
        // A hard link has no target to follow; only the device and inode numbers show that the two
        // names are one file. file.txt has to exist by now.
        ASSERT_EQ(::link(QFile::encodeName(at("file.txt")).constData(),
                         QFile::encodeName(at("hard.txt")).constData()),
                  0);
    }

    // The empty name is passed on as empty, since joined to the folder it would denote the folder
    // itself. Other names are joined as written, so "sub/../file.txt" reaches sameFile with its
    // steps still in it.
    QString at(const char* relative) const {
        return *relative ? temp_.filePath(QString::fromUtf8(relative)) : QString();
    }

  private:
    // GoogleTest builds a new fixture for each row, so each gets a fresh folder, removed along
    // with the fixture.
    QTemporaryDir temp_;
};

TEST_P(SameFile, ComparesWhatTheNamesDenote) {
    const SameFileCase& row = GetParam();
    EXPECT_EQ(sameFile(systemFileSystem(), at(row.a), at(row.b)), row.same);
    // Asked again with the names swapped, since the answer must not depend on which one comes
    // first.
    EXPECT_EQ(sameFile(systemFileSystem(), at(row.b), at(row.a)), row.same);
}

// Names without a regular file behind them, whether missing, empty or a folder, count as the same
// as each other and as different from an existing file. The FILE.TXT row needs a file system that
// tells letter case apart.
INSTANTIATE_TEST_SUITE_P(
    Names, SameFile,
    testing::Values(SameFileCase{"SamePath", "file.txt", "file.txt", true},
                    SameFileCase{"DotSlashSpelling", "file.txt", "./file.txt", true},
                    SameFileCase{"DotDotSpelling", "file.txt", "sub/../file.txt", true},
                    SameFileCase{"SymbolicLink", "file.txt", "link.txt", true},
                    SameFileCase{"HardLink", "file.txt", "hard.txt", true},
                    SameFileCase{"DifferentFilesSameContent", "file.txt", "other.txt", false},
                    SameFileCase{"OtherLetterCaseIsAnotherName", "file.txt", "FILE.TXT", false},
                    SameFileCase{"TwoMissingNames", "missing1.txt", "missing2.txt", true},
                    SameFileCase{"MissingAndExisting", "missing.txt", "file.txt", false},
                    SameFileCase{"EmptyAndMissing", "", "missing.txt", true},
                    SameFileCase{"EmptyAndExisting", "", "file.txt", false},
                    SameFileCase{"FolderCountsAsMissing", "sub", "missing.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
