// The actions made from the table: one refresh sets what the rules govern and nothing else, one
// handler serves every place of a command, and the command keys are the table's shortcuts.
#include "ui/clipboardcache.h"
#include "ui/commandactions.h"
#include "ui/hints.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using I = CommandId;

// Every place of every command, as the main window makes them.
class EveryPlace : public ::testing::Test {
  protected:
    // A row has an action for each place it names; an empty name means that the command does not
    // appear there. Numbered commands have several rows with one id, so k goes along to tell them
    // apart.
    EveryPlace() {
        for (const Command& c : commandTable()) {
            for (Place place : {Place::Menu, Place::Popup, Place::Button}) {
                if (!placement(c, place).name.isEmpty())
                    actions.create(c.id, place, &owner, c.k);
            }
        }
    }
    // Gives null where the row has no such place, which the loops over all places rely on to skip
    // it.
    QAction* at(CommandId id, Place place, int k = 0) const { return actions.action(id, place, k); }

    // Declared before the actions so that it is destroyed after them.
    QObject owner;
    CommandActions actions;
};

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
    // Before the first refresh a pad item is hidden in the pop-up. The number 4 is the row's k,
    // which also shows in the object name.
    EXPECT_FALSE(at(I::ShowPad, Place::Popup, 4)->isVisible());
    EXPECT_EQ(at(I::ShowPad, Place::Popup, 4)->objectName(), "param4menu");
    EXPECT_EQ(at(I::Save, Place::Popup), nullptr) << "Save has no pop-up item";
}

// The two places of Save follow different fields: the menu item needs a modified text, the button
// needs saveLit. That is why the first refresh enables the item and leaves the button grey.
TEST_F(EveryPlace, RefreshSetsEachPlaceByItsOwnRule) {
    CommandContext c;
    c.rightModified = true;
    actions.refresh(c);
    EXPECT_TRUE(at(I::Save, Place::Menu)->isEnabled());
    EXPECT_FALSE(at(I::Save, Place::Button)->isEnabled());
    c.memory.saveLit = true;
    actions.refresh(c);
    EXPECT_TRUE(at(I::Save, Place::Button)->isEnabled());
}

TEST_F(EveryPlace, RefreshLeavesWhatNoRuleGovernsToItsFeature) {
    QAction* bold = at(I::Bold, Place::Button);
    QAction* wrap = at(I::Wordwrap, Place::Button);
    // A press on a checkable button toggles it before any command has run. The refresh has to set
    // it back to what the context says, or the button would show a style the text does not have.
    bold->setChecked(true); // as Qt leaves it on a press
    wrap->setChecked(true);
    CommandContext rich;
    rich.rightPlainMode = false;
    actions.refresh(rich);
    EXPECT_TRUE(bold->isVisible());
    EXPECT_FALSE(bold->isChecked()) << "the button shows the style the commands showed";
    EXPECT_FALSE(wrap->isChecked()) << "the button follows the text";
    EXPECT_FALSE(at(I::Wordwrap, Place::Menu)->isChecked()) << "the item follows the text";

    QAction* open = at(I::Open, Place::Menu);
    // Disabled by hand, as a feature might do it. The refresh has no rule for this state and must
    // not turn it back on.
    open->setEnabled(false);
    actions.refresh(rich);
    EXPECT_FALSE(open->isEnabled()) << "Open has no enabling rule";
}

