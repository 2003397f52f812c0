// Temporary files that killed saves left behind: the next save of the same file removes ours, and
// only ours, and none that a live writer still holds.
#include "filehelpers.h"

#include "platform/filesystem.h"
#include "platform/safewrite.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Each case plants one entry beside notes.txt, named much like a save's temporary, then saves
// notes.txt and compares the folder's whole listing with what should remain. The names are built
// from safeWriteTemporaryMarker, so they follow the marker that the safe write declares. The steps
// have a fixed order: create, age, lock, save. Writing later would renew the time stamp, and the
// lock has to be in place before the save looks. The last test does the same for a companion
// write.
const QByteArray newBytes("saved\n");

// An hour ago, long past any save in progress.
void makeOld(const QString& path) {
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 3600;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    // AT_SYMLINK_NOFOLLOW ages the link itself. Otherwise outside.txt would be aged and the link
    // would stay recent, so its case could pass for the wrong reason.
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A live writer: a child process that holds an exclusive lock on the file until it is let go.
class LockHolder {
  public:
    // Returns only after the child has answered, so a save started afterwards cannot run ahead of
    // the lock.
    explicit LockHolder(const QString& path) {
        // Two pipes: this one carries the child's answer, and release_ keeps the child waiting
        // until the parent closes its end.
        int locked[2];
        if (::pipe(locked) != 0 || ::pipe(release_) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(locked[0]);
            ::close(release_[1]);
            // Opened in the child, so the lock belongs to a file description that the parent never
            // has and lasts until the child exits.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            const char said = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(locked[1], &said, 1);
            char wait;
            // Blocks until the last write end is closed, then returns 0. The child therefore had
            // to close its own copy first, or it would wait for itself.
            [[maybe_unused]] const ssize_t heard = ::read(release_[0], &wait, 1);
            ::_exit(0);
        }
        ::close(locked[1]);
        ::close(release_[0]);
        // If the child dies before answering, the read returns 0 and the failure is reported.
        char said = 'n';
        if (::read(locked[0], &said, 1) != 1 || said != 'y')
            ADD_FAILURE() << "the child could not lock " << qPrintable(path);
        ::close(locked[0]);
    }
    // Closing comes before waiting: the other way round, parent and child would wait for each
    // other. After a failed pipe or fork child_ is -1, which waitpid would take to mean any child.
    ~LockHolder() {
        ::close(release_[1]);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
    }

  private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
};

// OursAndOld is the baseline; the others each change one thing about it: age, lock, owner, file
// type, stem or tail length.
enum class Leftover {
    OursAndOld,
    OursButRecent,
    HeldByALiveWriter,
    OwnedByAnotherUser,
    LinkWithTheName,
    PipeWithTheName,
    FolderWithTheName,
    AnotherFilesTemporary,
    TailTooLong,
};

struct LeftoverCase {
    const char* name;
    Leftover leftover;
    bool removed;
};

class StaleTemporary : public testing::TestWithParam<LeftoverCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        writeBytes(notes(), "old\n");
        writeBytes(outside(), "outside\n");
    }
    QString folder() const { return temp_.path(); }
    QString notes() const { return temp_.filePath(QStringLiteral("notes.txt")); }
    QString outside() const { return temp_.filePath(QStringLiteral("outside.txt")); }
    // named(".notes.txt", "Ab3dE9") gives a dot, the saved file's name, the marker and six
    // characters.
    QString named(const char* stem, const char* tail) const {
        return temp_.filePath(QString::fromLatin1(stem) +
                              QString::fromLatin1(safeWriteTemporaryMarker) +
                              QString::fromLatin1(tail));
    }

  private:
    QTemporaryDir temp_;
};

