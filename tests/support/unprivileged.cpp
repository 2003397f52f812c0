// Re-running one test, or one step of it, as the user "nobody".
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int nobody = nobodyUser;
}

UnprivilegedRun rerunAsUnprivilegedUser() {
    // This also ends the recursion: the child started below runs the same test, is no longer root,
    // gets Here and goes on with the test body.
    if (::geteuid() != 0)
        return UnprivilegedRun::Here;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return UnprivilegedRun::Impossible;

    // Must be called from within a running test, since GoogleTest has no current test info outside
    // one.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name());

    // The child's temporary folders go here, where nobody may write; root cleans up after it.
    QTemporaryDir home;
    // QTemporaryDir makes a folder for its owner alone, so the mode has to be widened before
    // another user can create files in it.
    if (!home.isValid() || ::chmod(QFile::encodeName(home.path()).constData(), 0777) != 0) {
        ADD_FAILURE() << "cannot make a world-writable folder for the unprivileged run";
        return UnprivilegedRun::InChild;
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.remove(QStringLiteral("GTEST_OUTPUT")); // a report path root chose
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(setpriv,
                {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + name,
                 QStringLiteral("--gtest_color=no")});
    const bool finished = child.waitForFinished(60000);
    // The exit code is not enough, because a run whose filter matches no test can also end with 0.
    // Hence the search for the line that counts one passed test.
    const QByteArray output = child.readAll();
    // The child must have run exactly this test, and passed it.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        !output.contains("[  PASSED  ] 1 test."))
        ADD_FAILURE() << "as user " << nobody << ", " << qPrintable(name) << " failed:\n"
                      << output.constData();
    // Returned after a failure too: the failure is already recorded here, and the caller must not
    // run the body as root.
    return UnprivilegedRun::InChild;
}

// Only the returned text comes back from the forked child. Variables that work changes, and
// GoogleTest failures it records, stay in the child's copy of memory.
QString inUnprivilegedProcess(const std::function<QString()>& work) {
    if (::geteuid() != 0)
        return work();
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("child: no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("child: no fork");
    if (child == 0) {
        ::close(channel[0]);
        QByteArray said = "child: cannot become nobody";
        // The order matters: groups and group id go first, because the process may no longer
        // change them once it has given up user id 0. Setting real, effective and saved ids leaves
        // no way back to root.
        if (::setgroups(0, nullptr) == 0 &&
            ::setresgid(nobodyGroup, nobodyGroup, nobodyGroup) == 0 &&
            ::setresuid(nobodyUser, nobodyUser, nobodyUser) == 0) {
            // An exception must not unwind into the child's copy of the test runner, which would
            // then carry on with the remaining tests.
            try {
                said = work().toUtf8();
            } catch (...) {
                said = "child: an exception escaped";
            }
        }
        // A pipe may accept only part of a long text, so the loop continues from the bytes already
        // written.
        for (qsizetype done = 0; done < said.size();) {
            const ssize_t written =
                ::write(channel[1], said.constData() + done, said.size() - done);
            if (written <= 0)
                break;
            done += written;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // Reading comes before waitpid, since a child with more text than the pipe holds would block
    // while the parent waited. End of file arrives only when no write end is open, which is why
    // the parent has closed its own.
    QByteArray heard;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        heard.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    // A child killed by a signal did not exit normally, so whatever text it had sent is dropped in
    // favour of this message.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return QStringLiteral("child: ended abnormally");
    return QString::fromUtf8(heard);
}
