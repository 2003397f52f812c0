// What another user may leave at the names of a pad's companions in a folder they share with
// us: a link to a file of their choosing, a hard link to someone's private file, a pipe, a
// device, a file of their own. None of it is read, written, waited on, changed or removed; the
// pad works without a swap file (or without a backup), and the user hears of it once.
#include "padsfixture.h"

#include "platform/commanderror.h"

#include <atomic>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Plant { SymbolicLink, HardLink, Pipe, Device, OtherUsersFile };
enum class At { Swap, SwapLock, Backup };

struct PlantCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    Plant plant;
    At at;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlantCase; without it a failing case is printed as raw bytes.
void PrintTo(const PlantCase& c, std::ostream* out) {
    *out << c.name;
}

// An open() left waiting on a pipe would hold the test for ever: after a while the watchdog
// opens the pipe itself, which lets the waiting open() through, and says so.
class PipeWatchdog {
  public:
    // An empty name starts no thread, and stop() then returns false, so cases without a pipe can
    // use the same code.
    explicit PipeWatchdog(QByteArray pipe) : pipe_(std::move(pipe)) {
        if (pipe_.isEmpty())
            return;
        // Started in the constructor's body, not in its initializer list: done_ and fired_ are
        // declared after thread_ and would not be initialised there yet.
        thread_ = std::thread([this] {
            // Fifty rounds of 100 ms give the test five seconds. done_ is looked at in each round,
            // so stop() need not sit out the whole time.
            for (int tenths = 0; tenths < 50 && !done_; ++tenths)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done_)
                return;
            fired_ = true;
            // On Linux, opening a pipe for both reading and writing returns at once and supplies
            // both ends, so an open() waiting for either end goes on.
            const int fd = ::open(pipe_.constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) {
                (void)::write(fd, "x", 1);
                // Both ends stay open for half a second, so that the released thread gets to run
                // before they vanish again.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                ::close(fd);
            }
        });
    }
    // A joinable std::thread that is destroyed ends the program, so a test left early by an
    // exception or a failed check must still join here.
    ~PipeWatchdog() { stop(); }
    // Gives true when the watchdog had to step in. fired_ is read after the join and is therefore
    // final; a second call, as from the destructor, finds nothing to join and gives the same
    // answer.
    bool stop() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return fired_;
    }

  private:
    QByteArray pipe_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
};

// What has to stay the same about a planted thing. Another file renamed over it shows as another
// inode, a changed permission in mode, and a name added or removed in links.
struct Status {
    dev_t dev = 0;
    ino_t ino = 0;
    mode_t mode = 0;
    nlink_t links = 0;
    bool operator==(const Status&) const = default;
};

// Uses lstat(), which looks at a symbolic link itself and not at its target. A missing name gives
// all zeros, which differs from the status of anything that exists, so a removed plant fails the
// comparison.
Status statusOf(const QString& name) {
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_mode, st.st_nlink};
}

class Planted : public PadsFixture, public ::testing::WithParamInterface<PlantCase> {
  protected:
    // For f.txt the names are f.txt.~QZ, .f.txt.~QZ.lock and f.txt.BAK, all in the folder of
    // f.txt. They are spelled out here, so a change to the program's naming must be repeated here
    // or the plants stand where nobody looks.
    QString plantAt(const QString& file, At at) const {
        switch (at) {
        case At::Swap:
            return file + ".~QZ";
        case At::SwapLock:
            return QFileInfo(file).absolutePath() + "/." + QFileInfo(file).fileName() + ".~QZ.lock";
        case At::Backup:
            return file + ".BAK";
        }
        return {};
    }
    // Plants one thing; false with a reason in skip when this run cannot make it.
    bool plant(Plant what, const QString& at, const QString& victim, std::string& skip) {
        const QByteArray name = QFile::encodeName(at);
        switch (what) {
        case Plant::SymbolicLink:
            return QFile::link(victim, at);
        case Plant::HardLink:
            // The new name shares the victim's inode: anything written through it would land in
            // victim.txt, and the victim's link count goes from 1 to 2.
            return ::link(QFile::encodeName(victim).constData(), name.constData()) == 0;
        case Plant::Pipe:
            return ::mkfifo(name.constData(), 0666) == 0;
        case Plant::Device:
        case Plant::OtherUsersFile:
            // The reason in skip lets the caller tell a run without the rights, which is skipped,
            // from a plant that failed, which is an error.
            if (::geteuid() != 0) {
                skip = "only root can make a device or give a file to another user";
                return false;
            }
            if (what == Plant::Device)
                return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
            makeFile(QFileInfo(at).fileName(), "the other user's text\n");
            // With mode 0666 the permission bits refuse nobody, which leaves the owner as the
            // reason to turn the file down.
            return ::chown(name.constData(), nobodyUser(), nobodyUser()) == 0 &&
                   ::chmod(name.constData(), 0666) == 0;
        }
        return false;
    }
    static uid_t nobodyUser() { return 65534; }

    // Counts the notices by the phrase they share, so the test does not depend on the file name or
    // on what follows "so".
    int toldNotOurs() const {
        int told = 0;
        for (const QString& text : prompter.texts())
            told += text.contains("is not a file of ours, so ") ? 1 : 0;
        return told;
    }
    // Moves the test's clock on and makes the call that the window's timer would make, so no real
    // time passes.
    void later() {
        clock.at = clock.at.addSecs(5);
        pads.keepShownPadIfDue();
    }
};