// A refresh sets only what changed, so a selection move that changes nothing a place shows
// leaves every place alone.
TEST_F(EveryPlace, RefreshTouchesOnlyThePlacesWhoseStateChanged) {
    CommandContext c;
    c.rightPlainMode = false;
    c.shownFormat.bold = true;
    // A path with a bar is the hard case for comparing: taken for a hint of the form "tip|long" it
    // would be split, and what was set would differ from the rule's value at each refresh.
    c.padFiles[0] = "/d/a|b.txt";
    c.historyFiles[0] = "/d/a|b.txt";
    // This first refresh brings all places up to date. The spies are made after it, so what they
    // count comes from the later refreshes.
    actions.refresh(c);
    std::vector<std::pair<QAction*, std::unique_ptr<QSignalSpy>>> spies;
    for (const Command& row : commandTable()) {
        for (Place place : {Place::Menu, Place::Popup, Place::Button}) {
            // Places that a row does not have give null and get no spy. The spies are held by
            // pointer because a QObject can be neither copied nor moved into the vector.
            if (QAction* action = at(row.id, place, row.k))
                spies.emplace_back(action, std::make_unique<QSignalSpy>(action, &QAction::changed));
        }
    }
    actions.refresh(c);
    for (const auto& [action, spy] : spies)
        EXPECT_EQ(spy->count(), 0) << qPrintable(action->objectName());
    // One field changes, so one action may report a change. The spies were silent up to here, so
    // their counts need no reset.
    c.shownFormat.bold = false;
    actions.refresh(c);
    QStringList changed;
    for (const auto& [action, spy] : spies) {
        if (spy->count() > 0)
            changed << action->objectName();
    }
    EXPECT_EQ(changed, QStringList{"BoldButton"});
}

// Hints are rules too: a button's "tip|long" reaches its tool tip and status text, a menu
// item's status text is its hint as it stands.
TEST_F(EveryPlace, RefreshSetsTheHintsTheRulesGive) {
    QAction* open = at(I::Open, Place::Button);
    EXPECT_EQ(hintOf(open), "Open") << "the caption is the hint at start";
    CommandContext c;
    c.memory.sidesSwitched = true;
    c.leftActive = true;
    // The list of files counts from 0 and the commands from 1, so padFiles[1] belongs to ShowPad
    // number 2.
    c.padFiles[1] = "/d/a|b.txt";
    actions.refresh(c);
    EXPECT_EQ(hintOf(open), "Open (Left Side)|");
    EXPECT_EQ(open->toolTip(), "Open (Left Side)");
    // The hint ends in its bar, so the tool tip is the part before it and the status text is
    // empty, not a copy of the tip.
    EXPECT_EQ(open->statusTip(), "");
    for (Place place : {Place::Menu, Place::Popup}) {
        QAction* pad = at(I::ShowPad, place, 2);
        // The caption shows the file name without its folder, the status text the whole path.
        EXPECT_EQ(pad->text(), "P&2  a|b.txt");
        EXPECT_EQ(pad->statusTip(), "/d/a|b.txt") << "a path is not split at its bar";
    }
}

TEST_F(EveryPlace, RefreshSetsCaptionsAndRecordingMark) {
    CommandContext c;
    c.recording = true;
    // A width that shows up in a caption, so the test can see the number come from the options and
    // not from the table.
    c.options.tabspacewidth = 3;
    actions.refresh(c);
    EXPECT_TRUE(at(I::MacroRecord, Place::Menu)->isChecked());
    EXPECT_EQ(at(I::Font, Place::Menu)->text(), "Display &Font...");
    // The row number is looked up from the option's member, so the test need not know where the
    // option stands in the table.
    EXPECT_EQ(at(I::Option, Place::Menu, optionCommand(&Options::tabspacewidth).k)->text(),
              "   Tab &Width... (3 spaces)");
    // The same context goes in again with two fields turned round, which shows that the mark and
    // the caption also go back.
    c.rightPlainMode = false;
    c.recording = false;
    actions.refresh(c);
    EXPECT_FALSE(at(I::MacroRecord, Place::Menu)->isChecked());
    EXPECT_EQ(at(I::Font, Place::Menu)->text(), "&Font...");
}

// The handler is given the row's number: 0 for a command without numbers, otherwise the k of the
// place triggered. It cannot tell from this whether the menu, the pop-up or a button was used.
TEST_F(EveryPlace, OneHandlerServesEveryPlaceOfACommand) {
    std::vector<int> runs;
    actions.onTriggered(I::Copy, [&](int k) { runs.push_back(k); });
    actions.onTriggered(I::ShowPad, [&](int k) { runs.push_back(k); });
    for (Place place : {Place::Menu, Place::Popup, Place::Button}) {
        // Qt ignores trigger() on a disabled action, and no refresh has run here to enable it.
        at(I::Copy, place)->setEnabled(true);
        at(I::Copy, place)->trigger();
    }
    at(I::ShowPad, Place::Menu, 3)->trigger();
    at(I::ShowPad, Place::Popup, 10)->setVisible(true);
    at(I::ShowPad, Place::Popup, 10)->trigger();
    EXPECT_EQ(runs, (std::vector<int>{0, 0, 0, 3, 10}));
}