TEST_P(StaleTemporary, NextSaveRemovesOnlyOursThatNobodyHolds) {
    const LeftoverCase& row = GetParam();
    QString left = named(".notes.txt", "Ab3dE9");
    std::unique_ptr<LockHolder> writer;
    switch (row.leftover) {
    case Leftover::OursAndOld:
    case Leftover::OursButRecent:
    case Leftover::HeldByALiveWriter:
        writeBytes(left, "half a save");
        break;
    case Leftover::OwnedByAnotherUser:
        // Giving a file away with chown needs root, so the case is skipped for other users.
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can leave a file owned by someone else";
        writeBytes(left, "half a save");
        ASSERT_EQ(::chown(QFile::encodeName(left).constData(), 65534, 65534), 0);
        break;
    case Leftover::LinkWithTheName:
        makeLink(outside(), left);
        break;
    case Leftover::PipeWithTheName:
        // A plain blocking open of a pipe without a writer never returns, so a save that tried one
        // would hang here.
        ASSERT_EQ(::mkfifo(QFile::encodeName(left).constData(), 0600), 0);
        break;
    case Leftover::FolderWithTheName:
        makeFolder(left);
        break;
    case Leftover::AnotherFilesTemporary:
        left = named(".other.txt", "Ab3dE9");
        writeBytes(left, "half a save");
        break;
    case Leftover::TailTooLong:
        // Seven characters after the marker instead of six.
        left = named(".notes.txt", "Ab3dE9x");
        writeBytes(left, "half a save");
        break;
    }
    if (row.leftover != Leftover::OursButRecent)
        makeOld(left);
    // Locked after ageing, so that the lock alone is what protects the file.
    if (row.leftover == Leftover::HeldByALiveWriter)
        writer = std::make_unique<LockHolder>(left);

    systemFileSystem().writeFile(notes(), newBytes);

    EXPECT_EQ(readBytes(notes()), newBytes);
    // exists() follows links, so isSymLink() is needed to count a link whose target has gone.
    EXPECT_EQ(QFileInfo(left).exists() || QFileInfo(left).isSymLink(), !row.removed);
    EXPECT_EQ(readBytes(outside()), QByteArray("outside\n"));
    // The full listing also shows whether the save left a temporary of its own.
    QStringList expected{QStringLiteral("notes.txt"), QStringLiteral("outside.txt")};
    if (!row.removed)
        expected << QFileInfo(left).fileName();
    expected.sort();
    EXPECT_EQ(entries(folder()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, StaleTemporary,
    testing::Values(LeftoverCase{"OursAndOld", Leftover::OursAndOld, true},
                    LeftoverCase{"OursButRecent", Leftover::OursButRecent, false},
                    LeftoverCase{"HeldByALiveWriter", Leftover::HeldByALiveWriter, false},
                    LeftoverCase{"OwnedByAnotherUser", Leftover::OwnedByAnotherUser, false},
                    LeftoverCase{"LinkWithTheName", Leftover::LinkWithTheName, false},
                    LeftoverCase{"PipeWithTheName", Leftover::PipeWithTheName, false},
                    LeftoverCase{"FolderWithTheName", Leftover::FolderWithTheName, false},
                    LeftoverCase{"AnotherFilesTemporary", Leftover::AnotherFilesTemporary, false},
                    LeftoverCase{"TailTooLong", Leftover::TailTooLong, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StaleCompanionTemporary, NextCompanionWriteRemovesIt) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString notes = temp.filePath(QStringLiteral("notes.txt"));
    writeBytes(notes, "file\n");
    // The companion's own name, notes.txt.~QZ, takes the place of the file's name between the
    // leading dot and the marker.
    const QString left =
        temp.filePath(QStringLiteral(".notes.txt.~QZ") +
                      QString::fromLatin1(safeWriteTemporaryMarker) + QStringLiteral("q1W2e3"));
    writeBytes(left, "half a swap");
    makeOld(left);
    systemFileSystem().writeCompanion(notes + QStringLiteral(".~QZ"), newBytes, notes);
    EXPECT_EQ(entries(temp.path()),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("notes.txt.~QZ")}));
}
} // namespace
