// Where a companion goes: beside its file, or, when the file's folder refuses new files, in a
// folder of our own under the per-user state folder.
#include "filehelpers.h"
#include "support/unprivileged.h"

#include "platform/companiondir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {
// Sets an environment variable for the rest of a test, or unsets it (value null).
class ScopedVariable {
  public:
    // The old value is read before the new one is set. qgetenv gives an empty array both for an
    // unset variable and for an empty one, so had_ records which it was.
    ScopedVariable(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

struct StateCase {
    const char* name;
    bool folderWritable;
    bool stateHomeSet;
    bool stateHomeRelative;
    const char* expected; // relative to the test's root; "<folder>" is the file's own folder
};

class CompanionDir : public testing::TestWithParam<StateCase> {};

TEST_P(CompanionDir, IsTheFilesFolderOrOurOwn) {
    const StateCase& row = GetParam();
    // Permission bits do not hold root back, so a 0555 folder refuses new files only when the test
    // runs as another user.
    if (!row.folderWritable)
        RUN_AS_UNPRIVILEGED_USER();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.filePath(QStringLiteral("files"));
    makeFolder(folder);
    writeBytes(folder + QStringLiteral("/notes.txt"), "text\n");
    makeFolder(temp.filePath(QStringLiteral("home")));
    // The mode is set last, since notes.txt could not be created in a folder that is already
    // read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), row.folderWritable ? 0755 : 0555), 0);

    const QByteArray home = QFile::encodeName(temp.filePath(QStringLiteral("home")));
    const QByteArray state = row.stateHomeRelative ? QByteArray("relative/state")
                                                   : QFile::encodeName(temp.filePath("state"));
    const ScopedVariable homeVariable("HOME", &home);
    const ScopedVariable stateVariable("XDG_STATE_HOME", row.stateHomeSet ? &state : nullptr);

    // The folder is made writable again right after this call, so that the temporary folder can be
    // emptied even if a check below fails.
    const QString found = companionDirFor(folder + QStringLiteral("/notes.txt"));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // Our own folder repeats the file's full path under the swap root: for /tmp/t/files it ends in
    // swap/tmp/t/files. Files of the same name from different folders therefore do not meet.
    const QString expected = QString::fromLatin1(row.expected) == QStringLiteral("<folder>")
                                 ? folder
                                 : temp.filePath(QString::fromLatin1(row.expected)) + folder;
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(QFileInfo(found).isDir());
    if (found != folder) {
        // Both the innermost folder and the swap root must be closed to other users.
        EXPECT_EQ(modeBits(found), mode_t(0700));
        EXPECT_EQ(modeBits(temp.filePath(QString::fromLatin1(row.expected))), mode_t(0700));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, CompanionDir,
                         testing::Values(StateCase{"WritableFolder", true, true, false, "<folder>"},
                                         StateCase{"ReadOnlyFolderToStateHome", false, true, false,
                                                   "state/Quillet/swap"},
                                         StateCase{"ReadOnlyFolderWithoutStateHome", false, false,
                                                   false, "home/.local/state/Quillet/swap"},
                                         StateCase{"RelativeStateHomeIsIgnored", false, true, true,
                                                   "home/.local/state/Quillet/swap"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompanionDirNone, ForNoFileThereIsNoFolder) {
    EXPECT_EQ(companionDirFor(QString()), QString());
}
} // namespace