// Takes f.txt through opening, the timed keeping of changes, switching away and two saves, with
// one thing planted at a companion's name. Afterwards the plant and the victim must have the
// status they had before.
TEST_P(Planted, IsLeftAloneAndThePadWorksWithoutIt) {
    const PlantCase& c = GetParam();
    options.CreateBackups = true;
    const QString victim = makeFile("victim.txt", "private\n");
    setMode(victim, 0600);
    const QString f = makeFile("f.txt", "alpha\n");
    setMode(f, 0644);
    const QString b = makeFile("b.txt", "beta\n");
    const QString at = plantAt(f, c.at);
    std::string skip;
    if (!plant(c.plant, at, victim, skip)) {
        if (!skip.empty())
            GTEST_SKIP() << skip;
        FAIL() << "cannot plant at " << qPrintable(at);
    }
    // Both are taken after planting, because a hard link has by then raised the victim's link
    // count.
    const Status planted = statusOf(at);
    const Status victimBefore = statusOf(victim);
    PipeWatchdog watchdog(c.plant == Plant::Pipe ? QFile::encodeName(at) : QByteArray());

    showFile(b);
    prompter.answers = {MessageButton::Ok}; // the notice, where there is one
    showFile(f);
    // With the hard link at the swap name, f.txt.~QZ reads "private\n"; taken for a swap file, it
    // would be shown here in place of "alpha\n".
    EXPECT_EQ(right.text(), "alpha\n") << "nothing planted is taken for kept changes";
    EXPECT_FALSE(right.modified());

    typeAtStart("typed ");
    later();
    // A plant at the lock's name hinders as much as one at the swap file's own name: without the
    // lock no swap file is written.
    const bool swapHindered = c.at != At::Backup;
    if (swapHindered) {
        // Leaving a modified pad first writes its swap file. As that cannot be done, the switch
        // has to stop before f's text is replaced.
        EXPECT_THROW(showFile(b), CommandError) << "the typing has nowhere to wait";
        EXPECT_EQ(pads.currentFile(), f);
    }
    pads.Save1Click();
    // The second save goes past the planted backup name again, which must bring no second notice.
    typeAtStart("again ");
    pads.Save1Click();

    EXPECT_FALSE(watchdog.stop()) << "an open() waited on the pipe";
    EXPECT_EQ(readFile("f.txt"), "again typed alpha\n");
    EXPECT_EQ(statusOf(at), planted) << "left where it was, as it was";
    EXPECT_EQ(statusOf(victim), victimBefore);
    EXPECT_EQ(readFile("victim.txt"), "private\n");
    // One notice for the opening, the timer, the refused switch and both saves together.
    EXPECT_EQ(toldNotOurs(), 1) << qPrintable(prompter.texts().join(" | "));
    // Asked only for the backup cases, since in the swap cases the plant itself still stands at
    // this name.
    if (!swapHindered) {
        EXPECT_FALSE(QFile::exists(f + ".~QZ"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, Planted,
    ::testing::Values(PlantCase{"LinkAtTheSwapName", Plant::SymbolicLink, At::Swap},
                      PlantCase{"HardLinkAtTheSwapName", Plant::HardLink, At::Swap},
                      PlantCase{"PipeAtTheSwapName", Plant::Pipe, At::Swap},
                      PlantCase{"OtherUsersFileAtTheSwapName", Plant::OtherUsersFile, At::Swap},
                      PlantCase{"LinkAtTheLockName", Plant::SymbolicLink, At::SwapLock},
                      PlantCase{"HardLinkAtTheLockName", Plant::HardLink, At::SwapLock},
                      PlantCase{"PipeAtTheLockName", Plant::Pipe, At::SwapLock},
                      PlantCase{"DeviceAtTheLockName", Plant::Device, At::SwapLock},
                      PlantCase{"OtherUsersFileAtTheLockName", Plant::OtherUsersFile, At::SwapLock},
                      PlantCase{"LinkAtTheBackupName", Plant::SymbolicLink, At::Backup},
                      PlantCase{"HardLinkAtTheBackupName", Plant::HardLink, At::Backup},
                      PlantCase{"PipeAtTheBackupName", Plant::Pipe, At::Backup}),
    [](const auto& info) { return std::string(info.param.name); });

class OwnCompanions : public PadsFixture {};

// The swap file takes the 0640 of f.txt, so those who can read the file can read its kept changes.
// The lock stays at 0600 whatever the file's mode is.
TEST_F(OwnCompanions, SwapFilesAndLocksAreOwnerOnlyOrAsPrivateAsTheirFile) {
    const QString f = makeFile("f.txt", "alpha\n");
    setMode(f, 0640);
    const QString b = makeFile("b.txt", "beta\n");
    showFile(f);
    typeAtStart("typed ");
    showFile(b);
    EXPECT_EQ(modeOf(f + ".~QZ"), 0640u);
    EXPECT_EQ(modeOf(path(".f.txt.~QZ.lock")), 0600u) << "a lock grants no one anything";
}

TEST_F(OwnCompanions, RootsSwapFileOfAnotherUsersFileIsItsOwnerAndStillOurs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root edits another user's file";
    const QString f = makeFile("f.txt", "alpha\n");
    ASSERT_EQ(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
    const QString b = makeFile("b.txt", "beta\n");
    showFile(f);
    typeAtStart("typed ");
    // Switching away is what writes the swap file.
    showFile(b);
    struct stat swap {};
    ASSERT_EQ(::lstat(QFile::encodeName(f + ".~QZ").constData(), &swap), 0);
    EXPECT_EQ(swap.st_uid, 65534u) << "the file's owner keeps their changes";
    // The swap file now belongs to user 65534 and not to root, who runs the test. It must be
    // accepted all the same, or the typed text would not come back.
    showFile(f);
    EXPECT_EQ(right.text(), "typed alpha\n");
    EXPECT_TRUE(right.modified());
}

} // namespace
