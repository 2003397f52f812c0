// Switching pads: swap files, stored view positions, both sides.
#include "padsfixture.h"

#include "platform/commanderror.h"
#include "platform/filenames.h"

namespace {

class Switching : public PadsFixture {};

// Text from a swap file counts as modified at once, since the file itself still holds something
// else.
TEST_F(Switching, PadWithSwapFileShowsSwapTextAsModified) {
    const QString a = makeFile("a.txt", "file text\n");
    makeFile("a.txt.~QZ", "unsaved text\n");
    const QString b = makeFile("b.txt", "b text\n");

    showFile(a);
    EXPECT_EQ(right.text(), "unsaved text\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(pads.currentFile(), a);

    showFile(b);
    EXPECT_EQ(right.text(), "b text\n");
    EXPECT_FALSE(right.modified());
    // Loading from the swap file leaves it in place; leaving an unmodified pad writes none.
    EXPECT_TRUE(QFile::exists(path("a.txt.~QZ")));
    EXPECT_FALSE(QFile::exists(path("b.txt.~QZ")));
}

// The round trip of unsaved text: leaving the pad writes its swap file, coming back loads it and
// marks the pad modified again. The pad shown last stands first in the table.
TEST_F(Switching, ModifiedPadIsStashedWhenLeftAndComesBackFromItsSwapFile) {
    const QString a = makeFile("a.txt", "one\n");
    const QString b = makeFile("b.txt", "two\n");
    showFile(a);
    // With the caret at the end and nothing selected, setSelText() inserts there, which gives
    // "one\nmore\n".
    right.setSelStart(right.length());
    right.setSelText("more\n");
    ASSERT_TRUE(right.modified());

    showFile(b);
    EXPECT_EQ(readFile("a.txt.~QZ"), "one\nmore\n");
    EXPECT_EQ(readFile("a.txt"), "one\n") << "the file itself is not touched";

    showFile(a);
    EXPECT_EQ(right.text(), "one\nmore\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(slotNames(), (QStringList{"a.txt", "b.txt"}));
}

TEST_F(Switching, ShownPadChosenFromPadsMenuRestoresItsStoredPosition) {
    const QString a = makeFile("a.txt", numberedLines(200, "a"));
    showFile(a);
    // The position stored for a (as Save stores it), then the view moves on.
    pads.storePadPosition(a, {50, right.lineIndex(55)});
    Pads::restoreView(right, 120, right.lineIndex(130));
    ASSERT_EQ(right.firstVisibleLine(), 120);

    pads.showPad(1);
    EXPECT_EQ(right.firstVisibleLine(), 50);
    EXPECT_EQ(right.selStart(), right.lineIndex(55));
    EXPECT_EQ(pads.table().slot(1).view.topLine, 120) << "the slot took the view it was left with";
    EXPECT_FALSE(right.modified());
}

TEST_F(Switching, SlotOneReceivesTheLeavingPadsPositionWhenTargetIsNew) {
    const QString a = makeFile("a.txt", numberedLines(200, "a"));
    const QString b = makeFile("b.txt", numberedLines(200, "b"));
    showFile(a);
    Pads::restoreView(right, 30, right.lineIndex(31));
    pads.switchToPad(b, ViewPosition{});
    EXPECT_EQ(right.firstVisibleLine(), 0) << "the target is shown at the position asked for";
    EXPECT_EQ(pads.table().slot(2).view.topLine, 30) << "the pad left remembers where it was";
}

TEST_F(Switching, LeftSideSwitchLeavesRightSideAlone) {
    const QString a = makeFile("a.txt", "right text\n");
    const QString b = makeFile("b.txt", "left text\n");
    makeFile("b.txt.~QZ", "left unsaved\n");
    showFile(a);
    // Typed at the start of the text, where the caret stands after loading, and not saved.
    right.setSelText("typed ");

    pads.splitOpened();
    // From here on showFile() works on the left side, so the split has to be open and the left
    // side entered before b is shown.
    pads.sideEntered(true);
    showFile(b);

    EXPECT_EQ(left.text(), "left unsaved\n");
    // Unlike the right side, the left one does not mark text from a swap file as modified.
    EXPECT_FALSE(left.modified());
    EXPECT_EQ(pads.leftFile(), b);
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "typed right text\n");
    EXPECT_TRUE(right.modified());
    // The right side's changes go to its swap file although its pad stays on screen and stays
    // modified.
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed right text\n") << "secured, but still shown";
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"}));
}

TEST_F(Switching, MissingTargetFailsWithOpenErrorAfterNamingIt) {
    const QString a = makeFile("a.txt", "a\n");
    showFile(a);
    const QString gone = path("gone.txt");
    try {
        pads.switchToPad(gone, ViewPosition{});
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "Cannot open file " + gone + ": No such file or directory");
    }
    // The pad takes the new name before its file is opened, so the name remains when the opening
    // fails.
    EXPECT_EQ(pads.currentFile(), gone);
}

TEST_F(Switching, SwapFileThatCannotBeWrittenEndsTheSwitchWithTextKept) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    showFile(a);
    right.setSelText("edit ");
    // Limited to names with the swap suffix, so that the failure comes from keeping a's text and
    // not from any other write.
    fs.failWrites(WriteFault::DiskFull, ".~QZ");
    try {
        showFile(b);
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "Cannot create file " + a + ".~QZ: No space left on device");
    }
    // The swap file is written before anything of b is loaded. A failure there leaves the text,
    // the modified mark and the current file as they were.
    EXPECT_EQ(right.text(), "edit a\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    // Hidden files are listed too, so a lock such as .a.txt.~QZ.lock left behind would also fail
    // this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.txt", "b.txt"}))
        << "no temporary file left behind";
}

