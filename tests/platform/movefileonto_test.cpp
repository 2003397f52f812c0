// Moving a swap file onto its file: what lands where, which permission bits the result has, that
// links at the file stay links while a link at the swap file is refused, and that a refused move
// leaves both files as they were.
#include "filehelpers.h"
#include "support/unprivileged.h"

#include "platform/safewrite.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {
const QByteArray oldBytes = QByteArray("old line\r\n\0kept", 15).repeated(1000);
const QByteArray newBytes = QByteArray("new line\n").repeated(20000);
constexpr mode_t sourceMode = 0600;

// What stands at folder/notes.txt (or at notes.txt on the other file system) before the move.
enum class Target { None, File, Folder };

struct MoveCase {
    const char* name;
    bool asUnprivilegedUser = false;
    bool sourceExists = true; // folder/notes.txt.~QZ, holding newBytes with mode 0600
    Target target = Target::File;
    mode_t targetMode = 0640;
    mode_t folderMode = 0755;
    bool onOtherFileSystem = false; // notes.txt lives in a folder on another device, "@other/"
    // Links to create in the folder, as (link, what it points at).
    std::vector<std::pair<const char*, const char*>> links = {};
    const char* path = "notes.txt"; // given to moveFileOnto, relative to the folder
    bool moved = true;
    const char* landsOn = "notes.txt"; // where the new bytes must be afterwards, when moved
    mode_t landedMode = 0640;
    QStringList folderAfter = {}; // every name in the folder afterwards
};

// Test names and failure messages show the row's name, not its bytes.
void PrintTo(const MoveCase& row, std::ostream* out) {
    *out << row.name;
}

// Permission bits as a user reads them, "0640".
std::string octal(mode_t mode) {
    return QStringLiteral("0%1").arg(uint(mode), 3, 8, QLatin1Char('0')).toStdString();
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

bool sameDevice(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

class MoveOnto : public testing::TestWithParam<MoveCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    void TearDown() override { setMode(folder(), 0755); } // so that the folder can be removed

    // False when no second file system is at hand.
    bool prepareOtherFileSystem() {
        other_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillet-move-XXXXXX"));
        if (!other_->isValid() || sameDevice(other_->path(), temp_.path())) {
            other_.reset();
            return false;
        }
        return true;
    }

    QString folder() const { return temp_.path(); }
    QString otherFolder() const { return other_ ? other_->path() : QString(); }
    QString source() const { return temp_.filePath(QStringLiteral("notes.txt.~QZ")); }
    QString targetFolder() const { return GetParam().onOtherFileSystem ? otherFolder() : folder(); }
    QString notes() const { return targetFolder() + QStringLiteral("/notes.txt"); }
    // A name from the table: "@other/x" is x on the other file system, else x in the folder.
    QString resolve(const char* name) const {
        const QString text = QString::fromUtf8(name);
        if (text.startsWith(QStringLiteral("@other/")))
            return otherFolder() + text.mid(6);
        return temp_.filePath(text);
    }
    // How a link's target is written: "@other/x" becomes an absolute name, others stay relative.
    QString linkText(const char* name) const {
        return QString::fromUtf8(name).startsWith(QStringLiteral("@other/"))
                   ? resolve(name)
                   : QString::fromUtf8(name);
    }

  private:
    QTemporaryDir temp_;
    std::unique_ptr<QTemporaryDir> other_;
};

TEST_P(MoveOnto, LeavesTheFilesAsAUserExpects) {
    const MoveCase& row = GetParam();
    if (row.asUnprivilegedUser)
        RUN_AS_UNPRIVILEGED_USER();
    if (row.onOtherFileSystem && !prepareOtherFileSystem())
        GTEST_SKIP() << "/dev/shm is missing or on the same device as the temporary folder, so no "
                        "move here crosses file systems";

    if (row.sourceExists) {
        writeBytes(source(), newBytes);
        setMode(source(), sourceMode);
    }
    if (row.target == Target::File) {
        writeBytes(notes(), oldBytes);
        setMode(notes(), row.targetMode);
    } else if (row.target == Target::Folder) {
        makeFolder(notes());
    }
    for (const auto& [link, pointsAt] : row.links)
        makeLink(linkText(pointsAt), resolve(link));
    setMode(folder(), row.folderMode);

    EXPECT_EQ(moveFileOnto(source(), resolve(row.path)), row.moved);

    EXPECT_EQ(entries(folder()), row.folderAfter);
    if (row.onOtherFileSystem) {
        EXPECT_EQ(entries(otherFolder()), QStringList{QStringLiteral("notes.txt")});
    }
    for (const auto& [link, pointsAt] : row.links) {
        EXPECT_TRUE(QFileInfo(resolve(link)).isSymLink()) << link;
    }
    if (row.moved) {
        EXPECT_EQ(readBytes(resolve(row.landsOn)), newBytes);
        EXPECT_EQ(octal(modeBits(resolve(row.landsOn))), octal(row.landedMode));
        EXPECT_FALSE(QFileInfo::exists(source()));
        return;
    }
    if (row.sourceExists) {
        EXPECT_EQ(readBytes(source()), newBytes);
        EXPECT_EQ(octal(modeBits(source())), octal(sourceMode));
    }
    if (row.target == Target::File) {
        EXPECT_EQ(readBytes(notes()), oldBytes);
        EXPECT_EQ(octal(modeBits(notes())), octal(row.targetMode));
    } else if (row.target == Target::Folder) {
        EXPECT_TRUE(QFileInfo(notes()).isDir());
        EXPECT_EQ(entries(notes()), QStringList());
    }
}

const QString notesName = QStringLiteral("notes.txt");
const QString swapName = QStringLiteral("notes.txt.~QZ");
const QString linkName = QStringLiteral("link.txt");

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOnto,
    testing::Values(MoveCase{.name = "ReplacesFileKeepingItsMode", .folderAfter = {notesName}},
                    MoveCase{.name = "LinkStaysAndItsFileIsReplaced",
                             .links = {{"link.txt", "notes.txt"}},
                             .path = "link.txt",
                             .folderAfter = {linkName, notesName}},
                    // Nothing is replaced, so the moved file keeps its own bits.
                    MoveCase{.name = "DanglingLinkCreatesItsTarget",
                             .target = Target::None,
                             .links = {{"link.txt", "fresh.txt"}},
                             .path = "link.txt",
                             .landsOn = "fresh.txt",
                             .landedMode = sourceMode,
                             .folderAfter = {QStringLiteral("fresh.txt"), linkName}},
                    MoveCase{.name = "MissingTargetIsCreated",
                             .target = Target::None,
                             .landedMode = sourceMode,
                             .folderAfter = {notesName}},
                    MoveCase{.name = "TargetIsFolder",
                             .target = Target::Folder,
                             .moved = false,
                             .folderAfter = {notesName, swapName}},
                    MoveCase{.name = "MissingSource",
                             .sourceExists = false,
                             .moved = false,
                             .folderAfter = {notesName}},
                    MoveCase{.name = "ReadOnlyTarget",
                             .asUnprivilegedUser = true,
                             .targetMode = 0444,
                             .moved = false,
                             .folderAfter = {notesName, swapName}},
                    // Root too: a file without write bits is not to be replaced.
                    MoveCase{.name = "ReadOnlyTargetForRoot",
                             .targetMode = 0444,
                             .moved = false,
                             .folderAfter = {notesName, swapName}},
                    // The file may be written but not replaced, and the source may not go: the
                    // rename is refused.
                    MoveCase{.name = "ReadOnlyFolder",
                             .asUnprivilegedUser = true,
                             .folderMode = 0555,
                             .moved = false,
                             .folderAfter = {notesName, swapName}},
                    MoveCase{.name = "AcrossFileSystems",
                             .onOtherFileSystem = true,
                             .path = "@other/notes.txt",
                             .landsOn = "@other/notes.txt",
                             .folderAfter = {}},
                    MoveCase{.name = "LinkIntoAnotherFileSystem",
                             .onOtherFileSystem = true,
                             .links = {{"link.txt", "@other/notes.txt"}},
                             .path = "link.txt",
                             .landsOn = "@other/notes.txt",
                             .folderAfter = {linkName}}),
    [](const auto& info) { return std::string(info.param.name); });

