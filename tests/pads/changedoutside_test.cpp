// Saving over a file that another program changed: Save, Save All, the swap file replacing its
// file at Close, Close All and exit ask first; our own saves never count as a change.
#include "ondiskfixture.h"

namespace {

// The tests edit a file in a pad, change the same file on disk behind the pad's back, then run a
// command and check three things: the questions asked, the text in the file, and the .~QZ swap
// file beside it. Answers are queued in prompter.answers before the command that uses them, in the
// order its questions come. prompter.asked grows until a test clears it, so its counts cover every
// command run so far. The two sides write different text, so a file's content tells whose write
// came last.
class ChangedOutside : public OnDiskFixture {};

// The body below runs once for each OutsideChange, whose apply() makes the change in its own way.
class SaveAfterOutsideChange : public OnDiskFixture,
                               public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(SaveAfterOutsideChange, AsksAndYesOverwritesNoKeepsTheirFile) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("edited ");
    // The new text is 15 characters against 5, so the two files differ in size as well, whatever
    // the resolution of the file times.
    GetParam().apply(a, "theirs, longer\n");
    // The report arrives while the pad holds an edit, so the next check covers the reaction to the
    // notice alone, before any Save is tried.
    watch.reportChange();
    EXPECT_EQ(right.text(), "edited ours\n") << "changes of our own are never reloaded away";

    // A No must leave their text on disk, the edit and its modified flag in the pad, and the
    // history without an entry.
    prompter.answers = {MessageButton::No};
    pads.Save1Click();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(isOverwriteQuestion(prompter.asked[0], a))
        << qPrintable(prompter.texts().join(u'\n'));
    EXPECT_EQ(readFile("a.txt"), "theirs, longer\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(right.text(), "edited ours\n");
    EXPECT_TRUE(pads.history().entry(1).isEmpty()) << "nothing was saved";

    // asked is not cleared, so the count of 2 is the No above plus this one: refusing once does
    // not make their file the known one, and the next Save asks again.
    prompter.answers = {MessageButton::Yes};
    pads.Save1Click();
    EXPECT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(readFile("a.txt"), "edited ours\n");
    EXPECT_FALSE(right.modified());

    // The Yes save must renew what the pad remembers of the file. Were the state from the first
    // read still in use, this Save would ask a third time.
    typeAtStart("again ");
    pads.Save1Click();
    EXPECT_EQ(prompter.asked.size(), 2u) << "the file we wrote is the one we know";
    EXPECT_EQ(readFile("a.txt"), "again edited ours\n");
}

// outsideChangeName supplies the last part of each run's name, so it has to give a different valid
// name for every entry.
INSTANTIATE_TEST_SUITE_P(Ways, SaveAfterOutsideChange, ::testing::ValuesIn(outsideChanges()),
                         outsideChangeName);

TEST_F(ChangedOutside, BoxClosedWithoutAnAnswerKeepsTheirFile) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("edited ");
    replaceByRename(a, "theirs, longer\n");
    // Only an explicit Yes may overwrite; a box closed without an answer counts as a No.
    prompter.answers = {MessageButton::Dismissed};
    pads.Save1Click();
    EXPECT_EQ(overwriteQuestions(a), 1);
    EXPECT_EQ(readFile("a.txt"), "theirs, longer\n");
    EXPECT_TRUE(right.modified());
}

// A file another program deleted is not silently brought back; a name where no file stood when
// the pad last read it stays a plain save.
TEST_F(ChangedOutside, DeletedFileIsAskedAboutBeforeItIsWrittenAgain) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("edited ");
    ASSERT_TRUE(QFile::remove(a));
    prompter.answers = {MessageButton::No};
    pads.Save1Click();
    EXPECT_EQ(overwriteQuestions(a), 1);
    EXPECT_FALSE(QFile::exists(a));

    // The No kept the edited text in the pad, so a second Save can create the file anew from it.
    prompter.answers = {MessageButton::Yes};
    pads.Save1Click();
    EXPECT_EQ(readFile("a.txt"), "edited ours\n");
}

