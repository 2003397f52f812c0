// Writing a user's file: refusals and faults leave the old file as it was, links and permission
// bits survive, and a kill at any moment leaves the old or the new content whole.
#include "filehelpers.h"
#include "unprivileged.h"

#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/safewrite.h"
#include "support/faultyfilesystem.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QByteArray oldBytes = QByteArray("old line\r\n\0kept", 15).repeated(1000);
const QByteArray newBytes = QByteArray("new line\n").repeated(20000);

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

// The message of the CommandError that writing throws; empty when it succeeds.
QString writeError(FileSystem& fs, const QString& path, const QByteArray& bytes) {
    try {
        fs.writeFile(path, bytes);
    } catch (const CommandError& error) {
        return error.message();
    }
    return {};
}

// A fresh folder holding notes.txt with oldBytes.
class NotesFolder : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        makeFolder(folder());
        writeBytes(notes(), oldBytes);
    }
    void TearDown() override { setMode(folder(), 0755); } // so that the folder can be removed

    QString folder() const { return temp_.filePath(QStringLiteral("folder")); }
    QString notes() const { return folder() + QStringLiteral("/notes.txt"); }
    QString at(const QString& relative) const { return temp_.filePath(relative); }

  private:
    QTemporaryDir temp_;
};

struct FaultCase {
    const char* name;
    bool asUnprivilegedUser;
    WriteFault fault;
    mode_t folderMode;
    mode_t fileMode;
};

class SafeWriteFault : public NotesFolder, public testing::WithParamInterface<FaultCase> {};

