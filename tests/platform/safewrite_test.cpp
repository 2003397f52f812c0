// Writing a user's file: refusals and faults leave the old file as it was and say why, links and
// permission bits survive, and a folder that refuses new files gets its file written in place.
#include "filehelpers.h"
#include "support/unprivileged.h"

#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/safewrite.h"
#include "support/faultyfilesystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Drives FileSystem::writeFile on a small real folder and compares what is left on disk: content,
// permission bits, owner, links and the folder's entries. The NotesFolder fixture gives each test
// a fresh notes.txt, writeError turns a refusal into a text that can be compared, and the case
// tables vary the fault, the modes, the content, the links or the target. A failed write must
// leave the old bytes and no stray file, a successful one exactly the new bytes. Faults are
// injected with a FaultyFileSystem; tests without them use systemFileSystem().
const QByteArray oldBytes = QByteArray("old line\r\n\0kept", 15).repeated(1000);
// These are 180,000 bytes against the 15,000 of oldBytes, with different text, so a write that
// stops early cannot pass for either. oldBytes is built with its length, 15, because a plain
// string would end at the zero byte and lose "kept".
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
    // Removed with its content when the fixture is destroyed, which comes after TearDown has made
    // the folder writable again.
    QTemporaryDir temp_;
};

// One row: who writes, which step fails, the modes set beforehand and the reason expected at the
// end of the message. With folderMode 0555 an ordinary user can make no temporary there, so the
// write goes in place if the file's own mode allows it. WriteFault::None leaves it to the modes to
// cause the refusal.
struct FaultCase {
    const char* name;
    bool asUnprivilegedUser;
    WriteFault fault;
    mode_t folderMode;
    mode_t fileMode;
    const char* reason;   // what the message says after the file's name
    bool withAcl = false; // the file lets the user "nobody" read it through an ACL
};

class SafeWriteFault : public NotesFolder, public testing::WithParamInterface<FaultCase> {};