TEST_F(EveryPlace, RowsWithoutAHandlerAreReported) {
    for (const Command& c : commandTable()) {
        // Print and the fourth ShowPad row are left out. ShowPad still counts as bound, because
        // its other rows bind the same id; Print has no other row to do so and is reported.
        if (c.id != I::Print && !(c.id == I::ShowPad && c.k == 4))
            actions.onTriggered(c.id, [](int) {});
    }
    EXPECT_EQ(actions.unboundRows(), (std::vector<const Command*>{&command(I::Print)}))
        << "binding a numbered command binds all its rows";
    actions.onTriggered(I::Print, [](int) {});
    EXPECT_TRUE(actions.unboundRows().empty());
}

// A row counts as bound when it has both a place and a handler. New has both; Exit has a handler
// but no action that could run it, so it is still reported.
TEST(CommandActions, RowWithoutAPlaceIsUnboundEvenWithAHandler) {
    QObject owner;
    CommandActions actions;
    actions.create(I::New, Place::Menu, &owner);
    actions.onTriggered(I::New, [](int) {});
    actions.onTriggered(I::Exit, [](int) {}); // no place made: nothing runs it
    const std::vector<const Command*> unbound = actions.unboundRows();
    // The rows are compared by address, which works because command() and commandTable() refer to
    // the same rows.
    EXPECT_EQ(std::ranges::count(unbound, &command(I::New)), 0);
    EXPECT_EQ(std::ranges::count(unbound, &command(I::Exit)), 1);
    // Every other row is reported, once: New is the only one with a place and a handler.
    for (const Command& c : commandTable()) {
        EXPECT_EQ(std::ranges::count(unbound, &c), c.id == I::New ? 0 : 1)
            << qPrintable(c.menu.name.isEmpty() ? c.button.name : c.menu.name);
    }
}

// Before the shortcut map looks, only the places with the key follow their rules; the rest
// wait for the refresh at the end of the command the key runs.
TEST_F(EveryPlace, KeyBringsOnlyItsOwnPlacesUpToDate) {
    CommandContext c;
    c.rightModified = true;
    c.rightHasLines = true;
    c.memory.saveLit = true;
    // The answer says whether a place with this key can act on it now. Here the Save item has just
    // been enabled by its rule, so it is true.
    EXPECT_TRUE(actions.prepareKey(Qt::CTRL | Qt::Key_S, c));
    EXPECT_TRUE(at(I::Save, Place::Menu)->isEnabled());
    EXPECT_FALSE(at(I::Save, Place::Button)->isEnabled()) << "the button carries no key";
    // Preparing a key does not count as a refresh, which keeps the cost of a key press small.
    EXPECT_EQ(actions.refreshCount(), 0);
    // An empty context has nothing to save, so the rule disables the item again and the key is
    // reported as having no taker.
    EXPECT_FALSE(actions.prepareKey(Qt::CTRL | Qt::Key_S, CommandContext{}));
    EXPECT_FALSE(at(I::Save, Place::Menu)->isEnabled());

    CommandContext searched;
    // The pop-up and the menu have different rules for Find Again. The pop-up's item is enabled
    // below, yet the answer is false because the menu's item stays disabled.
    searched.lastFindTextSet = true; // enough for the pop-up's Find Again, not the menu's
    EXPECT_FALSE(actions.prepareKey(QKeyCombination(Qt::Key_F3), searched))
        << "the pop-up's key acts only while it is open";
    EXPECT_TRUE(at(I::FindNext, Place::Popup)->isEnabled());
}

