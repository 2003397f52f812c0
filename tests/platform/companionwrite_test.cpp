// Writing a file's companions (swap file, backup): whatever was planted at their names is replaced
// and never written through, and they grant nobody more than the file they stand for.
#include "filehelpers.h"
#include "support/unprivileged.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/safewrite.h"
#include "support/faultyfilesystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

namespace {
// Each test prepares a temporary folder, writes notes.txt or one of its companions, and then
// inspects the bytes, modes, owners and folder listing. Most writes go through companionError,
// which turns a CommandError into its message, so success reads as an empty string. The tests of
// temporary names call safeWriteFile and safeWriteCompanion directly, to pass in their own system
// calls. secret.txt lies outside the folder as the target of planted links, and
// expectSecretUntouched tells whether anything got through to it. Tests that need a file with
// another owner or group skip unless run by root.
const QByteArray fileBytes("the user's file\n");
const QByteArray secretBytes("outside the folder, never to be written\n");
// 13 bytes repeated 5000 times give 65000, far longer than any content it replaces, so a short
// write or leftover old bytes would show.
const QByteArray companionBytes = QByteArray("unsaved text\n").repeated(5000);

// ASSERT_EQ needs a function returning void and on failure leaves only this helper; the calling
// test carries on with the failure recorded.
void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

struct stat statusOf(const QString& path) {
    // The struct starts zeroed and lstat's result is not checked, so a missing path reads as mode
    // 0, which is no regular file. lstat also describes a link itself, not what it points to.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Only CommandError is turned into text; any other exception passes through and fails the test.
QString companionError(FileSystem& fs, const QString& path, const QString& forFile) {
    try {
        fs.writeCompanion(path, companionBytes, forFile);
    } catch (const CommandError& error) {
        return error.message();
    }
    return {};
}

// folder/notes.txt, and beside the folder secret.txt (mode 0600), which the planted things aim at.
class CompanionFolder : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        makeFolder(folder());
        writeBytes(notes(), fileBytes);
        writeBytes(secret(), secretBytes);
        setMode(secret(), 0600);
    }
    // A folder without write permission could not be emptied when the temporary folder is removed.
    void TearDown() override { setMode(folder(), 0755); }

    QString root() const { return temp_.path(); }
    QString folder() const { return temp_.filePath(QStringLiteral("folder")); }
    QString notes() const { return folder() + QStringLiteral("/notes.txt"); }
    QString secret() const { return temp_.filePath(QStringLiteral("secret.txt")); }

    // The mode is checked too, since a chmod through a planted link would change it while leaving
    // the bytes alone. notes.txt is included because one of the links aims at it.
    void expectSecretUntouched() const {
        EXPECT_EQ(readBytes(secret()), secretBytes);
        EXPECT_EQ(modeBits(secret()), mode_t(0600));
        EXPECT_EQ(readBytes(notes()), fileBytes);
    }

  private:
    QTemporaryDir temp_;
};

// Opening the companion's name and writing to it would go wrong with each of these: links lead to
// another file, a pipe waits for a reader, a device swallows the bytes and a folder cannot be
// written.
enum class Plant {
    LinkToOutsideFile,
    LinkToTheFileItself,
    LinkToMissingFile,
    HardLinkToOutsideFile,
    Pipe,
    CharacterDevice,
    EmptyFolder,
};

// The text becomes part of a test name, where GoogleTest accepts only letters, digits and
// underscores.
const char* plantName(Plant plant) {
    switch (plant) {
    case Plant::LinkToOutsideFile:
        return "LinkToOutsideFile";
    case Plant::LinkToTheFileItself:
        return "LinkToTheFileItself";
    case Plant::LinkToMissingFile:
        return "LinkToMissingFile";
    case Plant::HardLinkToOutsideFile:
        return "HardLinkToOutsideFile";
    case Plant::Pipe:
        return "Pipe";
    case Plant::CharacterDevice:
        return "CharacterDevice";
    case Plant::EmptyFolder:
        return "EmptyFolder";
    }
    return "?";
}

// (the companion's ending, what was planted at its name)
class PlantedAtCompanionName : public CompanionFolder,
                               public testing::WithParamInterface<std::tuple<const char*, Plant>> {
};

