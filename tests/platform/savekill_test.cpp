// A save killed at each of its system calls in turn: strace runs quillet_savetool and delivers
// SIGKILL on entry to the N-th call of one name, for every name the save uses and N = 1, 2, ...
// until the save gets through. After every kill the file holds the whole old or the whole new
// content, and nothing lies beside it but our own temporary file.
#include "filehelpers.h"

#include "platform/safewrite.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Sizes differ, so that a cut-short or mixed file can never pass for either.
const QByteArray oldBytes = QByteArray("old content, line kept\r\n").repeated(12500); // 300 KB
const QByteArray newBytes = QByteArray("NEW CONTENT\n").repeated(35000);              // 420 KB
constexpr mode_t fileMode = 0640;
constexpr int maxCallsPerName = 200;

struct Outcome {
    bool finished = false; // strace itself ran to the end within the time allowed
    bool killed = false;   // the tool died of SIGKILL
    int exitCode = -1;
    QByteArray output;
};

Outcome runStrace(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("strace"), arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(30000);
    // strace ends itself with the signal that ended the traced program.
    outcome.killed = process.exitStatus() == QProcess::CrashExit && process.exitCode() == SIGKILL;
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.output = process.readAll();
    return outcome;
}

// The names of the system calls the save makes, in order of first use: every call in the trace
// from the first one that names the target (the tool leaves right after the save).
QStringList saveCallNames(const QByteArray& trace, const QString& target) {
    static const QRegularExpression call(QStringLiteral("^(?:\\d+\\s+)?([a-z0-9_]+)\\("));
    const QString quoted = u'"' + target + u'"';
    QStringList names;
    bool inSave = false;
    for (const QByteArray& line : trace.split('\n')) {
        const QString text = QString::fromUtf8(line);
        inSave = inSave || text.contains(quoted);
        const QRegularExpressionMatch match = call.match(text);
        if (!inSave || !match.hasMatch())
            continue;
        const QString name = match.captured(1);
        if (name != QStringLiteral("exit_group") && !names.contains(name))
            names << name;
    }
    return names;
}

class SaveKilledAtEachCall : public testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            GTEST_SKIP() << "strace is not installed (Debian package strace)";
        const Outcome probe = runStrace({QStringLiteral("-f"), QStringLiteral("-o"),
                                         QStringLiteral("/dev/null"), QStringLiteral("true")});
        if (!probe.finished || probe.exitCode != 0)
            GTEST_SKIP() << "strace cannot trace a program here (ptrace not permitted?): "
                         << probe.output.constData();
        ASSERT_TRUE(temp_.isValid());
        makeFolder(folder());
        writeBytes(content(), newBytes);
    }

    QString folder() const { return temp_.filePath(QStringLiteral("folder")); }
    QString target() const { return folder() + QStringLiteral("/notes.txt"); }
    QString content() const { return temp_.filePath(QStringLiteral("content.bin")); }
    QString trace() const { return temp_.filePath(QStringLiteral("trace.log")); }
    QStringList toolArguments() const {
        return {QStringLiteral(QUILLET_SAVETOOL), target(), content()};
    }

    void putOldFile() {
        QFile::remove(target());
        writeBytes(target(), oldBytes);
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), fileMode), 0);
    }

  private:
    QTemporaryDir temp_;
};

TEST_F(SaveKilledAtEachCall, FileIsAlwaysWholeOldOrWholeNew) {
    const QRegularExpression temporaryName(
        QStringLiteral("^\\.notes\\.txt%1[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(QString::fromLatin1(safeWriteTemporaryMarker))));

    // One untouched run, traced, tells which calls the save makes.
    putOldFile();
    const Outcome traced = runStrace(
        QStringList{QStringLiteral("-f"), QStringLiteral("-o"), trace()} + toolArguments());
    ASSERT_TRUE(traced.finished && traced.exitCode == 0) << traced.output.constData();
    ASSERT_EQ(readBytes(target()), newBytes);
    QFile log(trace());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList names = saveCallNames(log.readAll(), target());
    ASSERT_FALSE(names.isEmpty()) << "no system call in the trace names " << qPrintable(target());

    int keptOld = 0;
    int foundNew = 0;
    int temporariesLeft = 0;
    for (const QString& name : names) {
        bool saved = false;
        for (int n = 1; n <= maxCallsPerName && !saved; ++n) {
            putOldFile();
            const QString at = QStringLiteral("%1 #%2").arg(name).arg(n);
            const Outcome run = runStrace(
                QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                            QStringLiteral("/dev/null"), QStringLiteral("-e"),
                            QStringLiteral("trace=") + name, QStringLiteral("-e"),
                            QStringLiteral("inject=%1:signal=KILL:when=%2").arg(name).arg(n)} +
                toolArguments());
            ASSERT_TRUE(run.finished) << "the save hangs when killed at " << qPrintable(at);
            saved = !run.killed;
            if (saved) {
                ASSERT_EQ(run.exitCode, 0)
                    << "at " << qPrintable(at) << ": " << run.output.constData();
            }

            const QByteArray found = readBytes(target());
            ASSERT_TRUE(found == oldBytes || found == newBytes)
                << "killed at " << qPrintable(at) << ": " << found.size()
                << " bytes that are neither the old nor the new content";
            EXPECT_EQ(modeBits(target()), fileMode) << "killed at " << qPrintable(at);
            if (saved) {
                EXPECT_EQ(found, newBytes) << "the save of " << qPrintable(at) << " got through";
            } else if (found == oldBytes) {
                ++keptOld;
            } else {
                ++foundNew;
            }
            for (const QString& entry : entries(folder())) {
                if (entry == QStringLiteral("notes.txt"))
                    continue;
                ASSERT_TRUE(!saved && temporaryName.match(entry).hasMatch())
                    << "after " << (saved ? "the save through " : "the kill at ") << qPrintable(at)
                    << ": stray file " << qPrintable(entry);
                ++temporariesLeft;
                QFile::remove(folder() + u'/' + entry);
            }
        }
        EXPECT_TRUE(saved) << "the save never got past " << qPrintable(name) << " #"
                           << maxCallsPerName;
    }
    // Kills before the rename, inside the write and after the rename all really happened.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(temporariesLeft, 0);
    EXPECT_GT(foundNew, 0) << "no kill came after the rename: " << qPrintable(names.join(u' '));
}
} // namespace
