// The shown pad following its file: while it holds no changes of its own, a file that another
// program changed is read again at the same place; a pad with changes keeps them.
#include "ondiskfixture.h"

#include "platform/commanderror.h"

namespace {

class FollowFile : public OnDiskFixture {};

class FollowAfterOutsideChange : public OnDiskFixture,
                                 public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(FollowAfterOutsideChange, UnmodifiedPadIsReadAgainAtTheSamePlace) {
    const QString a = makeFile("a.txt", numberedLines(200, "old"));
    showFile(a);
    Pads::restoreView(right, 50, right.lineIndex(60) + 3);
    ASSERT_EQ(right.firstVisibleLine(), 50);
    const int caret = right.selStart();

    GetParam().apply(a, numberedLines(200, "newer"));
    watch.reportChange();
    EXPECT_EQ(right.text(), QString::fromLatin1(numberedLines(200, "newer")));
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(right.firstVisibleLine(), 50);
    EXPECT_EQ(right.selStart(), caret);
    EXPECT_TRUE(prompter.asked.empty());

    // What was read is what the pad knows: saving over it asks nothing.
    typeAtStart("x");
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(readFile("a.txt"), "x" + numberedLines(200, "newer"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FollowAfterOutsideChange, ::testing::ValuesIn(outsideChanges()),
                         outsideChangeName);

TEST_F(FollowFile, ShorterTextKeepsAsMuchOfThePlaceAsItHas) {
    const QString a = makeFile("a.txt", numberedLines(200, "old"));
    showFile(a);
    Pads::restoreView(right, 150, right.lineIndex(190));
    writeInPlace(a, numberedLines(5, "newer"));
    watch.reportChange();
    EXPECT_EQ(right.text(), QString::fromLatin1(numberedLines(5, "newer")));
    EXPECT_EQ(right.selStart(), right.length()) << "the caret at the end of the shorter text";
    EXPECT_EQ(right.firstVisibleLine(), 0);
}

TEST_F(FollowFile, ModifiedPadKeepsItsChanges) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("edited ");
    writeInPlace(a, "theirs, longer\n");
    watch.reportChange();
    EXPECT_EQ(right.text(), "edited ours\n");
    EXPECT_TRUE(right.modified());
    EXPECT_TRUE(right.canUndo());
    EXPECT_TRUE(prompter.asked.empty()) << "the question waits for the save";
}

TEST_F(FollowFile, DeletedFileLeavesTheTextUntilANewOneStands) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    ASSERT_TRUE(QFile::remove(a));
    watch.reportChange();
    EXPECT_EQ(right.text(), "ours\n");
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(pads.currentFile(), a);

    writeInPlace(a, "back again\n");
    watch.reportChange();
    EXPECT_EQ(right.text(), "back again\n");
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(FollowFile, FileGrownPastTheLimitIsNotReadButAskedAboutAtTheSave) {
    right.setMaxLength(100);
    const QString a = makeFile("a.txt", "small\n");
    showFile(a);
    writeInPlace(a, QByteArray(500, 'x'));
    watch.reportChange();
    EXPECT_EQ(right.text(), "small\n");
    typeAtStart("edited ");
    prompter.answers = {MessageButton::No};
    pads.Save1Click();
    EXPECT_EQ(overwriteQuestions(a), 1);
    EXPECT_EQ(readFile("a.txt"), QByteArray(500, 'x'));
}

TEST_F(FollowFile, RichTextPadIsReadAgainAsRichText) {
    const QString a = makeFile("notes.rtf", "{\\rtf1 old words}");
    showFile(a);
    ASSERT_EQ(right.text(), "old words");
    writeInPlace(a, "{\\rtf1 newer {\\b bold} words}");
    watch.reportChange();
    EXPECT_EQ(right.text(), "newer bold words");
    EXPECT_FALSE(right.plainTextMode());
    EXPECT_FALSE(right.modified());
}

// The watch is told about the file the right side shows; untitled text follows nothing, and a
// pad the right side left is not read into it.
TEST_F(FollowFile, WatchFollowsTheRightSidesFile) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    showFile(a);
    EXPECT_EQ(watch.watched(), a);
    showFile(b);
    EXPECT_EQ(watch.watched(), b);

    writeInPlace(a, "their a\n");
    watch.reportChange();
    EXPECT_EQ(right.text(), "b\n");

    pads.New1Click();
    writeInPlace(b, "their b\n");
    watch.reportChange();
    EXPECT_TRUE(right.isEmpty());
    EXPECT_FALSE(right.modified());

    showFile(a);
    EXPECT_EQ(right.text(), "their a\n");
    EXPECT_EQ(watch.watched(), a);
}

// A pad whose file could not be read was never given to the right side: a file appearing under
// its name later is read when the pad is shown again, not in the background.
TEST_F(FollowFile, PadThatFailedToLoadIsNotFilledInTheBackground) {
    const QString a = makeFile("a.txt", "a\n");
    const QString gone = makeFile("gone.txt", "gone\n");
    showFile(gone);
    showFile(a);
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_THROW(showFile(gone), CommandError);
    writeInPlace(gone, "back, longer\n");
    watch.reportChange();
    EXPECT_TRUE(right.isEmpty());
    showFile(gone);
    EXPECT_EQ(right.text(), "back, longer\n");
}

} // namespace