TEST_P(PlantedAtCompanionName, IsReplacedAndNeverWrittenThrough) {
    const auto [ending, plant] = GetParam();
    const QString companion = notes() + QString::fromLatin1(ending);
    const QByteArray name = QFile::encodeName(companion);
    switch (plant) {
    case Plant::LinkToOutsideFile:
        makeLink(secret(), companion);
        break;
    case Plant::LinkToTheFileItself:
        // A relative target is resolved from the link's own folder, so this link points at the
        // notes.txt beside it.
        makeLink(QStringLiteral("notes.txt"), companion);
        break;
    case Plant::LinkToMissingFile:
        // Nothing exists at the target, so a write that followed the link would create the file
        // outside the folder; the check after the write looks for exactly that.
        makeLink(root() + QStringLiteral("/created-outside.txt"), companion);
        break;
    case Plant::HardLinkToOutsideFile:
        // A hard link is the same inode as the secret, and no link check can tell it apart. Only
        // putting a new file at the name keeps the secret's bytes; truncating and rewriting would
        // destroy them.
        ASSERT_EQ(::link(QFile::encodeName(secret()).constData(), name.constData()), 0);
        break;
    case Plant::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
        break;
    case Plant::CharacterDevice:
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "only root may make a device node (here: /dev/null's)";
        break;
    case Plant::EmptyFolder:
        makeFolder(companion);
        break;
    }

    const QString error = companionError(systemFileSystem(), companion, notes());

    expectSecretUntouched();
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/created-outside.txt")));
    // A file cannot be renamed over a folder, so this plant alone is not replaced: the write
    // fails, and the folder stays as empty as it was.
    if (plant == Plant::EmptyFolder) {
        EXPECT_EQ(error, QStringLiteral("Cannot create file %1: Is a directory").arg(companion));
        EXPECT_TRUE(QFileInfo(companion).isDir());
        EXPECT_EQ(entries(companion), QStringList());
    } else {
        EXPECT_EQ(error, QString());
        // Checked first: reading a pipe left in place would wait for a writer.
        ASSERT_TRUE(S_ISREG(statusOf(companion).st_mode)) << "a regular file of its own";
        // A count of 2 would mean the companion still shares its inode with the secret.
        EXPECT_EQ(statusOf(companion).st_nlink, nlink_t(1));
        EXPECT_EQ(readBytes(companion), companionBytes);
    }
    // The full listing also proves that no temporary file stays behind, even after the failed
    // write.
    EXPECT_EQ(entries(folder()),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("notes.txt") + ending}));
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedAtCompanionName,
    testing::Combine(testing::Values(".~QZ", ".BAK"),
                     testing::Values(Plant::LinkToOutsideFile, Plant::LinkToTheFileItself,
                                     Plant::LinkToMissingFile, Plant::HardLinkToOutsideFile,
                                     Plant::Pipe, Plant::CharacterDevice, Plant::EmptyFolder)),
    [](const auto& info) {
        // The endings contain characters that are not allowed in a test name, so each is turned
        // into a word.
        const std::string ending = std::get<0>(info.param);
        return std::string(ending == ".~QZ" ? "Swap" : "Backup") +
               plantName(std::get<1>(info.param));
    });

// Creates a link to the secret, or a pipe, at each temporary name right before the write tries
// it, as a guesser of our random names would.
class PlantingCalls : public SafeWriteCalls {
  public:
    explicit PlantingCalls(QString secret) : secret_(std::move(secret)) {}
    // The plant is made just before the real call, which then finds the name taken. The first call
    // meets a link and the second a pipe; from the third on nothing is planted, so the write
    // succeeds only if it goes on to a third name.
    int createExclusive(const QByteArray& path, mode_t mode) override {
        if (planted_ < 2) {
            const int made = planted_++ == 0 ? ::symlink(QFile::encodeName(secret_).constData(),
                                                         path.constData())
                                             : ::mkfifo(path.constData(), 0666);
            if (made != 0)
                ADD_FAILURE() << "cannot plant at " << path.constData();
            // The names are chosen inside the write, so the test can learn them only from here.
            plantedNames << QFile::decodeName(path);
        }
        return SafeWriteCalls::createExclusive(path, mode);
    }
    QStringList plantedNames;

  private:
    QString secret_;
    int planted_ = 0;
};