// Bytes, bits and ACL are compared after the failure, and the folder may list notes.txt alone, so
// a temporary left behind fails the test as well.
TEST_P(SafeWriteFault, LeavesTheOldFileAndNoTemporary) {
    const FaultCase& row = GetParam();
    // Root passes over the write bits of a folder, so a row with folderMode 0555 tests the refusal
    // only as an ordinary user.
    if (row.asUnprivilegedUser)
        RUN_AS_UNPRIVILEGED_USER();
    setMode(notes(), row.fileMode);
    // Comes after setMode, since on a file with an ACL a chmod of the group bits changes the ACL's
    // mask. For 0640 the mask is the union of the group's r and nobody's r, which is r again, so
    // the mode still reads 0640 below.
    if (row.withAcl && !setAcl(notes(), QStringLiteral("u:nobody:r")))
        GTEST_SKIP() << "no ACLs here (setfacl from the Debian package acl, and a file system "
                        "that keeps them)";
    const QByteArray aclBefore = aclOf(notes());
    setMode(folder(), row.folderMode);
    FaultyFileSystem fs;
    fs.failWrites(row.fault);

    EXPECT_EQ(writeError(fs, notes(), newBytes),
              QStringLiteral("Cannot create file %1: %2").arg(notes(), row.reason));
    EXPECT_EQ(readBytes(notes()), oldBytes);
    EXPECT_EQ(modeBits(notes()), row.fileMode);
    EXPECT_EQ(aclOf(notes()), aclBefore);
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

// Rows that write in place run in a folder that refuses new files, where the old content is put
// back after the failure. Root is refused a file without write bits like anybody else.
INSTANTIATE_TEST_SUITE_P(
    Faults, SafeWriteFault,
    testing::Values(
        FaultCase{"ReadOnlyFile", true, WriteFault::None, 0755, 0444, "Permission denied"},
        FaultCase{"ReadOnlyFileForRoot", false, WriteFault::None, 0755, 0444, "Permission denied"},
        FaultCase{"OwnerReadOnlyForRoot", false, WriteFault::None, 0755, 0400, "Permission denied"},
        FaultCase{"ReadOnlyFileInReadOnlyFolder", true, WriteFault::None, 0555, 0444,
                  "Permission denied"},
        FaultCase{"NoTemporaryFile", false, WriteFault::CreateTemporary, 0755, 0644,
                  "Too many open files"},
        FaultCase{"DiskFull", false, WriteFault::DiskFull, 0755, 0644, "No space left on device"},
        FaultCase{"DiskFullWritingInPlace", true, WriteFault::DiskFull, 0555, 0644,
                  "No space left on device"},
        FaultCase{"FlushFails", false, WriteFault::Flush, 0755, 0644, "Input/output error"},
        FaultCase{"FlushFailsWritingInPlace", true, WriteFault::Flush, 0555, 0640,
                  "Input/output error"},
        FaultCase{"AclCannotBeCopied", false, WriteFault::SetAttribute, 0755, 0640,
                  "Operation not supported", true},
        FaultCase{"ModeCannotBeSet", false, WriteFault::SetMode, 0755, 0644,
                  "Operation not permitted"},
        FaultCase{"CloseReportsError", false, WriteFault::Close, 0755, 0644, "Input/output error"},
        FaultCase{"RenameFails", false, WriteFault::Rename, 0755, 0644,
                  "Invalid cross-device link"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InPlaceCase {
    const char* name;
    QByteArray bytes;
};

class SafeWriteInPlace : public NotesFolder, public testing::WithParamInterface<InPlaceCase> {};

// A folder that refuses new files still lets a writable file in it be saved: in place, so the
// file keeps its inode, its other names and its bits.
TEST_P(SafeWriteInPlace, ReadOnlyFolderKeepsTheFileAndItsLinks) {
    // Root could put a temporary into the 0555 folder and replace the file by rename, which breaks
    // the hard link this test is about.
    RUN_AS_UNPRIVILEGED_USER();
    const QString other = folder() + QStringLiteral("/other-name.txt");
    // Has to come before the folder turns 0555, as a new name needs write permission on the
    // folder.
    ASSERT_EQ(::link(QFile::encodeName(notes()).constData(), QFile::encodeName(other).constData()),
              0);
    setMode(notes(), 0640);
    // Taken before the write: a replacement by rename would leave another file under the name,
    // with another identity.
    const QString identity = systemFileSystem().identity(notes());
    setMode(folder(), 0555);

    EXPECT_EQ(writeError(systemFileSystem(), notes(), GetParam().bytes), QString());
    EXPECT_EQ(readBytes(notes()), GetParam().bytes);
    EXPECT_EQ(readBytes(other), GetParam().bytes);
    EXPECT_EQ(systemFileSystem().identity(notes()), identity);
    EXPECT_EQ(modeBits(notes()), mode_t(0640));
    EXPECT_EQ(entries(folder()),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("other-name.txt")}));
}

// Longer writes 360,000 bytes over 15,000. Shorter writes 6, so if the file were not cut, 14,994
// old bytes would follow them. Empty has to cut it to 0.
INSTANTIATE_TEST_SUITE_P(Contents, SafeWriteInPlace,
                         testing::Values(InPlaceCase{"Longer", newBytes + newBytes},
                                         InPlaceCase{"Shorter", QByteArray("short\n")},
                                         InPlaceCase{"Empty", QByteArray()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writing in place needs a file that is there already, so for a new name the folder's refusal is
// final.
TEST_F(NotesFolder, NewFileInReadOnlyFolderIsRefused) {
    RUN_AS_UNPRIVILEGED_USER();
    setMode(folder(), 0555);
    const QString fresh = folder() + QStringLiteral("/fresh.txt");
    EXPECT_EQ(writeError(systemFileSystem(), fresh, newBytes),
              QStringLiteral("Cannot create file %1: Permission denied").arg(fresh));
    EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("notes.txt")});
}

TEST_F(NotesFolder, FaultOnlyHitsNamesWithTheChosenEnding) {
    FaultyFileSystem fs;
    // The second argument limits the fault to names with this ending. The swap file's name has it
    // and fails; notes.txt does not, and gets its new bytes through the same FaultyFileSystem.
    fs.failWrites(WriteFault::DiskFull, QStringLiteral(".~QZ"));
    EXPECT_EQ(writeError(fs, swapFileName(notes()), newBytes),
              QStringLiteral("Cannot create file %1: No space left on device")
                  .arg(swapFileName(notes())));
    EXPECT_EQ(writeError(fs, notes(), newBytes), QString());
    EXPECT_EQ(readBytes(notes()), newBytes);
    // From here on the name that failed above can be written, so the failure came from the fault
    // and from nothing on disk.
    fs.clearFaults();
    EXPECT_EQ(writeError(fs, swapFileName(notes()), newBytes), QString());
}

// A write call may be stopped by a signal or take fewer bytes than it was given, and the writer
// has to go on from where it stood. A piece lost or written twice among the 180,000 bytes would
// fail the comparison.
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
                                                         // The values 0 to 255 in order, 4,000 times over:
                                                         // 1,024,000 bytes, in which a line-end conversion or
                                                         // a stop at a zero byte would show.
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
    // The result is kept and checked only after the old current folder is back. The setting
    // belongs to the whole process, and the folder it points at here is removed with the fixture.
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

// A replacement is a new file with bits of its own, so the old ones have to be carried over. If
// they passed through a umask of 022 instead, 0666 would come out as 0644; 0606 would show a group
// digit that was filled in.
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
    // The umask belongs to the process, so it is put back before the checks. A file created with
    // 0666 under 027 loses write for the group and everything for others, which gives 0640.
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
    // Root is the writer here, so a replacement that kept its creator's user id would show 0
    // instead of 65534.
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
    // The row names the link first, makeLink takes the target first. A relative target counts from
    // the folder of its link: ../folder/notes.txt in elsewhere leads to folder/notes.txt.
    for (const auto& [link, target] : row.links)
        makeLink(QString::fromUtf8(target), at(QString::fromUtf8(link)));
    const QString written = at(QString::fromUtf8(row.written));
    const QString realFile = at(QString::fromUtf8(row.realFile));
    // Taken after the links are made, so their names belong to the expected entries.
    const QStringList folderBefore = entries(folder());

    EXPECT_EQ(writeError(systemFileSystem(), written, newBytes), QString());
    EXPECT_EQ(readBytes(realFile), newBytes);
    // A rename onto the written name would put a plain file in place of the link. In ChainOfLinks
    // neither first.txt nor second.txt may be lost that way.
    for (const auto& [link, target] : row.links) {
        const QFileInfo info(at(QString::fromUtf8(link)));
        EXPECT_TRUE(info.isSymLink()) << link;
    }
    QStringList expected = folderBefore;
    // Only a real file that was missing adds an entry. In DanglingLinkCreatesItsTarget link.txt
    // and notes.txt become fresh.txt, link.txt and notes.txt, sorted again because lists are
    // compared position by position.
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

// The table above has relative targets only; an absolute one depends on the temporary folder's
// path, which is known only at run time.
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
    const char* reason;
};

// Besides notes.txt the folder holds a subfolder, a pipe, a link loop and a link into nowhere.
class SafeWriteRefused : public NotesFolder, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SafeWriteRefused, ChangesNothing) {
    makeFolder(folder() + QStringLiteral("/sub"));
    // Opening a pipe for writing can wait for a reader, and there is none here, so the writer has
    // to refuse the pipe by its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder() + QStringLiteral("/pipe")).constData(), 0666), 0);
    // The two links point at each other, so following them never ends at a file.
    makeLink(QStringLiteral("loop-b"), folder() + QStringLiteral("/loop-a"));
    makeLink(QStringLiteral("loop-a"), folder() + QStringLiteral("/loop-b"));
    makeLink(QStringLiteral("no/such/folder/file.txt"), folder() + QStringLiteral("/nowhere"));
    const QStringList before = entries(folder());
    // The empty row passes a really empty name; joined to the folder it would name the folder
    // itself. Its message has nothing between "file " and the colon.
    const QString written =
        *GetParam().written ? folder() + u'/' + QString::fromUtf8(GetParam().written) : QString();

    EXPECT_EQ(writeError(systemFileSystem(), written, newBytes),
              QStringLiteral("Cannot create file %1: %2").arg(written, GetParam().reason));
    EXPECT_EQ(entries(folder()), before);
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("/sub")).isDir());
    EXPECT_EQ(readBytes(notes()), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SafeWriteRefused,
    testing::Values(RefusedCase{"Folder", "sub", "Is a directory"},
                    RefusedCase{"FolderWithSlash", "sub/", "Is a directory"},
                    RefusedCase{"Pipe", "pipe", "Not a regular file"},
                    RefusedCase{"LinkLoop", "loop-a", "Too many levels of symbolic links"},
                    RefusedCase{"LinkIntoMissingFolder", "nowhere", "No such file or directory"},
                    RefusedCase{"MissingFolder", "gone/notes.txt", "No such file or directory"},
                    RefusedCase{"FileAsFolder", "notes.txt/x", "Not a directory"},
                    RefusedCase{"EmptyName", "", "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
