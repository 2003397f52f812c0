// A screen reader works a checkable tool-bar button through its accessible "Toggle" action: the
// command runs as a click would run it, and the button ends as the command's rule says.
#include "shownwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QToolBar>
#include <QToolButton>

namespace {

// A test names an action, and the helpers find its tool-bar button and work it through Qt's
// accessibility interface instead of a mouse click. The test then compares what the window did
// with two marks: the action's own and the one a screen reader is told. The interface is looked up
// anew on each call, so it reports the button as the last command left it.
class AssistiveToggle : public ShownWindow {
  protected:
    // The result is null when the action has no QToolButton in Panel1, so the tests pass only
    // actions that are on that bar.
    QAccessibleInterface* accessibleButton(QAction* action) {
        auto* button = qobject_cast<QToolButton*>(ui.Panel1->widgetForAction(action));
        return button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    }
    // The helper returns nothing because ASSERT_ macros need a void function. A failed one leaves
    // only this helper, and the calling test runs on.
    void toggle(QAction* action) {
        QAccessibleInterface* accessible = accessibleButton(action);
        ASSERT_NE(accessible, nullptr);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    }
};

TEST_F(AssistiveToggle, SplitWindowButtonOpensAndClosesTheSplit) {
    right.setText(QStringLiteral("hello\n"));
    toggle(ui.SplitButton);
    EXPECT_TRUE(left.isVisible());
    EXPECT_EQ(left.text(), "hello\n");
    EXPECT_TRUE(ui.SplitButton->isChecked());
    // The action and its button each hold a checked state; this line reads the button's, which is
    // the one spoken.
    EXPECT_TRUE(accessibleButton(ui.SplitButton)->state().checked);
    toggle(ui.SplitButton);
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(ui.SplitButton->isChecked());
    EXPECT_FALSE(accessibleButton(ui.SplitButton)->state().checked);
}

TEST_F(AssistiveToggle, WordWrapButtonSwitchesTheWrap) {
    // The toggle flips whatever it finds, so the expectations below hold only from an unwrapped
    // start.
    ASSERT_FALSE(right.wordWrap());
    toggle(ui.wordwbutton);
    EXPECT_TRUE(right.wordWrap());
    EXPECT_TRUE(ui.wordwbutton->isChecked());
    toggle(ui.wordwbutton);
    EXPECT_FALSE(right.wordWrap());
}

TEST_F(AssistiveToggle, DisabledButtonDoesNothing) {
    toggle(ui.SplitButton);
    // The open split is what turned this button off. Without a disabled button the test would show
    // nothing.
    ASSERT_FALSE(ui.wordwbutton->isEnabled());
    toggle(ui.wordwbutton);
    EXPECT_FALSE(right.wordWrap());
    EXPECT_FALSE(ui.wordwbutton->isChecked());
}

TEST_F(AssistiveToggle, ButtonsKeepTheirSpokenNames) {
    EXPECT_EQ(accessibleButton(ui.SplitButton)->text(QAccessible::Name), "Split Window");
    EXPECT_EQ(accessibleButton(ui.wordwbutton)->text(QAccessible::Name), "Word Wrap");
    EXPECT_TRUE(accessibleButton(ui.SplitButton)->state().checkable);
}

} // namespace
