// ACLs and other extended attributes: kept by a save and by moving a swap file onto its file,
// carried to the companions, and never widened when they cannot be carried.
#include "filehelpers.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/safewrite.h"
#include "support/faultyfilesystem.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/xattr.h>
#include <tuple>

namespace {
const QByteArray oldBytes("old content\n");
const QByteArray newBytes = QByteArray("new content\n").repeated(3000);

enum class Write { Save, MoveSwapOnto, Companion };

const char* writeName(Write write) {
    switch (write) {
    case Write::Save:
        return "Save";
    case Write::MoveSwapOnto:
        return "MoveSwapOnto";
    case Write::Companion:
        return "Companion";
    }
    return "?";
}

class AttributeFolder : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        makeFolder(folder());
        writeBytes(notes(), oldBytes);
        ASSERT_EQ(::chmod(QFile::encodeName(notes()).constData(), 0640), 0);
        const QString probe = temp_.filePath(QStringLiteral("probe"));
        writeBytes(probe, "");
        if (!setAcl(probe, QStringLiteral("u:nobody:r")))
            GTEST_SKIP() << "no ACLs here (setfacl from the Debian package acl, and a file "
                            "system that keeps them)";
    }

    QString folder() const { return temp_.filePath(QStringLiteral("folder")); }
    QString notes() const { return folder() + QStringLiteral("/notes.txt"); }
    QString swap() const { return notes() + QStringLiteral(".~QZ"); }

    // Writes newBytes the chosen way; gives the file that should now carry notes.txt's
    // attributes.
    QString write(Write how) {
        switch (how) {
        case Write::Save:
            systemFileSystem().writeFile(notes(), newBytes);
            return notes();
        case Write::MoveSwapOnto:
            writeBytes(swap(), newBytes);
            EXPECT_TRUE(moveFileOnto(swap(), notes()));
            return notes();
        case Write::Companion:
            systemFileSystem().writeCompanion(swap(), newBytes, notes());
            return swap();
        }
        return {};
    }

  private:
    QTemporaryDir temp_;
};

struct AclCase {
    const char* name;
    const char* entries; // as setfacl -m takes them
};

class AclKept : public AttributeFolder,
                public testing::WithParamInterface<std::tuple<AclCase, Write>> {};

TEST_P(AclKept, EntriesAndMaskComeAcross) {
    const auto [acl, how] = GetParam();
    ASSERT_TRUE(setAcl(notes(), QString::fromLatin1(acl.entries)));
    const QByteArray before = aclOf(notes());
    const QString written = write(how);
    EXPECT_EQ(readBytes(written), newBytes);
    EXPECT_EQ(aclOf(written), before);
    EXPECT_EQ(aclOf(notes()), before);
}

// With the owning group shut out, the mode's group bits show the mask: a copy of the bits alone
// would open the file to the owning group.
INSTANTIATE_TEST_SUITE_P(
    Acls, AclKept,
    testing::Combine(testing::Values(AclCase{"NamedUser", "u:nobody:rw"},
                                     AclCase{"OwningGroupShutOut", "g::-,u:nobody:rw"},
                                     AclCase{"NamedGroupOthersShutOut", "g:nogroup:r,o::-"}),
                     testing::Values(Write::Save, Write::MoveSwapOnto, Write::Companion)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + writeName(std::get<1>(info.param));
    });

class FolderDefaultAcl : public AttributeFolder, public testing::WithParamInterface<Write> {};

// The file had no ACL of its own: a new inode must not take one from its folder's default.
TEST_P(FolderDefaultAcl, IsNotAddedToAFileThatHadNone) {
    const QByteArray before = aclOf(notes());
    ASSERT_TRUE(setAcl(folder(), QStringLiteral("u:nobody:rw"), true));
    const QString written = write(GetParam());
    EXPECT_EQ(aclOf(written), before);
    EXPECT_FALSE(aclOf(written).contains("nobody"));
}

INSTANTIATE_TEST_SUITE_P(Writes, FolderDefaultAcl,
                         testing::Values(Write::Save, Write::MoveSwapOnto, Write::Companion),
                         [](const auto& info) { return std::string(writeName(info.param)); });

TEST_F(AttributeFolder, NewFileTakesItsFoldersDefaultAcl) {
    ASSERT_TRUE(setAcl(folder(), QStringLiteral("u:nobody:rw"), true));
    const QString fresh = folder() + QStringLiteral("/fresh.txt");
    systemFileSystem().writeFile(fresh, newBytes);
    EXPECT_TRUE(aclOf(fresh).contains("user:nobody:rw-")) << aclOf(fresh).constData();
}

class UserAttribute : public AttributeFolder, public testing::WithParamInterface<Write> {};

TEST_P(UserAttribute, ComesAcross) {
    const QByteArray value("downloaded from somewhere");
    if (::setxattr(QFile::encodeName(notes()).constData(), "user.quillet.origin", value.constData(),
                   size_t(value.size()), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    const QString written = write(GetParam());
    char buffer[100] = {};
    const ssize_t size = ::getxattr(QFile::encodeName(written).constData(), "user.quillet.origin",
                                    buffer, sizeof buffer);
    EXPECT_EQ(QByteArray(buffer, int(std::max<ssize_t>(size, 0))), value);
}

INSTANTIATE_TEST_SUITE_P(Writes, UserAttribute,
                         testing::Values(Write::Save, Write::MoveSwapOnto, Write::Companion),
                         [](const auto& info) { return std::string(writeName(info.param)); });

// A companion is still worth writing, but then readable by its owner only.
TEST_F(AttributeFolder, CompanionWithoutItsFilesAclIsItsOwnersAlone) {
    ASSERT_TRUE(setAcl(notes(), QStringLiteral("g::-,u:nobody:rw")));
    FaultyFileSystem fs;
    fs.failWrites(WriteFault::SetAttribute);
    fs.writeCompanion(swap(), newBytes, notes());
    EXPECT_EQ(readBytes(swap()), newBytes);
    EXPECT_EQ(modeBits(swap()), mode_t(0600));
    EXPECT_EQ(aclOf(swap()), QByteArray("user::rw-\ngroup::---\nother::---\n\n"));
}
} // namespace