struct TemporaryCase {
    const char* name;
    bool companion; // notes.txt.~QZ for notes.txt; else notes.txt itself
};

class PlantedAtTemporaryName : public CompanionFolder,
                               public testing::WithParamInterface<TemporaryCase> {};

TEST_P(PlantedAtTemporaryName, IsPassedOverAndLeftAlone) {
    PlantingCalls calls(secret());
    const QString target = GetParam().companion ? notes() + QStringLiteral(".~QZ") : notes();
    if (GetParam().companion)
        safeWriteCompanion(target, companionBytes, notes(), calls);
    else
        safeWriteFile(target, companionBytes, calls);

    EXPECT_EQ(readBytes(target), companionBytes);
    // expectSecretUntouched does not fit here: it also expects the old bytes in notes.txt, which
    // the UserFile case has just replaced.
    EXPECT_EQ(readBytes(secret()), secretBytes);
    // Two plants mean that at least two names were refused before the write went through.
    ASSERT_EQ(calls.plantedNames.size(), 2);
    EXPECT_TRUE(QFileInfo(calls.plantedNames[0]).isSymLink());
    EXPECT_TRUE(S_ISFIFO(statusOf(calls.plantedNames[1]).st_mode));
    QStringList expected{QStringLiteral("notes.txt"), QFileInfo(calls.plantedNames[0]).fileName(),
                         QFileInfo(calls.plantedNames[1]).fileName()};
    if (GetParam().companion)
        expected << QStringLiteral("notes.txt.~QZ");
    // The planted names are not known beforehand, so their place in the listing is found by
    // sorting.
    expected.sort();
    EXPECT_EQ(entries(folder()), expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, PlantedAtTemporaryName,
                         testing::Values(TemporaryCase{"UserFile", false},
                                         TemporaryCase{"Companion", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModeCase {
    const char* name;
    mode_t fileMode;
    mode_t companionMode;
};

class CompanionMode : public CompanionFolder, public testing::WithParamInterface<ModeCase> {};

// An older, wider companion is narrowed too: the write replaces it.
TEST_P(CompanionMode, FollowsTheFileNeverWider) {
    // Swap file and backup follow the same rule, so each row is run for both endings.
    for (const char* ending : {".~QZ", ".BAK"}) {
        const QString companion = notes() + QString::fromLatin1(ending);
        writeBytes(companion, "from an older run\n");
        // chmod is not narrowed by the umask, so the old companion really starts at 0666, wider
        // than any mode expected afterwards.
        setMode(companion, 0666);
        setMode(notes(), GetParam().fileMode);
        EXPECT_EQ(companionError(systemFileSystem(), companion, notes()), QString());
        EXPECT_EQ(modeBits(companion), GetParam().companionMode) << ending;
        EXPECT_EQ(readBytes(companion), companionBytes) << ending;
    }
}

// Every row fits (fileMode & 0777) | 0600: the owner can always read and write the companion,
// while group and others get just what the file gives them. So 0400 and 0200 both become 0600, and
// 04755 loses its set-user-ID bit and becomes 0755.
INSTANTIATE_TEST_SUITE_P(Modes, CompanionMode,
                         testing::Values(ModeCase{"Private0600", 0600, 0600},
                                         ModeCase{"GroupReadable0640", 0640, 0640},
                                         ModeCase{"WorldReadable0644", 0644, 0644},
                                         ModeCase{"OthersOnly0604", 0604, 0604},
                                         ModeCase{"ReadOnly0400StaysTheOwners", 0400, 0600},
                                         ModeCase{"WriteOnly0200CanBeReadBack", 0200, 0600},
                                         ModeCase{"Executable0750", 0750, 0750},
                                         ModeCase{"SetUserIdDropped04755", 04755, 0755}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanionFolder, CompanionOfAMissingFileTakesTheUmask) {
    // With no file to copy a mode from, 0666 less the umask 027 gives 0640. The umask applies to
    // the whole process, so it is put back before the checks, where a failure could not skip it.
    const mode_t saved = ::umask(027);
    const QString companion = folder() + QStringLiteral("/new.txt.~QZ");
    const QString error =
        companionError(systemFileSystem(), companion, folder() + QStringLiteral("/new.txt"));
    ::umask(saved);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(modeBits(companion), mode_t(0640));
}

TEST_F(CompanionFolder, CompanionOfALinkedFileFollowsTheFileBehindTheLink) {
    // A link's own mode on Linux is 0777, so 0600 on the companion can only come from the file
    // behind the link.
    setMode(secret(), 0600);
    makeLink(secret(), folder() + QStringLiteral("/linked.txt"));
    const QString companion = folder() + QStringLiteral("/linked.txt.~QZ");
    EXPECT_EQ(
        companionError(systemFileSystem(), companion, folder() + QStringLiteral("/linked.txt")),
        QString());
    EXPECT_EQ(modeBits(companion), mode_t(0600));
    expectSecretUntouched();
}

TEST_F(CompanionFolder, CompanionTakesTheFilesOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand the file to another owner beforehand";
    setMode(notes(), 0640);
    // The user running the test is root, so a companion that merely kept its creator's owner and
    // group would fail the checks below.
    ASSERT_EQ(::chown(QFile::encodeName(notes()).constData(), nobodyUser, nobodyGroup), 0);
    const QString companion = notes() + QStringLiteral(".BAK");
    EXPECT_EQ(companionError(systemFileSystem(), companion, notes()), QString());
    EXPECT_EQ(statusOf(companion).st_uid, nobodyUser);
    EXPECT_EQ(statusOf(companion).st_gid, nobodyGroup);
    EXPECT_EQ(modeBits(companion), mode_t(0640));
}

struct ForeignGroupCase {
    const char* name;
    bool companion;
};

class ForeignGroup : public CompanionFolder,
                     public testing::WithParamInterface<ForeignGroupCase> {};

// The user "nobody" owns notes.txt, but its group is root's, which nobody is not in: what it
// writes gets nobody's own group, and that group must not gain what root's group had.
TEST_P(ForeignGroup, OwnGroupGainsNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the file a group its owner is not in";
    // QTemporaryDir makes its folder for the owner alone, so nobody could not even reach
    // notes.txt. The inner folder needs 0777 because the write creates a new file in it.
    setMode(root(), 0755);
    setMode(folder(), 0777);
    setMode(notes(), 0640);
    ASSERT_EQ(::chown(QFile::encodeName(notes()).constData(), nobodyUser, 0), 0);
    const QString written = GetParam().companion ? notes() + QStringLiteral(".~QZ") : notes();
    const QString notesName = notes();
    const bool companion = GetParam().companion;

    // The write runs in a process of its own, and its outcome comes back as a string: the error's
    // message or "written".
    const QString said = inUnprivilegedProcess([&] {
        try {
            if (companion)
                systemFileSystem().writeCompanion(written, companionBytes, notesName);
            else
                systemFileSystem().writeFile(written, companionBytes);
        } catch (const CommandError& error) {
            return error.message();
        }
        return QStringLiteral("written");
    });

    EXPECT_EQ(said, QStringLiteral("written"));
    EXPECT_EQ(readBytes(written), companionBytes);
    EXPECT_EQ(statusOf(written).st_gid, nobodyGroup);
    // The file's 0640 let root's group read. The new file belongs to nobody's group instead, so
    // the group's read bit is dropped and 0600 remains.
    EXPECT_EQ(modeBits(written), mode_t(0600));
}

INSTANTIATE_TEST_SUITE_P(Writes, ForeignGroup,
                         testing::Values(ForeignGroupCase{"UserFile", false},
                                         ForeignGroupCase{"Companion", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanionFolder, FaultsAtTheCompanionLeaveItAsItWas) {
    const QString companion = notes() + QStringLiteral(".~QZ");
    // An earlier swap file may be the only copy of unsaved text, so a failed write must not have
    // emptied or removed it.
    writeBytes(companion, "earlier swap\n");
    FaultyFileSystem fs;
    fs.failWrites(WriteFault::DiskFull, QStringLiteral(".~QZ"));
    EXPECT_EQ(companionError(fs, companion, notes()),
              QStringLiteral("Cannot create file %1: No space left on device").arg(companion));
    EXPECT_EQ(readBytes(companion), QByteArray("earlier swap\n"));
    // The unfinished temporary file is removed on failure as well.
    EXPECT_EQ(entries(folder()),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("notes.txt.~QZ")}));
}
} // namespace
