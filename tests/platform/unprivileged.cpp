// Re-running one test as the user "nobody".
#include "unprivileged.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The id is passed as a number for both user and group, so no lookup by name is needed.
constexpr int nobody = 65534;
}

UnprivilegedRun rerunAsUnprivilegedUser() {
    // In the child, setpriv has already dropped root, so this same check answers Here and the test
    // body runs there instead of starting another child.
    if (::geteuid() != 0)
        return UnprivilegedRun::Here;
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return UnprivilegedRun::Impossible;

    // This is null outside a running test, so the function must be called from a test's body.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QStringLiteral("%1.%2").arg(test->test_suite_name(), test->name());

    // The child's temporary folders go here, where nobody may write; root cleans up after it.
    QTemporaryDir home;
    if (!home.isValid() || ::chmod(QFile::encodeName(home.path()).constData(), 0777) != 0) {
        ADD_FAILURE() << "cannot make a world-writable folder for the unprivileged run";
        return UnprivilegedRun::InChild;
    }

    // Declared after the folder and so destroyed before it: the process is gone by the time its
    // temporary folder is removed.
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
    // A child that could not start also gives false here. The exit code alone would not do,
    // because a run in which the test was skipped exits with 0 too.
    const bool finished = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    // The child must have run exactly this test, and passed it.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        !output.contains("[  PASSED  ] 1 test."))
        ADD_FAILURE() << "as user " << nobody << ", " << qPrintable(name) << " failed:\n"
                      << output.constData();
    // Returned after a failure as well, so that the caller leaves the test and its body does not
    // go on as root.
    return UnprivilegedRun::InChild;
}
