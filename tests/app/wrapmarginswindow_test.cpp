// Word wrap and the Margins dialog in the real window: +W starts wrapped, the item's check and
// the button follow each switch, and the margins reach the right side through the prompter.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "shownwindow.h"
#include "support/scriptedprompter.h"
#include "ui/statusbar.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests that need a visible window take the form, its widgets and the scripted prompter from
// ShownWindow. The command-line test builds its own form, because the switch has to be passed to
// FormCreate. Format1Click refreshes the menu item's check, so it comes before each look at
// Wordwrap1.
class WrapMarginsWindow : public ShownWindow {};

TEST_F(WrapMarginsWindow, TheItemAndTheButtonFollowEachSwitch) {
    right.setText(QStringLiteral("some text\nmore"));
    // The caret starts away from the beginning, so that its move to 0 when wrapping is switched
    // can be seen.
    right.setSelStart(7);
    ui.wordwbutton->trigger();
    EXPECT_TRUE(right.wordWrap());
    EXPECT_TRUE(ui.wordwbutton->isChecked());
    form.Format1Click();
    EXPECT_TRUE(ui.Wordwrap1->isChecked());
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(form.status().panelText(0), "1: 1") << "the caret's new place is shown";
    ui.Wordwrap1->trigger();
    EXPECT_FALSE(right.wordWrap());
    EXPECT_FALSE(ui.wordwbutton->isChecked());
    form.Format1Click();
    EXPECT_FALSE(ui.Wordwrap1->isChecked());
}

TEST_F(WrapMarginsWindow, MarginsAskInInchesAndApplyInPoints) {
    right.setText(QStringLiteral("plain text"));
    prompter.marginAnswers.push_back(Margins{1.5f, 0.5f});
    ui.Margins1->trigger();
    ASSERT_EQ(prompter.marginRequests.size(), 1u);
    // An inch is 72 points: 1.5 gives 108 and 0.5 gives 36. The middle indent stays 0.
    EXPECT_EQ(right.paragraphIndents(), (ParagraphIndents{108, 0, 36}));
    // Margins are layout and not text, so applying them must not mark the text modified.
    EXPECT_FALSE(right.modified());
}

TEST(WrapOnTheCommandLine, PlusWStartsWrappedWithTheButtonDown) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {QStringLiteral("+W")});
    // The window is never shown here; FormShow is called by hand after FormCreate has taken the
    // switch.
    form.FormShow(QString());
    EXPECT_TRUE(form.ui().RichEdit1->wordWrap());
    EXPECT_TRUE(form.ui().wordwbutton->isChecked());
    form.Format1Click();
    EXPECT_TRUE(form.ui().Wordwrap1->isChecked());
}

} // namespace