TEST_F(EveryPlace, EveryPopupTwinRunsWhatItsMainMenuItemRuns) {
    std::vector<std::pair<CommandId, int>> runs;
    // Handlers go by id, and numbered commands have several rows, so the set keeps it to one
    // onTriggered call for each id.
    QSet<int> bound;
    for (const Command& c : commandTable()) {
        if (!bound.contains(int(c.id)))
            actions.onTriggered(c.id, [&runs, id = c.id](int k) { runs.emplace_back(id, k); });
        bound.insert(int(c.id));
    }
    // Any row with a pop-up item is expected to have a main menu item as well, and both must run
    // the same command with the same number.
    for (const Command& c : commandTable()) {
        if (c.popup.name.isEmpty())
            continue;
        for (Place place : {Place::Menu, Place::Popup}) {
            QAction* item = at(c.id, place, c.k);
            // No context is set up, so each item is shown and enabled by hand; a hidden or
            // disabled one would say nothing about its handler.
            item->setVisible(true);
            item->setEnabled(true);
            // Cleared before each trigger, so the comparison also catches an item that runs its
            // command twice.
            runs.clear();
            item->trigger();
            EXPECT_EQ(runs, (std::vector<std::pair<CommandId, int>>{{c.id, c.k}}))
                << qPrintable(placement(c, place).name);
        }
    }
}

// Print is enabled by the text having lines. With an empty context its item is disabled and the
// trigger is dropped before the handler is reached.
TEST_F(EveryPlace, DisabledPlaceRunsNothing) {
    int runs = 0;
    actions.onTriggered(I::Print, [&](int) { ++runs; });
    actions.refresh(CommandContext{});
    at(I::Print, Place::Menu)->trigger();
    EXPECT_EQ(runs, 0);
    CommandContext text;
    text.rightHasLines = true;
    actions.refresh(text);
    at(I::Print, Place::Menu)->trigger();
    EXPECT_EQ(runs, 1);
}

// Separators are not commands, so the menu makes them and hands them over; their object names pick
// the rule. N12 shows once there is a pad file, while N3 is visible without one.
TEST_F(EveryPlace, AdoptedSeparatorsFollowTheirRules) {
    QMenu menu;
    QAction* n12 = menu.addSeparator();
    n12->setObjectName("N12");
    QAction* other = menu.addSeparator();
    other->setObjectName("N3");
    actions.adoptSeparator(n12);
    actions.adoptSeparator(other);
    CommandContext c;
    actions.refresh(c);
    EXPECT_FALSE(n12->isVisible());
    EXPECT_TRUE(other->isVisible());
    c.padFiles[0] = "/a";
    actions.refresh(c);
    EXPECT_TRUE(n12->isVisible());
}

// One key combination and whether the command table claims it.
struct KeyCase {
    const char* name;
    QKeyCombination key;
    bool command;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandKeys : public EveryPlace, public ::testing::WithParamInterface<KeyCase> {};

// The actions are made by the fixture and never refreshed here, so the answer depends on the
// shortcuts and not on what is enabled.
TEST_P(CommandKeys, AreTheTablesShortcuts) {
    EXPECT_EQ(actions.isCommandKey(GetParam().key), GetParam().command);
}

// The keypad flag is ignored, so F3 counts with it as well. Shift is not: Ctrl+S is a command key
// and Ctrl+Shift+S is none. Alt+F4 appears beside a menu item as text but is not claimed as a key.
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
    // Put there before the cache exists, so the first check shows that the constructor reads the
    // clipboard and does not wait for a change.
    clipboard->setText("before");
    ClipboardCache cache(clipboard);
    EXPECT_TRUE(cache.hasText()) << "read when made";
    // No event loop runs between a change and the check after it, so the cache has to be up to
    // date as soon as the clipboard call returns.
    clipboard->clear();
    EXPECT_FALSE(cache.hasText());
    clipboard->setText("x");
    EXPECT_TRUE(cache.hasText());
    clipboard->setText(QString());
    EXPECT_FALSE(cache.hasText()) << "empty text counts as none";
}

} // namespace