// A link planted at the swap file's name is not moved onto the file, where saves would then
// write through it.
TEST(MoveOntoSource, LinkIsRefused) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString notes = temp.filePath(QStringLiteral("notes.txt"));
    const QString swap = notes + QStringLiteral(".~QZ");
    const QString secret = temp.filePath(QStringLiteral("secret.txt"));
    writeBytes(notes, oldBytes);
    writeBytes(secret, newBytes);
    makeLink(secret, swap);
    EXPECT_FALSE(moveFileOnto(swap, notes));
    EXPECT_EQ(readBytes(notes), oldBytes);
    EXPECT_FALSE(QFileInfo(notes).isSymLink());
    EXPECT_TRUE(QFileInfo(swap).isSymLink());
    EXPECT_EQ(readBytes(secret), newBytes);
}

// A swap file kept elsewhere (its file's folder refuses new files) still becomes the file: its
// bytes are written into the file in place and it goes.
TEST(MoveOntoSource, FromElsewhereIntoReadOnlyFolderWritesInPlace) {
    RUN_AS_UNPRIVILEGED_USER();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.filePath(QStringLiteral("locked"));
    makeFolder(folder);
    makeFolder(temp.filePath(QStringLiteral("swaps")));
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QString swap = temp.filePath(QStringLiteral("swaps/notes.txt.~QZ"));
    writeBytes(notes, oldBytes);
    setMode(notes, 0640);
    writeBytes(swap, newBytes);
    setMode(swap, sourceMode);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(notes).constData(), &before), 0);
    setMode(folder, 0555);

    const bool moved = moveFileOnto(swap, notes);
    struct stat after {};
    ::stat(QFile::encodeName(notes).constData(), &after);
    setMode(folder, 0755);

    EXPECT_TRUE(moved);
    EXPECT_EQ(readBytes(notes), newBytes);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(octal(modeBits(notes)), octal(0640));
    EXPECT_FALSE(QFileInfo::exists(swap));
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("notes.txt")});
}
} // namespace