TEST_F(Switching, UntitledTextWhoseSaveFailsStaysUntitledAndModified) {
    const QString a = makeFile("a.txt", "a\n");
    right.setSelText("draft");
    prompter.answers = {MessageButton::Yes};
    prompter.saveAnswers = {path("draft.txt")};
    // Makes the save fail at its last step, when the new file is to be moved to its name.
    fs.failWrites(WriteFault::Rename);
    EXPECT_THROW(showFile(a), CommandError);
    // The name and the slot are given only after a successful save. Were they given earlier, the
    // draft would pass for a pad with a file that does not exist.
    EXPECT_TRUE(pads.currentFile().isEmpty());
    EXPECT_EQ(right.text(), "draft");
    EXPECT_TRUE(right.modified());
    EXPECT_FALSE(pads.table().inUse(1));
}

// Untitled text has no file to put a swap file beside, so leaving it asks for a name. Once saved,
// the draft is an ordinary pad: it enters the history and the table, and a.txt then goes in front
// of it.
TEST_F(Switching, UntitledChangedTextIsOfferedForSaveAsBeforeItIsReplaced) {
    const QString a = makeFile("a.txt", "a\n");
    right.setSelText("draft");
    prompter.answers = {MessageButton::Yes};
    prompter.saveAnswers = {path("draft.txt")};
    showFile(a);
    ASSERT_EQ(prompter.texts(), QStringList{"Save As A File?"});
    EXPECT_EQ(prompter.asked[0].caption, "(untitled) will be lost!");
    EXPECT_EQ(prompter.asked[0].captionRole, CaptionRole::Note) << "the warning shows in the box";
    EXPECT_EQ(readFile("draft.txt"), "draft");
    EXPECT_EQ(pads.history().entry(1), path("draft.txt"));
    EXPECT_EQ(slotNames(), (QStringList{"a.txt", "draft.txt"}));
}

TEST_F(Switching, TabOfAPadPushedOutOfTheTableShowsItFromTheTop) {
    options.ShowFileTabs = true;
    // Eleven files named at start: the first one's tab stays, its slot goes to the eleventh.
    QStringList names;
    for (int i = 1; i <= 11; ++i) {
        names << makeFile(QStringLiteral("f%1.txt").arg(i), numberedLines(300, "f"));
        pads.acceptStartupFile(names.back());
    }
    ASSERT_EQ(pads.tabs().count(), kMaxTabs);
    ASSERT_EQ(pads.tabs().rows.first(), names.first());
    // findSlot() gives 0 for a name without a slot, since slots count from 1. Tabs count from 0,
    // so f1.txt still has tab 0.
    ASSERT_EQ(pads.table().findSlot(names.first()), 0);
    pads.tabClicked(1);
    Pads::restoreView(right, 100, right.lineIndex(105));

    pads.tabClicked(0);
    EXPECT_EQ(pads.currentFile(), names.first());
    // The position went with the slot, so there is nothing to restore and the file opens at its
    // start.
    EXPECT_EQ(right.firstVisibleLine(), 0);
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(pads.table().slot(1).fileName, names.first()) << "it is a pad again";
    EXPECT_EQ(pads.tabs().index, 0);
}

// The suffix is added to the whole name and replaces no extension, so a.txt and a.md in one folder
// get different swap files.
TEST_F(Switching, SwapFileOfAnyNameIsTheNameWithSuffix) {
    EXPECT_EQ(swapFileName("/x/readme"), "/x/readme.~QZ");
    EXPECT_EQ(swapFileName("/x/a.b.c"), "/x/a.b.c.~QZ");
}

} // namespace
