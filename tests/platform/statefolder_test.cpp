// Our folders under the state folder: made owner-only, reached without following a link, and
// refused when a part of them is a link, a file or another user's.
#include "filehelpers.h"

#include "platform/statefolder.h"

#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs ownStateFolder against a throwaway state folder by pointing XDG_STATE_HOME into a temporary
// folder before each test and putting the old value back afterwards. The state folder itself is
// not created in advance, so a test starts from nothing and plants what it needs. Plain tests
// check the returned path and the mode bits on disk. The parameterized fixture plants one obstacle
// per case, then expects an empty result, a particular errno and an untouched folder elsewhere.
class StateFolder : public testing::Test {
  protected:
    QTemporaryDir temp;
    QByteArray oldState;

    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        oldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", oldState); }
    QString state() const { return temp.filePath(QStringLiteral("state")); }
    // The argument is appended as it stands, so it must begin with a slash; left out, the result
    // is the Quillet folder itself.
    QString ours(const QString& below = {}) const {
        return state() + QStringLiteral("/Quillet") + below;
    }
};

TEST_F(StateFolder, IsMadeOwnerOnlyFromOurFolderDown) {
    const QString made = ownStateFolder(QStringLiteral("swap/home/ann"), true);
    EXPECT_EQ(made, ours(QStringLiteral("/swap/home/ann")));
    // Each level is checked by itself, because intermediate folders made with default permissions
    // would go unnoticed if only the last one were looked at. The empty part stands for the
    // Quillet folder.
    for (const QString& part : {QStringLiteral(""), QStringLiteral("/swap"),
                                QStringLiteral("/swap/home"), QStringLiteral("/swap/home/ann")})
        EXPECT_EQ(modeBits(ours(part)), mode_t(0700)) << qPrintable(part);
}

// The folder asked for is recovery, but the one opened to 0755 is its parent: the whole chain is
// narrowed, even when nothing may be created.
TEST_F(StateFolder, OneOfOursThatGrantsMoreIsNarrowed) {
    makeFolder(ours(QStringLiteral("/recovery")));
    ASSERT_EQ(::chmod(QFile::encodeName(ours()).constData(), 0755), 0);
    EXPECT_EQ(ownStateFolder(QStringLiteral("recovery"), false), ours(QStringLiteral("/recovery")));
    EXPECT_EQ(modeBits(ours()), mode_t(0700));
}

TEST_F(StateFolder, MissingWithoutCreateIsNotMade) {
    EXPECT_EQ(ownStateFolder(QStringLiteral("recovery"), false), QString());
    EXPECT_FALSE(QFileInfo::exists(ours()));
}

struct Refusal {
    const char* name;
    // Runs once the state folder exists and is empty; elsewhere is an empty folder of mode 0755
    // that a planted link can lead to.
    std::function<void(const QString& state, const QString& elsewhere)> plant;
    int error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class StateFolderRefusal : public StateFolder, public testing::WithParamInterface<Refusal> {};

TEST_P(StateFolderRefusal, LeavesWhatIsThereAsItIs) {
    const Refusal& r = GetParam();
    const QString elsewhere = temp.filePath(QStringLiteral("elsewhere"));
    makeFolder(elsewhere);
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    makeFolder(state());
    r.plant(state(), elsewhere);
    // GTEST_SKIP inside plant returns only from the lambda, so the test has to leave by itself.
    if (testing::Test::IsSkipped())
        return;

    // Cleared so that an errno left over from the planting cannot pass for the refusal's own.
    errno = 0;
    EXPECT_EQ(ownStateFolder(QStringLiteral("recovery"), true), QString());
    EXPECT_EQ(errno, r.error);
    // chmod follows links, so narrowing through a planted link would show here as 0700.
    EXPECT_EQ(modeBits(elsewhere), mode_t(0755)) << "nothing of someone else's is narrowed";
    EXPECT_EQ(entries(elsewhere), QStringList()) << "nothing is made in it";
}

INSTANTIATE_TEST_SUITE_P(
    Plants, StateFolderRefusal,
    testing::Values(Refusal{"OurFolderIsALink",
                            [](const QString& state, const QString& elsewhere) {
                                makeLink(elsewhere, state + QStringLiteral("/Quillet"));
                            },
                            ENOTDIR},
                    Refusal{"RecoveryIsALink",
                            [](const QString& state, const QString& elsewhere) {
                                makeFolder(state + QStringLiteral("/Quillet"));
                                makeLink(elsewhere, state + QStringLiteral("/Quillet/recovery"));
                            },
                            ENOTDIR},
                    Refusal{"RecoveryIsAFile",
                            [](const QString& state, const QString&) {
                                makeFolder(state + QStringLiteral("/Quillet"));
                                writeBytes(state + QStringLiteral("/Quillet/recovery"), "x");
                            },
                            ENOTDIR},
                    Refusal{"OurFolderIsAnotherUsers",
                            [](const QString& state, const QString& elsewhere) {
                                // Root could use the other user's folder regardless of its mode,
                                // so EPERM here has to come from the ownership and not from a
                                // failed access.
                                if (::geteuid() != 0)
                                    GTEST_SKIP() << "only root can give a folder to another user";
                                const QByteArray folder =
                                    QFile::encodeName(state + QStringLiteral("/Quillet"));
                                ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
                                ASSERT_EQ(::chown(folder.constData(), 65534, 65534), 0);
                                Q_UNUSED(elsewhere);
                            },
                            EPERM}),
    [](const auto& info) { return std::string(info.param.name); });

// Links are refused only from the Quillet folder down. A state folder that is itself a link is
// followed, keeps its 0755, and the returned path still goes through the link's name.
TEST_F(StateFolder, TheStateFolderItselfIsTakenAsItIs) {
    const QString real = temp.filePath(QStringLiteral("real-state"));
    makeFolder(real);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0755), 0);
    makeLink(real, state());
    EXPECT_EQ(ownStateFolder(QStringLiteral("recovery"), true), ours(QStringLiteral("/recovery")));
    EXPECT_TRUE(QFileInfo(real + QStringLiteral("/Quillet/recovery")).isDir());
    EXPECT_EQ(modeBits(real), mode_t(0755));
}

} // namespace