TEST_F(ChangedOutside, OurOwnSavesAskNothingAndReloadNothing) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("one ");
    pads.Save1Click();
    watch.reportChange(); // what the system reports of our own write
    // Pad and file hold the same text after the save, so comparing text could not reveal a reload;
    // the undo steps can.
    EXPECT_TRUE(right.canUndo()) << "not reloaded: the text is the one we edited";
    typeAtStart("two ");
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(readFile("a.txt"), "two one ours\n");

    // Save As: the new file is the one known, and watched.
    prompter.saveAnswers = {path("b.txt")};
    pads.SaveAs1Click();
    EXPECT_EQ(watch.watched(), path("b.txt"));
    typeAtStart("three ");
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(readFile("b.txt"), "three two one ours\n");

    // The swap file replacing its file at Close is ours as well.
    typeAtStart("four ");
    // This Yes answers the Close question. An overwrite question after it would add a second entry
    // to texts() below.
    prompter.answers = {MessageButton::Yes};
    pads.Close1Click();
    showFile(path("b.txt"));
    typeAtStart("five ");
    pads.Save1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"b.txt"}) << "only the Close question";
    // Each edit is typed at the start, so the words stand newest first, and a save that was lost
    // would leave a gap.
    EXPECT_EQ(readFile("b.txt"), "five four three two one ours\n");
}

// A pad that is not shown remembers the file its changes were made on, not the file as it was
// when they went to the swap file or when the pad came back.
TEST_F(ChangedOutside, PadWaitingInItsSwapFileStillKnowsTheFileItsChangesWereMadeOn) {
    // Their change comes either before the edit goes to the swap file or while it waits there.
    // Each round has its own a file, so the second starts from an unchanged one.
    for (const bool whileShown : {true, false}) {
        SCOPED_TRACE(whileShown ? "changed while shown" : "changed while in its swap file");
        const QString a = makeFile(whileShown ? "a1.txt" : "a2.txt", "ours\n");
        const QString b = makeFile("b.txt", "b\n");
        showFile(a);
        typeAtStart("edited ");
        if (whileShown)
            writeInPlace(a, "theirs, longer\n");
        showFile(b);
        if (!whileShown)
            writeInPlace(a, "theirs, longer\n");
        // Coming back must not take the file as it is now for the one the edit was made on, or the
        // Save below would overwrite their text without asking.
        showFile(a);
        ASSERT_TRUE(right.modified());
        prompter.asked.clear();
        prompter.answers = {MessageButton::No};
        pads.Save1Click();
        EXPECT_EQ(overwriteQuestions(a), 1);
        EXPECT_EQ(readFile(QFileInfo(a).fileName()), "theirs, longer\n");
        // Settles the kept edit, so the next round does not start with a pending change in the
        // shown pad.
        right.setModified(false);
    }
}

TEST_F(ChangedOutside, KeptPreviousChangesAreAskedAboutWhenTheirFileChanged) {
    const QString a = makeFile("a.txt", "ours\n");
    showFile(a);
    typeAtStart("edited ");
    // Showing b sends the edit of a to its swap file, and their change then happens while the edit
    // waits there.
    showFile(makeFile("b.txt", "b\n"));
    replaceByRename(a, "theirs, longer\n");
    prompter.openAnswers = {a};
    prompter.answers = {MessageButton::Yes}; // Keep Previous Changes?
    pads.Open1Click();
    ASSERT_EQ(right.text(), "edited ours\n");
    // The text brought back from the swap file was based on the old a.txt, so the Yes to keeping
    // it is no consent to overwrite theirs.
    prompter.answers = {MessageButton::No};
    pads.Save1Click();
    EXPECT_EQ(overwriteQuestions(a), 1);
    EXPECT_EQ(readFile("a.txt"), "theirs, longer\n");
}

// Save All asks about each changed file on its own; a No keeps that file and that pad's swap
// file, and the other pads are saved.
TEST_F(ChangedOutside, SaveAllAsksForEachChangedFile) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    const QString c = makeFile("c.txt", "c\n");
    for (const QString& file : {a, b, c}) {
        showFile(file);
        typeAtStart("edited ");
    }
    // Slots: c (shown), b, a.
    writeInPlace(c, "their c\n");
    writeInPlace(a, "their a\n");
    // The answers go in slot order: No for c, Yes for a. Unchanged b lies between them and takes
    // none, hence two questions for three edited pads.
    prompter.answers = {MessageButton::No, MessageButton::Yes};
    pads.SaveAll1Click();
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_TRUE(isOverwriteQuestion(prompter.asked[0], c));
    EXPECT_TRUE(isOverwriteQuestion(prompter.asked[1], a));
    EXPECT_EQ(readFile("c.txt"), "their c\n");
    EXPECT_EQ(readFile("c.txt.~QZ"), "edited c\n") << "the changes kept were not dropped";
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(readFile("b.txt"), "edited b\n");
    EXPECT_EQ(readFile("a.txt"), "edited a\n");
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

