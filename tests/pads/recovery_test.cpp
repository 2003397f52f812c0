// Recovery files: a fresh name each, never through anything found at it, never wider than the
// file whose changes they keep, in a folder of ours; and no lock beside one holds a start.
#include "pads/recovery.h"
#include "padsfixture.h"

#include "platform/commanderror.h"
#include "settings/commandline.h"

#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Points XDG_STATE_HOME into the test's own folder, so that recoveryFolder() lies there and no
// test touches the recovery files of the user who runs it. The old value is put back afterwards,
// because the environment is shared by the whole process.
class Recovery : public PadsFixture {
  protected:
    QByteArray oldState_;
    // Fixed, because the names of recovery files are made from it: 1 March 2026, 08:00 gives
    // "20260301-080000".
    const QDateTime now{QDate(2026, 3, 1), QTime(8, 0)};

    void SetUp() override {
        PadsFixture::SetUp();
        oldState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", oldState_); }
};

struct ModeCase {
    const char* name;
    int fileMode; // -1: untitled text
    unsigned expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class RecoveryMode : public Recovery, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RecoveryMode, IsNoWiderThanTheFileWhoseChangesItKeeps) {
    const ModeCase& c = GetParam();
    // Left empty for untitled text, which has no file to take permissions from.
    QString pad;
    if (c.fileMode >= 0) {
        pad = makeFile("f.txt", "alpha\n");
        setMode(pad, unsigned(c.fileMode));
    }
    const QString kept = keepInRecoveryFile(pad, "text", now);
    EXPECT_EQ(modeOf(kept), c.expected);
    // Both folders are made by the call above and must be closed to others, whatever the mode of
    // the recovery file itself.
    EXPECT_EQ(modeOf(recoveryFolder()), 0700u);
    EXPECT_EQ(modeOf(path("state/Quillet")), 0700u);
}

// ReadOnlyFile shows that the mode is not simply copied: 0444 becomes 0644, since the owner gets
// the right to write, while group and others keep what they had.
INSTANTIATE_TEST_SUITE_P(Modes, RecoveryMode,
                         ::testing::Values(ModeCase{"UntitledText", -1, 0600},
                                           ModeCase{"PrivateFile", 0600, 0600},
                                           ModeCase{"ReadableByAll", 0644, 0644},
                                           ModeCase{"ReadOnlyFile", 0444, 0644},
                                           ModeCase{"SharedWithItsGroup", 0660, 0660}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recovery, ANameTakenByALinkGoesToAFreshName) {
    QDir().mkpath(recoveryFolder());
    const QString stem = recoveryFolder() + "/untitled.20260301-080000";
    const QString target = path("elsewhere.txt");
    // QFile::exists() follows links and would call this name free, and a plain creating open()
    // would make elsewhere.txt through it.
    ASSERT_TRUE(QFile::link(target, stem)); // dangling
    const QString kept = keepInRecoveryFile(QString(), "draft", now);
    EXPECT_EQ(kept, stem + "-2");
    EXPECT_FALSE(QFile::exists(target)) << "nothing written through the link";
    EXPECT_TRUE(QFileInfo(stem).isSymLink());
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "draft");
}

TEST_F(Recovery, AFolderThatIsALinkIsRefused) {
    const QString elsewhere = path("elsewhere");
    QDir().mkpath(elsewhere);
    // Differs from the 0700 of a recovery folder, so a change of mode made through the link would
    // show at the end.
    setMode(elsewhere, 0755);
    // Makes the parent only, as the last part of the path is to be the link.
    QDir().mkpath(path("state/Quillet"));
    ASSERT_TRUE(QFile::link(elsewhere, recoveryFolder()));
    try {
        keepInRecoveryFile(QString(), "draft", now);
        FAIL() << "written into a folder reached through a link";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "Cannot create file " + recoveryFolder() + ": Not a folder of ours");
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_EQ(modeOf(elsewhere), 0755u);
}

TEST_F(Recovery, APipeAtARecoveryFilesLockHoldsNoStart) {
    QDir().mkpath(recoveryFolder());
    const QString kept = recoveryFolder() + "/untitled.20260301-080000";
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left by a crash");
    f.close();
    // The lock's name is the recovery file's name with a dot before it and ".lock" after it.
    const QByteArray lock = QFile::encodeName(recoveryFolder() + "/.untitled.20260301-080000.lock");
    ASSERT_EQ(::mkfifo(lock.constData(), 0600), 0);
    // Should the start wait on the pipe, this lets it through after a while, and says so.
    std::atomic<bool> done{false};
    // Needs no atomic: the thread writes it, and the test reads it only after join().
    bool waited = false;
    std::thread watchdog([&] {
        for (int tenths = 0; tenths < 50 && !done; ++tenths)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            waited = true;
            // Opening both ends does not wait and releases an open() that waits for either.
            const int fd = ::open(lock.constData(), O_RDWR | O_NONBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ::close(fd);
        }
    });
    CommandLineOptions requests;
    // The start looks for recovery files here. It finds one, but a pipe at its lock's name, so it
    // neither offers the file nor shows its text.
    pads.FormPaint(requests);
    done = true;
    watchdog.join();
    EXPECT_FALSE(waited);
    EXPECT_TRUE(prompter.asked.empty()) << "a recovery file whose lock is not ours is not taken";
    EXPECT_TRUE(right.isEmpty());
}

} // namespace
