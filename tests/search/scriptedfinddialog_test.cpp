// The scripted find and replace dialogs that other tests drive: they keep their state between
// showings, report presses as the real dialogs do, and refuse presses the real ones would not
// offer.
#include "support/scriptedprompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class ScriptedFindDialogTest : public testing::Test {
  protected:
    // Made anew for each test, so the counts of openings and raisings start from 0.
    ScriptedPrompter prompter;
    RecordingFindListener listener;
};

TEST_F(ScriptedFindDialogTest, ShowingOpensThenRaisesAndKeepsWhatWasSet) {
    prompter.showFindDialog(listener);
    prompter.findDialog.setFindText(QStringLiteral("needle"));
    prompter.findDialog.setMatchCase(true);
    // The dialog is still open, so this showing counts as a raising and not as a second opening.
    prompter.showFindDialog(listener);
    EXPECT_EQ(prompter.findDialog.openings, 1);
    EXPECT_EQ(prompter.findDialog.raisings, 1);
    EXPECT_EQ(prompter.replaceDialog.openings, 0);

    prompter.findDialog.close();
    prompter.showFindDialog(listener);
    EXPECT_EQ(prompter.findDialog.openings, 2);
    EXPECT_EQ(prompter.findDialog.findText(), QStringLiteral("needle"));
    // "down" is the untouched starting direction and "case" is what was set before the closing, so
    // the options last as well as the text.
    EXPECT_EQ(optionNames(prompter.findDialog.options()), QStringLiteral("down case"));
}

