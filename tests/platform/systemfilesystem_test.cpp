// The real file system: existence, directory search, whole-file reads, removing, renaming, time
// stamps and the current folder.
#include "filehelpers.h"
#include "support/unprivileged.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A folder with ordinary files, a hidden one, a folder that looks like a file, and links.
class FileFolder : public testing::Test {
  protected:
    // The sizes tell the files apart in the search tests: a.txt has 3 bytes, b.TXT 5, long.txt.bak
    // 7, [x].txt 2 and x.txt 1. Changing a content here means changing the tables below too. x.txt
    // stands beside [x].txt so that brackets read as a character class would find the wrong file.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        writeBytes(at("a.txt"), "abc");
        writeBytes(at("b.TXT"), "bbbbb");
        writeBytes(at("c.log"), "");
        writeBytes(at("long.txt.bak"), "1234567");
        writeBytes(at(".hidden.txt"), "h");
        writeBytes(at("[x].txt"), "xx");
        writeBytes(at("x.txt"), "x");
        makeFolder(at("sub.txt"));
        writeBytes(at("sub.txt/inner.txt"), "inner");
        // The target is relative and is resolved from the link's own folder, so it reaches the
        // a.txt beside it.
        makeLink(QStringLiteral("a.txt"), at("link.txt"));
        makeLink(QStringLiteral("missing"), at("dangling.txt"));
    }

    QString at(const QString& relative) const { return temp_.filePath(relative); }
    QString folder() const { return temp_.path(); }

  private:
    QTemporaryDir temp_;
};

struct ExistsCase {
    const char* name;
    const char* path; // relative to the folder; "" is the empty name
    // The expected answer. Links are followed, so a link counts by what it leads to, and a
    // dangling one does not exist.
    bool exists;
};

class FileExists : public FileFolder, public testing::WithParamInterface<ExistsCase> {};