TEST_P(SafeWriteFault, LeavesTheOldFileAndNoTemporary) {
    const FaultCase& row = GetParam();
    if (row.asUnprivilegedUser)
        RUN_AS_UNPRIVILEGED_USER();
    setMode(notes(), row.fileMode);
    setMode(folder(), row.folderMode);
    FaultyFileSystem fs;
    fs.failWrites(row.fault);

    EXPECT_EQ(writeError(fs, notes(), newBytes), QStringLiteral("Cannot create file ") + notes());
    EXPECT_EQ(readBytes(notes()), oldBytes);
    EXPECT_EQ(modeBits(notes()), row.fileMode);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SafeWriteFault,
    testing::Values(FaultCase{"ReadOnlyFolder", true, WriteFault::None, 0555, 0644},
                    FaultCase{"ReadOnlyFile", true, WriteFault::None, 0755, 0444},
                    FaultCase{"NoTemporaryFile", false, WriteFault::CreateTemporary, 0755, 0644},
                    FaultCase{"DiskFull", false, WriteFault::DiskFull, 0755, 0644},
                    FaultCase{"FlushFails", false, WriteFault::Flush, 0755, 0644},
                    FaultCase{"ModeCannotBeSet", false, WriteFault::SetMode, 0755, 0644},
                    FaultCase{"CloseReportsError", false, WriteFault::Close, 0755, 0644},
                    FaultCase{"RenameFails", false, WriteFault::Rename, 0755, 0644}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotesFolder, FaultOnlyHitsNamesWithTheChosenEnding) {
    FaultyFileSystem fs;
    fs.failWrites(WriteFault::DiskFull, QStringLiteral(".~QZ"));
    EXPECT_EQ(writeError(fs, swapFileName(notes()), newBytes),
              QStringLiteral("Cannot create file ") + swapFileName(notes()));
    EXPECT_EQ(writeError(fs, notes(), newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    fs.clearFaults();
    EXPECT_EQ(writeError(fs, swapFileName(notes()), newBytes), QString());
}

TEST_F(NotesFolder, InterruptedAndShortWritesStillWriteEverything) {
    FaultyFileSystem fs;
    fs.failWrites(WriteFault::Interruptions);
    EXPECT_EQ(writeError(fs, notes(), newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

struct ContentCase {
    const char* name;
    QByteArray bytes;
    bool fileExists;
};

class SafeWriteContent : public NotesFolder, public testing::WithParamInterface<ContentCase> {};

TEST_P(SafeWriteContent, LandsByteForByteWithNothingBeside) {
    const ContentCase& row = GetParam();
    if (!row.fileExists) {
        ASSERT_TRUE(QFile::remove(notes()));
    }
    EXPECT_EQ(writeError(systemFileSystem(), notes(), row.bytes), QString());
    EXPECT_EQ(readBytes(notes()), row.bytes);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

INSTANTIATE_TEST_SUITE_P(Contents, SafeWriteContent,
                         testing::Values(ContentCase{"ReplacedByText", newBytes, true},
                                         ContentCase{"ReplacedByNothing", QByteArray(), true},
                                         ContentCase{"ReplacedByEveryByteValue",
                                                     [] {
                                                         QByteArray all(256, '\0');
                                                         for (int i = 0; i < 256; ++i)
                                                             all[i] = char(i);
                                                         return all.repeated(4000);
                                                     }(),
                                                     true},
                                         ContentCase{"NewFile", newBytes, false},
                                         ContentCase{"NewEmptyFile", QByteArray(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotesFolder, RelativeNameIsWrittenInTheCurrentFolder) {
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const QString error = writeError(systemFileSystem(), QStringLiteral("notes.txt"), newBytes);
    QDir::setCurrent(here);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

struct ModeCase {
    const char* name;
    mode_t mode;
};

class SafeWriteMode : public NotesFolder, public testing::WithParamInterface<ModeCase> {};

TEST_P(SafeWriteMode, KeepsThePermissionBits) {
    setMode(notes(), GetParam().mode);
    EXPECT_EQ(writeError(systemFileSystem(), notes(), newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    EXPECT_EQ(modeBits(notes()), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, SafeWriteMode,
                         testing::Values(ModeCase{"GroupReadable0640", 0640},
                                         ModeCase{"Private0600", 0600},
                                         ModeCase{"Executable0755", 0755},
                                         ModeCase{"OthersOnly0606", 0606},
                                         ModeCase{"WorldWritable0666", 0666}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotesFolder, NewFileTakesTheUmask) {
    const mode_t saved = ::umask(027);
    const QString error =
        writeError(systemFileSystem(), at(QStringLiteral("folder/new.txt")), newBytes);
    ::umask(saved);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(modeBits(at(QStringLiteral("folder/new.txt"))), mode_t(0640));
}

TEST_F(NotesFolder, OwnerAndGroupAreKept) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand the file to another owner beforehand";
    ASSERT_EQ(::chown(QFile::encodeName(notes()).constData(), 65534, 65534), 0);
    EXPECT_EQ(writeError(systemFileSystem(), notes(), newBytes), QString());
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(notes()).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, uid_t(65534));
    EXPECT_EQ(status.st_gid, gid_t(65534));
}

// Replacing by rename gives the name a new file: a second hard link keeps the old content. We
// accept that so that no reader ever sees a half-written file.
TEST_F(NotesFolder, HardLinkIsBrokenAndKeepsTheOldContent) {
    const QString other = at(QStringLiteral("folder/other-name.txt"));
    ASSERT_EQ(::link(QFile::encodeName(notes()).constData(), QFile::encodeName(other).constData()),
              0);
    EXPECT_EQ(writeError(systemFileSystem(), notes(), newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    EXPECT_EQ(readBytes(other), oldBytes);
    EXPECT_FALSE(sameFile(systemFileSystem(), notes(), other));
}

struct LinkCase {
    const char* name;
    // The links to create, as (link, what it points at), relative to the test's root.
    std::vector<std::pair<const char*, const char*>> links;
    const char* written;  // the name given to writeFile
    const char* realFile; // where the bytes must land
};

class SafeWriteLink : public NotesFolder, public testing::WithParamInterface<LinkCase> {};

TEST_P(SafeWriteLink, WritesThroughAndTheLinkStays) {
    const LinkCase& row = GetParam();
    makeFolder(at(QStringLiteral("elsewhere")));
    for (const auto& [link, target] : row.links)
        makeLink(QString::fromUtf8(target), at(QString::fromUtf8(link)));
    const QString written = at(QString::fromUtf8(row.written));
    const QString realFile = at(QString::fromUtf8(row.realFile));
    const QStringList folderBefore = entries(folder());

    EXPECT_EQ(writeError(systemFileSystem(), written, newBytes), QString());
    EXPECT_EQ(readBytes(realFile), newBytes);
    for (const auto& [link, target] : row.links) {
        const QFileInfo info(at(QString::fromUtf8(link)));
        EXPECT_TRUE(info.isSymLink()) << link;
    }
    QStringList expected = folderBefore;
    if (realFile.startsWith(folder() + u'/') && !expected.contains(extractFileName(realFile))) {
        expected << extractFileName(realFile);
        expected.sort();
    }
    EXPECT_EQ(entries(folder()), expected);
}

INSTANTIATE_TEST_SUITE_P(Links, SafeWriteLink,
                         testing::Values(LinkCase{"RelativeLink",
                                                  {{"folder/link.txt", "notes.txt"}},
                                                  "folder/link.txt",
                                                  "folder/notes.txt"},
                                         LinkCase{"ChainOfLinks",
                                                  {{"folder/second.txt", "notes.txt"},
                                                   {"folder/first.txt", "second.txt"}},
                                                  "folder/first.txt",
                                                  "folder/notes.txt"},
                                         LinkCase{"LinkIntoAnotherFolder",
                                                  {{"elsewhere/link.txt", "../folder/notes.txt"}},
                                                  "elsewhere/link.txt",
                                                  "folder/notes.txt"},
                                         LinkCase{"LinkThroughLinkedFolder",
                                                  {{"linked", "folder"}},
                                                  "linked/notes.txt",
                                                  "folder/notes.txt"},
                                         LinkCase{"DanglingLinkCreatesItsTarget",
                                                  {{"folder/link.txt", "fresh.txt"}},
                                                  "folder/link.txt",
                                                  "folder/fresh.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotesFolder, AbsoluteLinkIsWrittenThrough) {
    const QString link = at(QStringLiteral("elsewhere.txt"));
    makeLink(notes(), link);
    EXPECT_EQ(writeError(systemFileSystem(), link, newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

struct RefusedCase {
    const char* name;
    const char* written; // relative to the folder; "" is the empty name
};

// Besides notes.txt the folder holds a subfolder, a pipe, a link loop and a link into nowhere.
class SafeWriteRefused : public NotesFolder, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SafeWriteRefused, ChangesNothing) {
    makeFolder(folder() + QStringLiteral("/sub"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder() + QStringLiteral("/pipe")).constData(), 0666), 0);
    makeLink(QStringLiteral("loop-b"), folder() + QStringLiteral("/loop-a"));
    makeLink(QStringLiteral("loop-a"), folder() + QStringLiteral("/loop-b"));
    makeLink(QStringLiteral("no/such/folder/file.txt"), folder() + QStringLiteral("/nowhere"));
    const QStringList before = entries(folder());
    const QString written =
        *GetParam().written ? folder() + u'/' + QString::fromUtf8(GetParam().written) : QString();

    EXPECT_EQ(writeError(systemFileSystem(), written, newBytes),
              QStringLiteral("Cannot create file ") + written);
    EXPECT_EQ(entries(folder()), before);
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/sub")).isDir());
    EXPECT_EQ(readBytes(notes()), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SafeWriteRefused,
    testing::Values(RefusedCase{"Folder", "sub"}, RefusedCase{"FolderWithSlash", "sub/"},
                    RefusedCase{"Pipe", "pipe"}, RefusedCase{"LinkLoop", "loop-a"},
                    RefusedCase{"LinkIntoMissingFolder", "nowhere"},
                    RefusedCase{"MissingFolder", "gone/notes.txt"},
                    RefusedCase{"FileAsFolder", "notes.txt/x"}, RefusedCase{"EmptyName", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A child process writes two large contents in turn and is killed at random moments; the file must
// always hold one of them whole, and anything else left behind must be a recognisable temporary.
TEST(SafeWriteKill, LeavesOldOrNewContentWhole) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString target = temp.filePath(QStringLiteral("big.bin"));
    const QByteArray first = QByteArray("first content ").repeated((8 << 20) / 14);
    const QByteArray second = QByteArray("SECOND CONTENT").repeated((8 << 20) / 14);
    writeBytes(target, first);
    const QRegularExpression temporaryName(
        QStringLiteral("^\\.big\\.bin%1[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(QString::fromLatin1(safeWriteTemporaryMarker))));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 25000);

    for (int round = 0; round < 20; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            [[maybe_unused]] const ssize_t told = ::write(started[1], "go", 2);
            for (int turn = 0; turn < 1000; ++turn) {
                try {
                    systemFileSystem().writeFile(target, turn % 2 ? first : second);
                } catch (...) {
                    ::_exit(2);
                }
            }
            ::_exit(0);
        }
        ::close(started[1]);
        char go[2];
        ASSERT_EQ(::read(started[0], go, 2), 2);
        ::close(started[0]);
        ::usleep(useconds_t(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << status;

        const QByteArray found = readBytes(target);
        ASSERT_TRUE(found == first || found == second)
            << "round " << round << ": " << found.size() << " bytes of mixed content";
        for (const QString& name : entries(temp.path())) {
            if (name == QStringLiteral("big.bin"))
                continue;
            ASSERT_TRUE(temporaryName.match(name).hasMatch()) << "stray file " << qPrintable(name);
            QFile::remove(temp.filePath(name));
        }
    }
}
} // namespace
