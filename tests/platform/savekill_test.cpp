// A save killed at each of its system calls in turn: strace runs quillet_savetool and delivers
// SIGKILL on entry to the N-th call of one name, for every name the save uses and N = 1, 2, ...
// until the save gets through. After every kill the file holds the whole old or the whole new
// content, and nothing lies beside it but our own temporary file; a companion written over a
// planted link never reaches the link's file. Then a writer killed at random moments.
#include "filehelpers.h"

#include "platform/safewrite.h"

#include "platform/filesystem.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A system call the save makes, and how often the program made it before the save began: strace
// counts a call's N from the program's start, and a sanitized build maps memory hundreds of
// times before main.
struct SaveCall {
    QString name;
    int before = 0;
};

// The calls the save makes, in order of first use: every call in the trace from the first one
// that names the target (the tool leaves right after the save).
QList<SaveCall> saveCalls(const QByteArray& trace, const QString& target) {
    static const QRegularExpression call(QStringLiteral("^(?:\\d+\\s+)?([a-z0-9_]+)\\("));
    const QString quoted = u'"' + target + u'"';
    QHash<QString, int> seen;
    QList<SaveCall> calls;
    bool inSave = false;
    for (const QByteArray& line : trace.split('\n')) {
        const QString text = QString::fromUtf8(line);
        inSave = inSave || text.contains(quoted);
        const QRegularExpressionMatch match = call.match(text);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        const int earlier = seen.value(name);
        seen[name] = earlier + 1;
        const bool known = std::any_of(calls.begin(), calls.end(),
                                       [&](const SaveCall& c) { return c.name == name; });
        if (inSave && name != QStringLiteral("exit_group") && !known)
            calls.push_back({name, earlier});
    }
    return calls;
}

struct KillCase {
    const char* name;
    // The save writes notes.txt.~QZ as the companion of notes.txt, where a link to a file outside
    // the folder was planted; else it writes notes.txt itself.
    bool companion;
};

class SaveKilledAtEachCall : public testing::TestWithParam<KillCase> {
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

    bool companion() const { return GetParam().companion; }
    QString folder() const { return temp_.filePath(QStringLiteral("folder")); }
    QString notes() const { return folder() + QStringLiteral("/notes.txt"); }
    QString target() const { return companion() ? notes() + QStringLiteral(".~QZ") : notes(); }
    QString secret() const { return temp_.filePath(QStringLiteral("secret.txt")); }
    QString content() const { return temp_.filePath(QStringLiteral("content.bin")); }
    QString trace() const { return temp_.filePath(QStringLiteral("trace.log")); }
    QStringList toolArguments() const {
        QStringList arguments{QStringLiteral(QUILLET_SAVETOOL), target(), content()};
        if (companion())
            arguments << notes();
        return arguments;
    }

    // The old state: notes.txt with the old bytes, and for a companion the planted link, through
    // which the old bytes are read.
    void putOldFile() {
        QFile::remove(target());
        writeBytes(notes(), oldBytes);
        ASSERT_EQ(::chmod(QFile::encodeName(notes()).constData(), fileMode), 0);
        if (companion()) {
            QFile::remove(secret());
            writeBytes(secret(), oldBytes);
            ASSERT_EQ(::chmod(QFile::encodeName(secret()).constData(), secretMode), 0);
            makeLink(secret(), target());
        }
    }

    // What the names hold now; empty when all is well.
    std::string whatIsWrong(bool saved) const {
        const QByteArray found = readBytes(target());
        if (found != oldBytes && found != newBytes)
            return std::to_string(found.size()) +
                   " bytes that are neither the old nor the new content";
        if (saved && found != newBytes)
            return "the save got through but the old content is there";
        const bool stillLink = QFileInfo(target()).isSymLink();
        if (companion() && (readBytes(secret()) != oldBytes || modeBits(secret()) != secretMode))
            return "the file behind the planted link was changed";
        if (companion() && stillLink != (found == oldBytes))
            return "the planted link holds the new content, or the new file the old";
        if (!stillLink && modeBits(target()) != fileMode)
            return "mode " + std::to_string(modeBits(target()));
        return {};
    }

  private:
    static constexpr mode_t secretMode = 0600;
    QTemporaryDir temp_;
};

TEST_P(SaveKilledAtEachCall, FileIsAlwaysWholeOldOrWholeNew) {
    const QString targetName = QFileInfo(target()).fileName();
    const QRegularExpression temporaryName(
        QStringLiteral("^\\.%1%2[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(targetName),
                 QRegularExpression::escape(QString::fromLatin1(safeWriteTemporaryMarker))));
    QStringList kept{QStringLiteral("notes.txt")};
    if (companion())
        kept << targetName;

    // One untouched run, traced, tells which calls the save makes.
    putOldFile();
    const Outcome traced = runStrace(
        QStringList{QStringLiteral("-f"), QStringLiteral("-o"), trace()} + toolArguments());
    ASSERT_TRUE(traced.finished && traced.exitCode == 0) << traced.output.constData();
    ASSERT_EQ(readBytes(target()), newBytes);
    QFile log(trace());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<SaveCall> calls = saveCalls(log.readAll(), target());
    ASSERT_FALSE(calls.isEmpty()) << "no system call in the trace names " << qPrintable(target());

    int keptOld = 0;
    int foundNew = 0;
    int temporariesLeft = 0;
    QStringList names;
    for (const auto& [name, before] : calls) {
        names << name;
        bool saved = false;
        for (int n = before + 1; n <= before + maxCallsPerName && !saved; ++n) {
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

            const std::string wrong = whatIsWrong(saved);
            ASSERT_EQ(wrong, std::string())
                << (saved ? "after the save through " : "killed at ") << qPrintable(at);
            if (!saved && readBytes(target()) == oldBytes)
                ++keptOld;
            else if (!saved)
                ++foundNew;
            for (const QString& entry : entries(folder())) {
                if (kept.contains(entry))
                    continue;
                ASSERT_TRUE(!saved && temporaryName.match(entry).hasMatch())
                    << "after " << (saved ? "the save through " : "the kill at ") << qPrintable(at)
                    << ": stray file " << qPrintable(entry);
                ++temporariesLeft;
                QFile::remove(folder() + u'/' + entry);
            }
        }
        EXPECT_TRUE(saved) << "the save never got past " << qPrintable(name) << " #"
                           << before + maxCallsPerName;
    }
    // Kills before the rename, inside the write and after the rename all really happened.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(temporariesLeft, 0);
    EXPECT_GT(foundNew, 0) << "no kill came after the rename: " << qPrintable(names.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Writes, SaveKilledAtEachCall,
                         testing::Values(KillCase{"UserFile", false},
                                         KillCase{"SwapFileOverPlantedLink", true}),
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
