// The search commands in the real window: keys, menus and tool bar reach them on the side that
// has the focus, and the enabling follows the search state they leave.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "shownwindow.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the search commands through a shown window and checks where the selection lands in the
// right or left editor. Each test fills an editor, places the caret or a selection, sends a key or
// triggers an action, and reads the result back. The scripted prompter's dialogs play the user's
// part: a test sets their fields and presses their buttons. Edit1Click runs before an item's
// enabling is read, so that the item reflects the search state of that moment.
class SearchWindowTest : public ShownWindow {
  protected:
    // The start goes first because setting it leaves nothing selected, as the F2 test below
    // expects; in the other order the length would be lost.
    void select(Editor& e, int start, int length) {
        e.setSelStart(start);
        e.setSelLength(length);
    }
};

// "one" stands at 0, 8 and 16. From caret 0 the first find lands on 8, so a match at the caret
// itself is passed over, and F3 goes on to 16.
TEST_F(SearchWindowTest, CtrlFSearchesAndF3FindsAgain) {
    right.setText("one two one two one");
    right.setSelStart(0);
    form.Edit1Click();
    EXPECT_TRUE(ui.Find1->isEnabled());
    EXPECT_FALSE(ui.FindNext1->isEnabled());
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(prompter.findDialog.isOpen());
    prompter.findDialog.setFindText("one");
    prompter.findDialog.pressFindNext();
    EXPECT_FALSE(prompter.findDialog.isOpen());
    EXPECT_EQ(right.selStart(), 8);
    EXPECT_EQ(right.selText(), "one");
    form.Edit1Click();
    EXPECT_TRUE(ui.FindNext1->isEnabled());
    press(Qt::Key_F3);
    EXPECT_EQ(right.selStart(), 16);
    // Ctrl+F again shows the text as the user left it.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(prompter.findDialog.findText(), "one");
}

// The matches are at 0, 5 and 10, and "AB" finds "ab", so case is ignored here.
TEST_F(SearchWindowTest, F4AndF2StepThroughTheSelectedTextAndFeedTheFindDialog) {
    right.setText("ab x AB y ab");
    select(right, 5, 2);
    press(Qt::Key_F4);
    EXPECT_EQ(right.selStart(), 10);
    EXPECT_EQ(prompter.findDialog.findText(), "AB");
    press(Qt::Key_F2);
    EXPECT_EQ(right.selStart(), 5);
    ui.PreviousButton->trigger();
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(right.selLength(), 2);
    press(Qt::Key_F3); // upward, as Selected Previous left it
    // Nothing matches above 0, so the selection stays; a downward search would have gone to 5.
    EXPECT_EQ(right.selStart(), 0);
    ui.NextButton->trigger();
    EXPECT_EQ(right.selStart(), 5);
}

// Selected Previous is disabled without a selection, and a disabled command's key does nothing:
// it leaves the direction of Find Again as it was, too.
TEST_F(SearchWindowTest, F2WithNothingSelectedChangesNothingNotEvenFindAgainsDirection) {
    right.setText("one two one two one");
    right.setSelStart(0);
    press(Qt::Key_F, Qt::ControlModifier);
    prompter.findDialog.setFindText("one");
    prompter.findDialog.pressFindNext();
    ASSERT_EQ(right.selStart(), 8);
    // Caret 12 lies between the matches at 8 and 16, so the F3 below shows the direction by where
    // it lands.
    right.setSelStart(12);
    form.Edit1Click();
    EXPECT_FALSE(ui.SelectedPrev1->isEnabled());
    press(Qt::Key_F2);
    EXPECT_EQ(right.selStart(), 12);
    EXPECT_EQ(right.selLength(), 0);
    press(Qt::Key_F3);
    EXPECT_EQ(right.selStart(), 16) << "still downward";
}

// The outer pair is at 1 and 7; the inner pair at 3 and 5 has to be skipped.
TEST_F(SearchWindowTest, F7JumpsBetweenPartners) {
    right.setText("f(a(b)c)");
    select(right, 1, 1);
    form.Edit1Click();
    EXPECT_TRUE(ui.Matching1->isVisible());
    EXPECT_TRUE(ui.Matching1->isEnabled());
    press(Qt::Key_F7);
    EXPECT_EQ(right.selStart(), 7);
    EXPECT_EQ(right.selLength(), 1);
    press(Qt::Key_F7);
    EXPECT_EQ(right.selStart(), 1);
}

TEST_F(SearchWindowTest, TheActiveLeftSideIsSearchedAndNothingIsReplaced) {
    right.setText("abc abc");
    right.setSelStart(0);
    ui.Replace1->trigger();
    ASSERT_TRUE(prompter.replaceDialog.isOpen());
    form.pads().splitOpened();
    left.setText("xyz (xyz)");
    left.show();
    left.setFocus();
    // Focus arrives through the event loop, so the keys must wait until the left side counts as
    // active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    select(left, 0, 3);
    press(Qt::Key_F4);
    EXPECT_EQ(left.selStart(), 5);
    select(left, 4, 1);
    press(Qt::Key_F7);
    EXPECT_EQ(left.selStart(), 8);
    prompter.replaceDialog.setFindText("abc");
    prompter.replaceDialog.setReplaceText("Q");
    // The dialog was opened from the right side, but the left is active now, so the right text
    // must stay whole.
    prompter.replaceDialog.pressReplaceAll();
    EXPECT_EQ(right.text(), "abc abc");
    EXPECT_EQ(right.selStart(), 0);
}

TEST_F(SearchWindowTest, ReplaceAllIsOneUndoStepInTheWindow) {
    right.setText("a-a-a");
    right.setSelStart(0);
    press(Qt::Key_R, Qt::ControlModifier);
    prompter.replaceDialog.setFindText("a");
    prompter.replaceDialog.setReplaceText("bb");
    prompter.replaceDialog.pressReplaceAll();
    EXPECT_EQ(right.text(), "bb-bb-bb");
    form.Edit1Click();
    EXPECT_TRUE(ui.Undo1->isEnabled());
    // A single undo has to bring back all three replacements.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(right.text(), "a-a-a");
}

} // namespace