TEST_F(ChangedOutside, CloseAsksAgainBeforeTheSwapFileReplacesAChangedFile) {
    for (const MessageButton keep : {MessageButton::No, MessageButton::Dismissed}) {
        SCOPED_TRACE(keep == MessageButton::No ? "No" : "no answer");
        const QString a = makeFile("a.txt", "ours\n");
        const QString b = makeFile("b.txt", "b\n");
        // b is shown first so that a pad remains to be shown once a is closed.
        showFile(b);
        showFile(a);
        typeAtStart("edited ");
        replaceByRename(a, "theirs, longer\n");
        prompter.asked.clear();
        // The first Yes is for saving the changes, the second answer for overwriting their file;
        // both ways of not agreeing must stop Close.
        prompter.answers = {MessageButton::Yes, keep};
        pads.Close1Click();
        ASSERT_EQ(prompter.asked.size(), 2u);
        EXPECT_EQ(prompter.asked[0].caption, "Save changes to File:");
        EXPECT_TRUE(isOverwriteQuestion(prompter.asked[1], a));
        EXPECT_EQ(readFile("a.txt"), "theirs, longer\n");
        EXPECT_EQ(readFile("a.txt.~QZ"), "edited ours\n") << "nothing is dropped";
        EXPECT_EQ(pads.currentFile(), a) << "Close stopped";
        EXPECT_EQ(right.text(), "edited ours\n");
        EXPECT_TRUE(right.modified());
        EXPECT_EQ(slotNames(), (QStringList{"a.txt", "b.txt"}));

        // The refusal settled nothing, so Close needs both answers again. Now the swap file
        // replaces a.txt and is gone, and b takes slot one.
        prompter.answers = {MessageButton::Yes, MessageButton::Yes};
        pads.Close1Click();
        EXPECT_EQ(readFile("a.txt"), "edited ours\n");
        EXPECT_FALSE(QFile::exists(a + ".~QZ"));
        EXPECT_EQ(pads.currentFile(), b);
        EXPECT_EQ(slotNames(), QStringList{"b.txt"});
        // Empties the table so that the next round finds the slots as the first did.
        pads.CloseAll1Click();
    }
}

TEST_F(ChangedOutside, CloseAllStopsAtAChangedFileKept) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    showFile(a);
    typeAtStart("edited ");
    showFile(b);
    typeAtStart("edited ");
    writeInPlace(b, "their b\n");
    // Slots: b (shown), a.
    prompter.answers = {MessageButton::Yes, MessageButton::No};
    pads.CloseAll1Click();
    EXPECT_EQ(prompter.asked.size(), 2u) << "a is not asked about once b stopped the command";
    EXPECT_EQ(readFile("b.txt"), "their b\n");
    EXPECT_EQ(readFile("b.txt.~QZ"), "edited b\n");
    EXPECT_EQ(readFile("a.txt.~QZ"), "edited a\n");
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(pads.currentFile(), b);
}

TEST_F(ChangedOutside, ExitKeepsTheSwapFileOfAChangedFileAndGoesOn) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    showFile(b);
    typeAtStart("edited ");
    showFile(a);
    typeAtStart("edited ");
    writeInPlace(a, "their a\n");
    // Slots: a (shown), b.
    prompter.answers = {MessageButton::Yes, MessageButton::No, MessageButton::Yes};
    pads.closeAtExit();
    EXPECT_EQ(
        prompter.texts(),
        (QStringList{"a.txt", "The file " + a + " was changed by another program. Overwrite it?",
                     "b.txt"}));
    EXPECT_EQ(readFile("a.txt"), "their a\n");
    EXPECT_EQ(readFile("a.txt.~QZ"), "edited a\n") << "offered again at the next Open";
    EXPECT_EQ(readFile("b.txt"), "edited b\n");
}

} // namespace
