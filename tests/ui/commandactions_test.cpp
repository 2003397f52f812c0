// The actions made from the table: one refresh sets what the rules govern and nothing else, one
// handler serves every place of a command, and the command keys are the table's shortcuts.
#include "ui/clipboardcache.h"
#include "ui/commandactions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <gtest/gtest.h>
#include <vector>

namespace {

using I = CommandId;

// Every place of every command, as the main window makes them.
class EveryPlace : public ::testing::Test {
  protected:
    // Creates an action only where the placement has a name. The other places get none, which is
    // why at() yields null for the Save pop-up item.
    EveryPlace() {
        for (const Command& c : commandTable()) {
            for (Place place : {Place::Menu, Place::Popup, Place::Button}) {
                if (!placement(c, place).name.isEmpty())
                    actions.create(c.id, place, &owner, c.k);
            }
        }
    }
    QAction* at(CommandId id, Place place, int k = 0) const { return actions.action(id, place, k); }

    // Handed to create() as the owner. It is declared before actions, so it is destroyed after it.
    QObject owner;
    CommandActions actions;
};

// No refresh runs here, so the checks see only what create() took from the row.
TEST_F(EveryPlace, ActionsStartAsTheirRowsSay) {
    QAction* save = at(I::Save, Place::Button);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->objectName(), "SaveButton");
    EXPECT_EQ(save->text(), "Save File") << "a button's caption is its tool-tip text";
    EXPECT_FALSE(save->isEnabled());
    QAction* record = at(I::MacroRecord, Place::Menu);
    EXPECT_EQ(record->text(), "Template Recor&der...");
    EXPECT_EQ(record->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_TRUE(record->isCheckable());
    EXPECT_FALSE(at(I::ShowPad, Place::Popup, 4)->isVisible());
    EXPECT_EQ(at(I::ShowPad, Place::Popup, 4)->objectName(), "param4menu");
    EXPECT_EQ(at(I::Save, Place::Popup), nullptr) << "Save has no pop-up item";
}

TEST_F(EveryPlace, RefreshSetsEachPlaceByItsOwnRule) {
    CommandContext c;
    c.rightModified = true;
    actions.refresh(c);
    EXPECT_TRUE(at(I::Save, Place::Menu)->isEnabled());
    EXPECT_FALSE(at(I::Save, Place::Button)->isEnabled());
    // Only saveLit differs between the two refreshes, so it alone must light the button; a
    // modified text was not enough.
    c.memory.saveLit = true;
    actions.refresh(c);
    EXPECT_TRUE(at(I::Save, Place::Button)->isEnabled());
}

// Both buttons are checked by hand. Bold keeps its mark because no rule governs it, while Word
// Wrap loses its mark because rightWraps is left at its default.
TEST_F(EveryPlace, RefreshLeavesWhatNoRuleGovernsToItsFeature) {
    QAction* bold = at(I::Bold, Place::Button);
    QAction* wrap = at(I::Wordwrap, Place::Button);
    bold->setChecked(true); // the selection is bold
    wrap->setChecked(true);
    CommandContext rich;
    rich.rightPlainMode = false;
    actions.refresh(rich);
    EXPECT_TRUE(bold->isVisible());
    EXPECT_TRUE(bold->isChecked());
    EXPECT_FALSE(wrap->isChecked()) << "the button follows the text";
    EXPECT_FALSE(at(I::Wordwrap, Place::Menu)->isChecked()) << "the item follows the text";

    QAction* open = at(I::Open, Place::Menu);
    // Disabled by hand first: a refresh that took a missing rule to mean enabled would turn it on
    // again and fail the check.
    open->setEnabled(false);
    actions.refresh(rich);
    EXPECT_FALSE(open->isEnabled()) << "Open has no enabling rule";
}

TEST_F(EveryPlace, RefreshSetsCaptionsAndRecordingMark) {
    CommandContext c;
    c.recording = true;
    c.options.tabWidthCaption = "   Tab &Width... (3 spaces)";
    actions.refresh(c);
    EXPECT_TRUE(at(I::MacroRecord, Place::Menu)->isChecked());
    EXPECT_EQ(at(I::Font, Place::Menu)->text(), "Display &Font...");
    EXPECT_EQ(at(I::SetSpaces, Place::Menu)->text(), "   Tab &Width... (3 spaces)");
    // The same actions are refreshed back, so refresh must also undo a mark and a caption it set
    // earlier.
    c.rightPlainMode = false;
    c.recording = false;
    actions.refresh(c);
    EXPECT_FALSE(at(I::MacroRecord, Place::Menu)->isChecked());
    EXPECT_EQ(at(I::Font, Place::Menu)->text(), "&Font...");
}

// The handler receives the number of the action that fired: 0 for Copy, which has no numbered
// items, and the slot for ShowPad. Three Copy triggers and then slots 3 and 10 give 0, 0, 0, 3,
// 10.
TEST_F(EveryPlace, OneHandlerServesEveryPlaceOfACommand) {
    std::vector<int> runs;
    actions.onTriggered(I::Copy, [&](int k) { runs.push_back(k); });
    actions.onTriggered(I::ShowPad, [&](int k) { runs.push_back(k); });
    for (Place place : {Place::Menu, Place::Popup, Place::Button}) {
        // Qt ignores trigger() on a disabled action, and no refresh has run here to enable Copy.
        at(I::Copy, place)->setEnabled(true);
        at(I::Copy, place)->trigger();
    }
    at(I::ShowPad, Place::Menu, 3)->trigger();
    at(I::ShowPad, Place::Popup, 10)->setVisible(true);
    at(I::ShowPad, Place::Popup, 10)->trigger();
    EXPECT_EQ(runs, (std::vector<int>{0, 0, 0, 3, 10}));
}

TEST_F(EveryPlace, DisabledPlaceRunsNothing) {
    int runs = 0;
    actions.onTriggered(I::Print, [&](int) { ++runs; });
    // The default context has no text on the right, so this refresh disables Print and the trigger
    // after it must not reach the handler.
    actions.refresh(CommandContext{});
    at(I::Print, Place::Menu)->trigger();
    EXPECT_EQ(runs, 0);
    CommandContext text;
    text.rightHasLines = true;
    actions.refresh(text);
    at(I::Print, Place::Menu)->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(EveryPlace, AdoptedSeparatorsFollowTheirRules) {
    QMenu menu;
    QAction* n12 = menu.addSeparator();
    // The two separators differ only in their object names, so the name must be what links N12 to
    // its rule. N3 matches no rule and stays visible.
    n12->setObjectName("N12");
    QAction* other = menu.addSeparator();
    other->setObjectName("N3");
    actions.adoptSeparator(n12);
    actions.adoptSeparator(other);
    CommandContext c;
    actions.refresh(c);
    EXPECT_FALSE(n12->isVisible());
    EXPECT_TRUE(other->isVisible());
    // Index 0 stands for pad slot 1; one used slot is enough to show N12.
    c.padUsed[0] = true;
    actions.refresh(c);
    EXPECT_TRUE(n12->isVisible());
}

struct KeyCase {
    const char* name;
    QKeyCombination key;
    bool command;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// EveryPlace already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class CommandKeys : public EveryPlace, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommandKeys, AreTheTablesShortcuts) {
    EXPECT_EQ(actions.isCommandKey(GetParam().key), GetParam().command);
}

// The keypad flag is ignored, so keypad F3 counts as F3, but Shift is not: Ctrl+S is a command key
// and Ctrl+Shift+S is none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandKeys,
    ::testing::Values(KeyCase{"CtrlS", Qt::CTRL | Qt::Key_S, true},
                      KeyCase{"F3", QKeyCombination(Qt::Key_F3), true},
                      KeyCase{"F3OnTheKeypadFlag", Qt::KeypadModifier | Qt::Key_F3, true},
                      KeyCase{"PlainLetter", QKeyCombination(Qt::Key_S), false},
                      KeyCase{"ShiftedLetter", Qt::SHIFT | Qt::Key_S, false},
                      KeyCase{"CtrlShiftS", Qt::CTRL | Qt::SHIFT | Qt::Key_S, false},
                      KeyCase{"CtrlB", Qt::CTRL | Qt::Key_B, false},
                      KeyCase{"Enter", QKeyCombination(Qt::Key_Return), false},
                      KeyCase{"AltF4IsOnlyShown", Qt::ALT | Qt::Key_F4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardCache, FollowsEveryChangeOfTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    // Set before the cache exists, so the first check can pass only if the constructor reads the
    // clipboard itself instead of waiting for a change.
    clipboard->setText("before");
    ClipboardCache cache(clipboard);
    EXPECT_TRUE(cache.hasText()) << "read when made";
    clipboard->clear();
    EXPECT_FALSE(cache.hasText());
    clipboard->setText("x");
    EXPECT_TRUE(cache.hasText());
    clipboard->setText(QString());
    EXPECT_FALSE(cache.hasText()) << "empty text counts as none";
}

} // namespace