TEST_P(FileExists, HoldsForRegularFilesOnly) {
    // An empty path must stay an empty name; passed through at() it would name the temporary
    // folder instead.
    const QString path = *GetParam().path ? at(QString::fromUtf8(GetParam().path)) : QString();
    EXPECT_EQ(systemFileSystem().fileExists(path), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileExists,
                         testing::Values(ExistsCase{"RegularFile", "a.txt", true},
                                         ExistsCase{"EmptyFile", "c.log", true},
                                         ExistsCase{"HiddenFile", ".hidden.txt", true},
                                         ExistsCase{"LinkToFile", "link.txt", true},
                                         ExistsCase{"DanglingLink", "dangling.txt", false},
                                         ExistsCase{"Folder", "sub.txt", false},
                                         ExistsCase{"Missing", "nothing.txt", false},
                                         ExistsCase{"OtherLetterCase", "A.TXT", false},
                                         ExistsCase{"EmptyName", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FindCase {
    const char* name;
    const char* pattern;
    bool inFolder; // the pattern is prefixed with the folder; else searched in the current one
    // Expected names, without any folder part, and their sizes. A link is listed with its target's
    // size: link.txt gives 3, the bytes of a.txt, not 5, the length of the link's text.
    std::map<QString, qint64> found;
};

class FindFiles : public FileFolder, public testing::WithParamInterface<FindCase> {};

TEST_P(FindFiles, MatchesOrdinaryFilesWithTheirSizes) {
    const FindCase& row = GetParam();
    // The current folder belongs to the whole process, so it is remembered here and restored right
    // after the search, before any check.
    const QString here = QDir::currentPath();
    QString pattern = QString::fromUtf8(row.pattern);
    if (row.inFolder) {
        pattern = folder() + u'/' + pattern;
    } else {
        ASSERT_TRUE(QDir::setCurrent(folder()));
    }
    const std::vector<DirEntry> matches = systemFileSystem().findFiles(pattern);
    QDir::setCurrent(here);

    std::map<QString, qint64> found;
    // A map would silently swallow a name reported twice, so each insertion must be a new one. The
    // order of the matches is not tested, since the map sorts them.
    for (const DirEntry& entry : matches)
        EXPECT_TRUE(found.emplace(entry.name, entry.size).second)
            << "twice: " << qPrintable(entry.name);
    EXPECT_EQ(found, row.found);
}

// Taking *.txt as the example: b.TXT drops out by letter case, long.txt.bak by its ending,
// .hidden.txt as hidden, sub.txt as a folder and dangling.txt for want of a target, which leaves
// four names. Hidden files and folders stay out even when the pattern is their plain name, and a
// missing folder gives an empty result, not an error.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FindFiles,
    testing::Values(FindCase{"StarAndExtension",
                             "*.txt",
                             true,
                             {{"a.txt", 3}, {"link.txt", 3}, {"x.txt", 1}, {"[x].txt", 2}}},
                    FindCase{"LetterCaseCounts", "*.TXT", true, {{"b.TXT", 5}}},
                    FindCase{
                        "QuestionMarkIsOneCharacter", "?.txt", true, {{"a.txt", 3}, {"x.txt", 1}}},
                    FindCase{"StarAlone",
                             "*",
                             true,
                             {{"a.txt", 3},
                              {"b.TXT", 5},
                              {"c.log", 0},
                              {"long.txt.bak", 7},
                              {"link.txt", 3},
                              {"x.txt", 1},
                              {"[x].txt", 2}}},
                    FindCase{"StarInTheMiddle", "l*.bak", true, {{"long.txt.bak", 7}}},
                    FindCase{"BracketsAreLiteral", "[x].*", true, {{"[x].txt", 2}}},
                    FindCase{"HiddenNeverMatch", ".*", true, {}},
                    FindCase{"NoMatch", "*.pas", true, {}},
                    FindCase{"PlainName", "b.TXT", true, {{"b.TXT", 5}}},
                    FindCase{"PlainNameOfLink", "link.txt", true, {{"link.txt", 3}}},
                    FindCase{"PlainHiddenName", ".hidden.txt", true, {}},
                    FindCase{"PlainFolderName", "sub.txt", true, {}},
                    FindCase{"PlainMissingName", "none.txt", true, {}},
                    FindCase{"WildcardInSubfolder", "sub.txt/*", true, {{"inner.txt", 5}}},
                    FindCase{"MissingFolder", "nowhere/*", true, {}},
                    FindCase{"CurrentFolder", "*.log", false, {{"c.log", 0}}},
                    FindCase{"PlainNameInCurrentFolder", "a.txt", false, {{"a.txt", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadFailureCase {
    const char* name;
    const char* path; // relative to the folder
    // Root may read a file whatever its mode bits say, so a permission refusal shows only under
    // another user.
    bool asUnprivilegedUser;
    const char* reason; // what the message says after the file's name
};

class ReadFileFailure : public FileFolder, public testing::WithParamInterface<ReadFailureCase> {};

// All the obstacles are set up for every case, and the parameter picks the one that is read. The
// message must hold the full path as given, for example the path of pipe followed by "Not a
// regular file".
TEST_P(ReadFileFailure, SaysCannotOpenAndWhy) {
    if (GetParam().asUnprivilegedUser)
        RUN_AS_UNPRIVILEGED_USER();
    writeBytes(at("locked.txt"), "secret");
    // Write permission only, so that even the owner is refused when reading.
    ASSERT_EQ(::chmod(QFile::encodeName(at("locked.txt")).constData(), 0200), 0);
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here;
    // a readFile that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("pipe")).constData(), 0666), 0);

    const QString path = at(QString::fromUtf8(GetParam().path));
    try {
        systemFileSystem().readFile(path);
        // Reached only when readFile returns without throwing.
        ADD_FAILURE() << "read " << qPrintable(path);
    } catch (const CommandError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Cannot open file %1: %2").arg(path, GetParam().reason));
    }
}

// On Linux a folder can be opened for reading and only the read itself fails, so the Folder case
// also covers an error that comes after a successful open.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReadFileFailure,
    testing::Values(ReadFailureCase{"Missing", "none.txt", false, "No such file or directory"},
                    ReadFailureCase{"Folder", "sub.txt", false, "Is a directory"},
                    ReadFailureCase{"DanglingLink", "dangling.txt", false,
                                    "No such file or directory"},
                    ReadFailureCase{"Pipe", "pipe", false, "Not a regular file"},
                    ReadFailureCase{"NoReadPermission", "locked.txt", true, "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFolder, OrdinaryFileSizeTakesTheNameLiterally) {
    // A file really named with a star. Its 7 bytes match no other .txt file here, so a result of 7
    // proves that the name was not expanded.
    writeBytes(at("*.txt"), "starred");
    const FileSystem& fs = systemFileSystem();
    EXPECT_EQ(fs.ordinaryFileSize(at("b.TXT")), std::optional<qint64>(5));
    EXPECT_EQ(fs.ordinaryFileSize(at("*.txt")), std::optional<qint64>(7)) << "no wildcard here";
    EXPECT_EQ(fs.ordinaryFileSize(at("link.txt")), std::optional<qint64>(3));
    // fileExists accepts this same hidden file; here it counts as not ordinary and has no size,
    // just like a folder or a missing name.
    EXPECT_EQ(fs.ordinaryFileSize(at(".hidden.txt")), std::nullopt);
    EXPECT_EQ(fs.ordinaryFileSize(at("sub.txt")), std::nullopt);
    EXPECT_EQ(fs.ordinaryFileSize(at("nothing.txt")), std::nullopt);
}

TEST_F(FileFolder, ReadFileGivesEveryByte) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end: 10 + 9 bytes for the two lines, 1 for the zero, 12 for the words after it and 2 for the
    // last bytes make 34.
    QByteArray bytes("line one\r\nline two\n\0after a zero\xff\xfe", 34);
    bytes += QByteArray(200000, 'z'); // more than one read's worth
    writeBytes(at("binary.bin"), bytes);
    EXPECT_EQ(systemFileSystem().readFile(at("binary.bin")), bytes);
    EXPECT_EQ(systemFileSystem().readFile(at("link.txt")), QByteArray("abc"));
    // An empty file is a successful read of no bytes, not an error.
    EXPECT_EQ(systemFileSystem().readFile(at("c.log")), QByteArray());
}

TEST_F(FileFolder, RemoveFileDeletesFilesButNotFolders) {
    EXPECT_TRUE(systemFileSystem().removeFile(at("a.txt")));
    EXPECT_FALSE(QFile::exists(at("a.txt")));
    // The file is already gone, so a second removal reports failure.
    EXPECT_FALSE(systemFileSystem().removeFile(at("a.txt")));
    EXPECT_FALSE(systemFileSystem().removeFile(at("sub.txt")));
    EXPECT_TRUE(QFileInfo(at("sub.txt")).isDir());
    EXPECT_FALSE(systemFileSystem().removeFile(QString()));
}

// An existing target is replaced, which QFile::rename would refuse to do. A rename whose source is
// missing fails and leaves the target's content alone.
TEST_F(FileFolder, RenameFileReplacesTheTarget) {
    EXPECT_TRUE(systemFileSystem().renameFile(at("b.TXT"), at("a.txt")));
    EXPECT_FALSE(QFile::exists(at("b.TXT")));
    EXPECT_EQ(readBytes(at("a.txt")), QByteArray("bbbbb"));
    EXPECT_FALSE(systemFileSystem().renameFile(at("none.txt"), at("x.txt")));
    EXPECT_EQ(readBytes(at("x.txt")), QByteArray("x"));
}

TEST_F(FileFolder, ModificationTimeCanBeSetAndReadBack) {
    // The milliseconds are there to catch a time stamp cut to whole seconds.
    const QDateTime when =
        QDateTime::fromString(QStringLiteral("2001-02-03T04:05:06.789Z"), Qt::ISODateWithMs);
    ASSERT_TRUE(when.isValid());
    EXPECT_TRUE(systemFileSystem().setModificationTime(at("a.txt"), when));
    EXPECT_EQ(systemFileSystem().modificationTime(at("a.txt")), when);
    // Read back through Qt as well, so that matching mistakes in setting and reading cannot cancel
    // out.
    EXPECT_EQ(QFileInfo(at("a.txt")).lastModified(), when);

    // A time before 1970 with a fraction: -1500 ms is -2 s plus 500,000,000 ns, since the
    // nanoseconds of a file time cannot be negative. Division rounding toward zero would give -1 s
    // and a negative rest.
    const QDateTime beforeEpoch = QDateTime::fromMSecsSinceEpoch(-1500);
    EXPECT_TRUE(systemFileSystem().setModificationTime(at("x.txt"), beforeEpoch));
    EXPECT_EQ(systemFileSystem().modificationTime(at("x.txt")), beforeEpoch);

    EXPECT_EQ(systemFileSystem().modificationTime(at("none.txt")), std::nullopt);
    EXPECT_FALSE(systemFileSystem().setModificationTime(at("none.txt"), when));
}

TEST_F(FileFolder, CurrentDirFollowsTheProcess) {
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(at("sub.txt")));
    const QString seen = systemFileSystem().currentDir();
    QDir::setCurrent(here);
    // Both sides are made canonical because the temporary folder may be reached through a link,
    // while the system reports the current folder with links resolved.
    EXPECT_EQ(QFileInfo(seen).canonicalFilePath(), QFileInfo(at("sub.txt")).canonicalFilePath());
    EXPECT_EQ(systemFileSystem().currentDir(), here);
}
} // namespace
