// Pads leaving: Close with its question, Close All, New, and ending the program.
#include "padsfixture.h"

namespace {

// The tests put edits in pads, queue the answers, run Close, Close All, New, Open or the exit, and
// then check the questions, the files on disk and what is still shown. Slots stand in order of
// last showing, with the shown pad in slot one, and that order decides both which pad follows a
// closed one and the order of the questions.
class Closing : public PadsFixture {
  protected:
    void open(const QString& name) { showFile(name); }
};

TEST_F(Closing, ClosingAChangedPadAsksWithTheBareFileName) {
    const QString a = makeFile("a.txt", "alpha\n");
    open(a);
    typeAtStart("edit ");
    prompter.answers = {MessageButton::No};
    pads.Close1Click();
    ASSERT_EQ(prompter.texts(), QStringList{"a.txt"});
    EXPECT_EQ(prompter.asked[0].caption, "Save changes to File:");
    EXPECT_EQ(prompter.asked[0].captionRole, CaptionRole::Question)
        << "the question shows in the box";
    EXPECT_EQ(prompter.asked[0].icon, MessageIcon::None);
    EXPECT_EQ(prompter.asked[0].buttons,
              (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    // No drops the edit for good: the file stays as it was and no swap file is left to offer the
    // edit later.
    EXPECT_EQ(readFile("a.txt"), "alpha\n");
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

TEST_F(Closing, ClosingTheOnlyPadLeavesAnEmptyUntitledEditor) {
    const QString a = makeFile("a.txt", "alpha\n");
    open(a);
    // With the split open and text on the left, closing the last pad has to empty both sides.
    pads.splitOpened();
    left.setText("alpha\n");
    pads.Close1Click();
    EXPECT_TRUE(right.isEmpty());
    EXPECT_FALSE(right.modified());
    EXPECT_TRUE(pads.currentFile().isEmpty());
    EXPECT_EQ(pads.tabs().count(), 0);
    EXPECT_FALSE(pads.tabs().shown);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_TRUE(pads.leftFile().isEmpty());
}

TEST_F(Closing, ClosingTheMiddlePadShowsSlotOneAtItsStoredPosition) {
    const QString a = makeFile("a.txt", numberedLines(200, "a"));
    const QString b = makeFile("b.txt", numberedLines(200, "b"));
    const QString c = makeFile("c.txt", numberedLines(200, "c"));
    open(a);
    open(b);
    open(c);
    // The caret index is computed from the text in right, which is c at this moment.
    pads.storePadPosition(c, {40, right.lineIndex(45)});
    pads.showPad(2); // b, the middle pad, is shown; c is in slot 2 now
    ASSERT_EQ(slotNames(), (QStringList{"b.txt", "c.txt", "a.txt"}));
    pads.showPad(2); // c shown at its stored position; b is in slot 2
    Pads::restoreView(right, 100, right.lineIndex(101));
    pads.showPad(2); // b again; c's slot remembers line 100
    pads.Close1Click();
    EXPECT_EQ(pads.currentFile(), c);
    EXPECT_EQ(right.firstVisibleLine(), 100);
    EXPECT_EQ(right.selStart(), right.lineIndex(101));
    EXPECT_EQ(slotNames(), (QStringList{"c.txt", "a.txt"}));
    // Tabs keep the order of opening while slots follow the last showing, so c is slot one but row
    // 1, counted from zero, after a.
    EXPECT_EQ(pads.tabs().rows, (QStringList{a, c})) << "b's own tab went";
    EXPECT_EQ(pads.tabs().index, 1);
}

TEST_F(Closing, CloseAllAsksForEveryChangedPadAndEmptiesTheTable) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    open(a);
    typeAtStart("edit ");
    open(b);
    typeAtStart("edit ");
    // b is shown and so asked about first: its Yes writes the file, while the No leaves a.txt as
    // it was.
    prompter.answers = {MessageButton::Yes, MessageButton::No};
    pads.CloseAll1Click();
    EXPECT_EQ(prompter.texts(), (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(readFile("b.txt"), "edit b\n");
    EXPECT_EQ(readFile("a.txt"), "a\n");
    EXPECT_FALSE(pads.table().inUse(1));
    EXPECT_TRUE(right.isEmpty());
}

TEST_F(Closing, ExitAsksForEachSwapFileMostRecentFirst) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        open(makeFile(name, "text\n"));
        // d stays unedited, so it must be passed over at exit although it stands in slot two by
        // then.
        if (QString(name) != "d.txt")
            typeAtStart("changed ");
    }
    pads.showPad(2); // c shown again; order now c, d, b, a
    prompter.answers = {MessageButton::Yes, MessageButton::No, MessageButton::Yes};
    pads.closeAtExit();
    EXPECT_EQ(prompter.texts(), (QStringList{"c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(readFile("c.txt"), "changed text\n");
    EXPECT_EQ(readFile("b.txt"), "text\n");
    EXPECT_EQ(readFile("a.txt"), "changed text\n");
    // Hidden files are listed too, so a swap file left behind by a Yes or a No would be found
    // either way.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".~QZ"), QStringList{});
}

TEST_F(Closing, ExitOffersUntitledTextEvenWhileTheLeftSideHasTheFocus) {
    right.setText("draft");
    right.setModified(true);
    pads.sideEntered(true);
    // Cancelling the dialog does not drop the text: the question comes again.
    prompter.answers = {MessageButton::Yes, MessageButton::Yes};
    // The first dialog is cancelled and the second gives a name, so the question is asked twice,
    // and each Yes leads to one dialog.
    prompter.saveAnswers = {std::nullopt, path("draft.txt")};
    pads.closeAtExit();
    EXPECT_EQ(prompter.texts(), (QStringList{"Save As A File?", "Save As A File?"}));
    EXPECT_EQ(readFile("draft.txt"), "draft");
}

TEST_F(Closing, ExitDropsUntitledTextOnlyOnNo) {
    right.setText("draft");
    right.setModified(true);
    prompter.answers = {MessageButton::No};
    pads.closeAtExit();
    EXPECT_EQ(prompter.texts(), QStringList{"Save As A File?"});
    EXPECT_TRUE(prompter.saveRequests.empty());
}

TEST_F(Closing, CancelledSaveOfUntitledTextStopsTheCommand) {
    const QString a = makeFile("a.txt", "a\n");
    right.setText("draft");
    right.setModified(true);
    prompter.answers = {MessageButton::Yes};
    // One Yes is enough here: outside exit, a cancelled dialog does not repeat the question but
    // gives up the whole command, with the text still in the pad.
    prompter.saveAnswers = {std::nullopt};
    prompter.openAnswers = {};
    pads.Open1Click();
    EXPECT_TRUE(prompter.openRequests.empty()) << "the Open dialog does not come";
    EXPECT_EQ(right.text(), "draft");
    EXPECT_TRUE(right.modified());
    (void)a;
}

TEST_F(Closing, NewStartsUntitledTextAndIsRefusedWhenTheTableIsFull) {
    const QString a = makeFile("a.txt", "a\n");
    open(a);
    pads.New1Click();
    EXPECT_TRUE(right.isEmpty());
    EXPECT_TRUE(pads.currentFile().isEmpty());
    // No tab is selected for untitled text, although a.txt keeps its slot.
    EXPECT_EQ(pads.tabs().index, -1);
    EXPECT_EQ(slotNames(), QStringList{"a.txt"}) << "New keeps the table";

    // a.txt still has its slot, so these ten would make eleven files, enough to fill the table.
    for (int i = 1; i <= 10; ++i)
        open(makeFile(QStringLiteral("f%1.txt").arg(i), "x\n"));
    // Forgets anything asked while opening, so that only the notice from New is checked.
    prompter.asked.clear();
    pads.New1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"Close a file before opening another."});
    EXPECT_EQ(prompter.asked[0].caption, "NOTICE: All PADs in use!");
    // The refused New must leave the shown text alone.
    EXPECT_EQ(right.text(), "x\n");
}

} // namespace
