// A file we may write in a folder that refuses us new files: its swap file cannot sit beside it,
// so it waits in a folder of our own in the per-user state folder, and is found there again.
#include "padsfixture.h"
#include "support/unprivileged.h"

namespace {

class ReadOnlyFolder : public PadsFixture {};

TEST_F(ReadOnlyFolder, SwapFileWaitsInTheStateFolderAndTheFileSavesInPlace) {
    RUN_AS_UNPRIVILEGED_USER();
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString a = makeFile("locked/a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    setMode(path("locked"), 0555);
    showFile(a);
    typeAtStart("typed ");
    showFile(b); // a's changes go to its swap file
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    EXPECT_EQ(right.text(), "beta\n");

    showFile(a);
    EXPECT_EQ(right.text(), "typed alpha\n") << "found where they were kept";
    EXPECT_TRUE(right.modified());
    pads.Save1Click();
    EXPECT_EQ(readFile("locked/a.txt"), "typed alpha\n");
    EXPECT_FALSE(right.modified());

    showFile(b);
    showFile(a);
    EXPECT_EQ(right.text(), "typed alpha\n");
    EXPECT_FALSE(right.modified()) << "the kept changes went with the save";
    setMode(path("locked"), 0755);
}

} // namespace
