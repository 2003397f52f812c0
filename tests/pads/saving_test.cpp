// Pads going out to their files: Save and its backup rule, Save As, Save All, failed writes.
#include "padsfixture.h"

#include "platform/commanderror.h"

namespace {

class Saving : public PadsFixture {
  protected:
    void open(const QString& name) { showFile(name); }
};

// The swap file is there before the pad opens, so its text is shown and not "alpha". Saving writes
// that text with the typing in front, and the swap file, now without use, goes.
TEST_F(Saving, SaveWritesTheFileDropsTheSwapAndHeadsTheHistory) {
    const QString a = makeFile("a.txt", "alpha\n");
    makeFile("a.txt.~QZ", "old swap\n");
    open(a);
    typeAtStart("new ");
    pads.Save1Click();
    EXPECT_EQ(readFile("a.txt"), "new old swap\n");
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    EXPECT_EQ(pads.history().entry(1), a);
}

// The first save of a run copies the old file to .BAK and later ones leave it, so the backup holds
// the text from before the run, not from before the last save.
TEST_F(Saving, BackupIsMadeOncePerFilePerRun) {
    options.CreateBackups = true;
    const QString a = makeFile("notes.txt", "first\n");
    open(a);
    typeAtStart("second ");
    clock.at = clock.at.addSecs(5);
    pads.Save1Click();
    EXPECT_EQ(readFile("notes.txt.BAK"), "first\n");
    EXPECT_EQ(readFile("notes.txt"), "second first\n");

    typeAtStart("third ");
    clock.at = clock.at.addSecs(5);
    pads.Save1Click();
    EXPECT_EQ(readFile("notes.txt.BAK"), "first\n") << "the second save of a run keeps the backup";

    // A later run: the backup is older than its start.
    clock.at = clock.at.addSecs(3600);
    // A second Pads on the same parts stands for the next run. It has to be made after the clock
    // was moved, so that its start is later than the backup.
    Pads later{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
    // Puts the file into the new run's history, where the next line opens it as entry 1.
    later.restoreHistoryEntry(a);
    later.openHistoryEntry(1);
    typeAtStart("fourth ");
    clock.at = clock.at.addSecs(5);
    later.Save1Click();
    // The text as the first run left it, which replaces "first\n".
    EXPECT_EQ(readFile("notes.txt.BAK"), "third second first\n");
    EXPECT_EQ(readFile("notes.txt"), "fourth third second first\n");
}

TEST_F(Saving, BackupKeepsTheFilesPermissionBits) {
    options.CreateBackups = true;
    const QString a = makeFile("script.sh", "echo hi\n");
    // Has the execute bit and nothing for others, unlike the usual mode of a new file, so bits
    // lost in saving would show.
    setMode(a, 0750);
    open(a);
    typeAtStart("# ");
    pads.Save1Click();
    EXPECT_EQ(modeOf(a), 0750u);
    EXPECT_EQ(readFile("script.sh.BAK"), "echo hi\n");
}

TEST_F(Saving, FailedSaveKeepsTheOldFileAndTheModifiedMark) {
    const QString a = makeFile("a.txt", "alpha\n");
    open(a);
    typeAtStart("lost? ");
    // No name is given, so the fault is not limited to one file as it is in tests that pass
    // ".~QZ".
    fs.failWrites(WriteFault::DiskFull);
    try {
        pads.Save1Click();
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "Cannot create file " + a + ": No space left on device");
    }
    EXPECT_EQ(readFile("a.txt"), "alpha\n");
    EXPECT_TRUE(right.modified());
    // A file enters the history only once its save has succeeded.
    EXPECT_TRUE(pads.history().entry(1).isEmpty());
}

TEST_F(Saving, SaveAsWithTenPadsDropsSlotTenAndKeepsItsSwapFile) {
    // Each opened file takes slot 1 and pushes the others down, so counting from 10 to 1 leaves
    // f1.txt in slot 1 and f10.txt in slot 10.
    for (int i = 10; i >= 1; --i)
        open(makeFile(QStringLiteral("f%1.txt").arg(i), "text\n"));
    // Made after f10.txt was opened and left, so it stands for changes kept on disk that are not
    // on screen.
    makeFile("f10.txt.~QZ", "unsaved ten\n");
    ASSERT_TRUE(pads.padsFull());
    ASSERT_EQ(slotNames().last(), "f10.txt");
    typeAtStart("changed ");
    prompter.saveAnswers = {path("new.txt")};
    pads.SaveAs1Click();
    EXPECT_TRUE(prompter.asked.empty()) << "no question";
    EXPECT_EQ(slotNames().first(), "new.txt");
    EXPECT_FALSE(slotNames().contains("f10.txt"));
    // The pad leaves the table without a question, so its swap file is the one place that still
    // holds its changes.
    EXPECT_EQ(readFile("f10.txt.~QZ"), "unsaved ten\n");
    EXPECT_EQ(readFile("new.txt"), "changed text\n");
    EXPECT_EQ(readFile("f1.txt"), "text\n") << "the old name's file is unchanged";
    EXPECT_EQ(pads.currentFile(), path("new.txt"));
}

// The text goes out as it stands, without RTF markup, although the name ends in .rtf; the mode
// changes only afterwards.
TEST_F(Saving, SaveAsToRtfSwitchesTheModeAfterWritingPlainText) {
    right.setText("plain words");
    right.setModified(true);
    prompter.saveAnswers = {path("report.rtf")};
    pads.SaveAs1Click();
    EXPECT_EQ(readFile("report.rtf"), "plain words");
    EXPECT_FALSE(right.plainTextMode());
}

TEST_F(Saving, SaveAsWithEmptyTextDoesNothing) {
    pads.SaveAs1Click();
    EXPECT_TRUE(prompter.saveRequests.empty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(Saving, SaveAllReplacesEveryFileByItsSwapWithoutAsking) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    setMode(b, 0640);
    open(a);
    open(b);
    typeAtStart("edited ");
    // Placed after the switch to b, so that a's changes are in its swap file alone, while b's are
    // still on screen.
    makeFile("a.txt.~QZ", "a from swap\n");
    pads.SaveAll1Click();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(readFile("a.txt"), "a from swap\n");
    EXPECT_EQ(readFile("b.txt"), "edited b\n");
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    EXPECT_FALSE(QFile::exists(b + ".~QZ"));
    EXPECT_FALSE(right.modified());
    // The swap file takes the place of b.txt, so it has to carry the bits of the file it replaces.
    EXPECT_EQ(modeOf(b), 0640u) << "the file keeps its permission bits";
    EXPECT_TRUE(pads.history().entry(1).isEmpty()) << "Save All leaves the history alone";
}

TEST_F(Saving, SaveAllKeepsUnsavedUntitledTextModified) {
    right.setText("draft");
    right.setModified(true);
    // Answers the question about the untitled text. Declining must not clear the modified mark, or
    // the draft could later be dropped without a question.
    prompter.answers = {MessageButton::No};
    pads.SaveAll1Click();
    EXPECT_EQ(right.text(), "draft");
    EXPECT_TRUE(right.modified()) << "nothing saved it, so it still needs saving";
}

// Close with Yes moves the swap text into the file. Moving it onto link.txt by name would replace
// the link and leave real.txt old, so the link has to be followed first.
TEST_F(Saving, SwapMovedOntoALinkWritesThroughIt) {
    const QString real = makeFile("real.txt", "old\n");
    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(real, link));
    open(link);
    typeAtStart("new ");
    prompter.answers = {MessageButton::Yes};
    pads.Close1Click();
    EXPECT_EQ(readFile("real.txt"), "new old\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A character the file's one-byte encoding cannot hold is never dropped: the save asks whether
// the file is to become UTF-8; No leaves it unsaved and modified.
TEST_F(Saving, CharacterTheEncodingCannotHoldOffersUtf8) {
    // No comes first. Both rounds share one prompter and one right side, which is why the end of
    // the loop resets them.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        const QString name = yes ? "yes.txt" : "no.txt";
        // In Latin-1 the last letter is the single byte E9, which is not valid UTF-8 before a line
        // end, so the file is read as one-byte text.
        const QString latin = makeFile(name, "caf\xE9\r\n");
        showFile(latin);
        typeAtStart(QStringLiteral("\u20AC "));
        prompter.answers = {yes ? MessageButton::Yes : MessageButton::No};
        pads.Save1Click();
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_TRUE(prompter.asked[0].text.endsWith(". Save the file as UTF-8 instead?"));
        if (yes) {
            // The whole file changes its encoding, not just the new character: the euro sign
            // becomes E2 82 AC and the old E9 becomes C3 A9. The CR LF line end stays.
            EXPECT_EQ(readFile(name), "\xE2\x82\xAC caf\xC3\xA9\r\n");
            EXPECT_FALSE(right.modified());
        } else {
            EXPECT_EQ(readFile(name), "caf\xE9\r\n");
            EXPECT_TRUE(right.modified());
        }
        prompter.asked.clear();
        // Otherwise the next round's showFile() would leave a modified pad and first have to keep
        // its text.
        right.setModified(false); // left unsaved on purpose
    }
}

} // namespace