TEST_F(ScriptedFindDialogTest, PressesReportTextsAndOptions) {
    struct Row {
        const char* name;
        FindDialogKind kind;
        bool up, matchCase, wholeWord;
        // A pointer to the member function lets each row choose its button while the loop body
        // stays the same.
        void (ScriptedFindDialog::*press)();
        QString reported; // "find: ..." or "replace: ..."
    };
    using K = FindDialogKind;
    using D = ScriptedFindDialog;
    const Row rows[] = {
        {"find dialog as it starts", K::Find, false, false, false, &D::pressFindNext,
         "find from Find: 'old' down"},
        {"find dialog upward with both checks", K::Find, true, true, true, &D::pressFindNext,
         "find from Find: 'old' case word"},
        {"Find Next in the replace dialog", K::Replace, false, true, false, &D::pressFindNext,
         "find from Replace: 'old' down case"},
        {"Replace", K::Replace, false, false, true, &D::pressReplace,
         "replace: 'old' by 'new' down word"},
        {"Replace All", K::Replace, false, false, false, &D::pressReplaceAll,
         "replace: 'old' by 'new' down all"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new prompter and listener for each row, because the dialogs keep their state and would
        // pass one row's options on to the next.
        ScriptedPrompter fresh;
        RecordingFindListener heard;
        ScriptedFindDialog& dialog = row.kind == K::Find ? fresh.findDialog : fresh.replaceDialog;
        row.kind == K::Find ? fresh.showFindDialog(heard) : fresh.showReplaceDialog(heard);
        dialog.setFindText(QStringLiteral("old"));
        if (row.kind == K::Replace)
            dialog.setReplaceText(QStringLiteral("new"));
        // Called only for upward rows. The replace dialog has no direction, and setDown(false) on
        // it records a test failure.
        if (row.up)
            dialog.setDown(false);
        dialog.setMatchCase(row.matchCase);
        dialog.setWholeWord(row.wholeWord);
        (dialog.*row.press)();

        QStringList reported;
        for (const FindEvent& e : heard.finds)
            reported << QStringLiteral("find from %1: '%2' %3")
                            .arg(e.sender == K::Find ? "Find" : "Replace", e.findText,
                                 optionNames(e.options));
        for (const ReplaceEvent& e : heard.replaces)
            reported << QStringLiteral("replace: '%1' by '%2' %3")
                            .arg(e.findText, e.replaceText, optionNames(e.options));
        // Exactly one line is allowed, so a press that reports both a find and a replace fails.
        EXPECT_EQ(reported, QStringList{row.reported});
    }
}

TEST_F(ScriptedFindDialogTest, TextsAreCutAtTheFieldLength) {
    prompter.showReplaceDialog(listener);
    // Unlike the real field, which is tested by typing, the scripted one gets its text in one call
    // and must cut it to the first 255 characters itself.
    prompter.replaceDialog.setFindText(QString(300, u'f'));
    prompter.replaceDialog.setReplaceText(QString(256, u'r'));
    EXPECT_EQ(prompter.replaceDialog.findText(), QString(255, u'f'));
    EXPECT_EQ(prompter.replaceDialog.replaceText(), QString(255, u'r'));
}

TEST_F(ScriptedFindDialogTest, PressesTheRealDialogWouldNotOfferFailAndReportNothing) {
    // The macro catches the failure that the scripted dialog records and passes only if there is
    // exactly one and its message contains the given words. This press comes before any showing.
    EXPECT_NONFATAL_FAILURE(prompter.findDialog.pressFindNext(), "not open");
    prompter.showReplaceDialog(listener);
    EXPECT_NONFATAL_FAILURE(prompter.replaceDialog.pressFindNext(), "find text is empty");
    EXPECT_NONFATAL_FAILURE(prompter.replaceDialog.pressReplace(), "find text is empty");
    EXPECT_NONFATAL_FAILURE(prompter.replaceDialog.pressReplaceAll(), "find text is empty");
    EXPECT_NONFATAL_FAILURE(prompter.replaceDialog.setDown(false), "no direction");
    prompter.showFindDialog(listener);
    // With a find text set, the refusal of Replace below can only be due to the find dialog having
    // no such button.
    prompter.findDialog.setFindText(QStringLiteral("x"));
    EXPECT_NONFATAL_FAILURE(prompter.findDialog.pressReplace(), "no Replace");
    EXPECT_NONFATAL_FAILURE(prompter.findDialog.setReplaceText(QStringLiteral("y")),
                            "no replace text");
    // Both dialogs were shown with this listener, so one check covers the refused presses of both.
    EXPECT_TRUE(listener.finds.empty());
    EXPECT_TRUE(listener.replaces.empty());
    // The refused setDown(false) must also leave the direction as it was.
    EXPECT_EQ(optionNames(prompter.replaceDialog.options()), QStringLiteral("down"));
}

TEST_F(ScriptedFindDialogTest, TheUsersCloseIsReportedTheProgramsIsNot) {
    prompter.showFindDialog(listener);
    prompter.showReplaceDialog(listener);
    // This is the program closing the dialog, which goes unreported. Calling close() on the dialog
    // itself, as below, plays the user and is reported.
    prompter.closeFindDialog();
    EXPECT_FALSE(prompter.findDialog.isOpen());
    EXPECT_TRUE(listener.closes.empty());
    EXPECT_TRUE(prompter.replaceDialog.isOpen()) << "only the find dialog is closed";

    prompter.replaceDialog.close();
    EXPECT_EQ(listener.closes, std::vector<FindDialogKind>{FindDialogKind::Replace});
    EXPECT_NONFATAL_FAILURE(prompter.replaceDialog.pressFindNext(), "not open");
}

TEST_F(ScriptedFindDialogTest, PressesGoToTheListenerOfTheLatestShowing) {
    RecordingFindListener later;
    prompter.showFindDialog(listener);
    prompter.findDialog.setFindText(QStringLiteral("x"));
    // The dialog is still open and keeps its "x", so the press below is allowed. Only the listener
    // changes, and the earlier one must hear nothing more.
    prompter.showFindDialog(later);
    prompter.findDialog.pressFindNext();
    EXPECT_TRUE(listener.finds.empty());
    EXPECT_EQ(later.finds.size(), 1u);
}

} // namespace
