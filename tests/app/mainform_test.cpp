// The main window as a whole: commands reach their modules, errors end in the error box, menus
// enable by state, and what a screen reader reads.
#include "pads/pads.h"
#include "platform/commanderror.h"
#include "shownwindow.h"
#include "ui/padtabbar.h"
#include "ui/statusbar.h"

#include <QAccessible>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Unlike the fixtures that clear start.atSetUp, this one keeps the defaults, so each test finds
// the window already running.
class MainFormTest : public ShownWindow {};

TEST_F(MainFormTest, StartsWithEmptyUntitledEditorThatHasTheFocus) {
    EXPECT_TRUE(right.isEmpty());
    EXPECT_EQ(form.windowTitle(), "Scrivora");
    EXPECT_EQ(panel(0), "1: 1");
    EXPECT_EQ(panel(3), "(Untitled)");
    EXPECT_EQ(panel(2), "INS");
    EXPECT_EQ(panel(1), "");
    // Focus arrives through the event loop, so the test waits up to two seconds for it. The
    // modified state is checked again afterwards, because gaining the focus must not count as a
    // change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }, 2000));
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(panel(1), "");
}

TEST_F(MainFormTest, ErrorEndingACommandShowsTheErrorBoxAndTheProgramGoesOn) {
    // run is the frame around a command: an error thrown inside ends the command there and turns
    // into a message box. If it got out, it would end this test.
    form.run([] { throw CommandError::cannotOpen("/nowhere/file"); });
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Cannot open file /nowhere/file.");
    EXPECT_EQ(prompter.asked[0].caption, "Quillet");
    EXPECT_EQ(prompter.asked[0].icon, MessageIcon::Stop);
    EXPECT_EQ(prompter.asked[0].buttons, QList<MessageButton>{MessageButton::Ok});

    // A real command failing the same way: the Open dialog names a file that cannot be read.
    openFile(dir.filePath("missing.txt"));
    // The prompter keeps every box it was asked to show, so the second error is entry 1.
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[1].text,
              "Cannot open file " + dir.filePath("missing.txt") + ": No such file or directory.");
}

TEST_F(MainFormTest, PadsMenuSwitchesAndChecksTheShownPad) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    EXPECT_EQ(right.text(), "beta\n");
    EXPECT_EQ(panel(3), b);
    // The menu lists the shown pad first, so b, opened last, is number 1. The tabs keep the order
    // in which they were made, with a at index 0.
    EXPECT_EQ(ui.PFilemenu[0]->text(), "P&1  b.txt");
    EXPECT_EQ(ui.PFilemenu[1]->text(), "P&2  a.txt");
    EXPECT_EQ(ui.TabControl1->count(), 2);
    EXPECT_TRUE(ui.TabControl1->isVisible());

    ui.PFilemenu[1]->trigger();
    EXPECT_EQ(right.text(), "alpha\n");
    EXPECT_EQ(ui.TabControl1->currentIndex(), 0) << "a's tab, the first one made";

    // The menu is brought up to date when it opens. The shown pad, now a, is checked in first
    // place, and items beyond the two pads are hidden.
    form.Pads1Click();
    EXPECT_TRUE(ui.PFilemenu[0]->isChecked());
    EXPECT_FALSE(ui.PFilemenu[1]->isChecked());
    EXPECT_TRUE(ui.PFilemenu[1]->isVisible());
    EXPECT_FALSE(ui.PFilemenu[2]->isVisible());
}

TEST_F(MainFormTest, TabClickShowsThatPad) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    // The tab is changed by a call and not by the mouse; the pad has to follow the change of tab
    // itself.
    ui.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(right.text(), "alpha\n");
    EXPECT_EQ(form.pads().currentFile(), a);
}

// After New no tab is selected, and every tab, the one Qt still counts as current too, shows its
// pad when clicked.
TEST_F(MainFormTest, AfterNewEveryTabClickShowsItsPad) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    ui.New1->trigger();
    EXPECT_TRUE(right.isEmpty());
    // shownIndex is the strip's own answer to which tab is selected, and -1 means none, whatever
    // currentIndex says.
    EXPECT_EQ(ui.TabControl1->shownIndex(), -1);
    // The order matters. After New, Qt still counts tab 1 as current, so clicking it changes
    // nothing for Qt and the click itself has to bring the pad. Then come the other tab and a
    // return, each from a new empty text.
    for (const auto& [tab, text] : {std::pair{1, "beta\n"}, {0, "alpha\n"}, {1, "beta\n"}}) {
        QTest::mouseClick(ui.TabControl1, Qt::LeftButton, {},
                          ui.TabControl1->tabRect(tab).center());
        EXPECT_EQ(right.text(), text) << "tab " << tab;
        EXPECT_EQ(ui.TabControl1->shownIndex(), tab);
        ui.New1->trigger();
    }
}

// A pad brought in unchanged leaves the Save button off, whatever the text shown before it was.
TEST_F(MainFormTest, SaveButtonIsOffOnUnchangedTextAfterASwitch) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    right.setFocus();
    // The typed letter leaves b modified and the Save button on, so the switch to the unchanged a
    // has something to turn off.
    QTest::keyClicks(right.view(), "x");
    ASSERT_TRUE(ui.SaveButton->isEnabled());
    QTest::mouseClick(ui.TabControl1, Qt::LeftButton, {}, ui.TabControl1->tabRect(0).center());
    EXPECT_EQ(right.text(), "alpha\n");
    EXPECT_FALSE(ui.SaveButton->isEnabled()) << "after a tab switch";
    QTest::mouseClick(ui.TabControl1, Qt::LeftButton, {}, ui.TabControl1->tabRect(1).center());
    EXPECT_TRUE(right.modified()) << "b comes back from its swap file";
    EXPECT_TRUE(ui.SaveButton->isEnabled());

    ui.New1->trigger(); // b goes to its swap file again
    QTest::keyClicks(right.view(), "untitled");
    ASSERT_TRUE(ui.SaveButton->isEnabled());
    prompter.answers.push_back(MessageButton::No); // "Save As A File?": drop the untitled text
    // This puts a into the history, so that the first history item in the File menu names it.
    form.pads().restoreHistoryEntry(a);
    ui.MenuFile[0]->trigger();
    EXPECT_EQ(right.text(), "alpha\n");
    EXPECT_FALSE(ui.SaveButton->isEnabled()) << "after a history entry";
}

TEST_F(MainFormTest, FailedTabSwitchLeavesTheStripShowingWhatIsShown) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    // The pad of a is not shown, so switching to it has to read the file again, and with the file
    // gone that read fails.
    ASSERT_TRUE(QFile::remove(a));
    QTest::mouseClick(ui.TabControl1, Qt::LeftButton, {}, ui.TabControl1->tabRect(0).center());
    ASSERT_EQ(prompter.texts(),
              QStringList{"Cannot open file " + a + ": No such file or directory."});
    // The click has already made tab 0 current for Qt, but no text of a arrived, so the strip must
    // show no tab as selected.
    EXPECT_EQ(ui.TabControl1->shownIndex(), -1) << "a is not shown";
    // The failed switch must not cost the user b, whose tab still brings its text back.
    QTest::mouseClick(ui.TabControl1, Qt::LeftButton, {}, ui.TabControl1->tabRect(1).center());
    EXPECT_EQ(right.text(), "beta\n");
    EXPECT_EQ(ui.TabControl1->shownIndex(), 1);
}

TEST_F(MainFormTest, SelectionEnablesClipboardButtonsAndShowsThePosition) {
    right.setText("hello\nworld\n");
    // "hello" and its line break take offsets 0 to 5, so offset 8 is the third character of the
    // second line, shown as 2: 3.
    right.setSelStart(8);
    EXPECT_EQ(panel(0), "2: 3");
    EXPECT_FALSE(ui.CutButton->isEnabled());
    // Three characters from offset 8 are "rld", the text Copy must deliver below.
    right.setSelLength(3);
    EXPECT_TRUE(ui.CutButton->isEnabled());
    EXPECT_TRUE(ui.CopyButton->isEnabled());
    EXPECT_TRUE(ui.NextButton->isEnabled());

    // The clipboard is emptied first, so the paste button can only be on because of this Copy.
    QApplication::clipboard()->clear();
    ui.CopyButton->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "rld");
    EXPECT_TRUE(ui.PasteButton->isEnabled()) << "Copy checks the clipboard";

    form.Edit1Click();
    EXPECT_TRUE(ui.Cut1->isEnabled());
    EXPECT_TRUE(ui.Paste1->isEnabled());
    // Nothing has been searched for in this test, and the menu item stays off even though the
    // selection turned NextButton on.
    EXPECT_FALSE(ui.FindNext1->isEnabled());
}

TEST_F(MainFormTest, CopyKeyInTheEditorEnablesPaste) {
    QApplication::clipboard()->clear();
    // The button is turned off by hand, so only the copy by keyboard can turn it on again.
    ui.PasteButton->setEnabled(false);
    right.setText("abc");
    right.setFocus();
    right.selectAllText();
    QTest::keyClick(right.view(), Qt::Key_C, Qt::ControlModifier);
    // The key goes to the editor and not through the Copy command, so the button may follow a
    // little later; hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.PasteButton->isEnabled(); }, 2000));
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
}

TEST_F(MainFormTest, TypingMarksModifiedAndEnablesSave) {
    right.setFocus();
    QTest::keyClicks(right.view(), "x");
    EXPECT_EQ(panel(1), "Modified");
    EXPECT_TRUE(ui.SaveButton->isEnabled());
    form.Edit1Click(); // the Edit menu opens
    // The Undo item gets its state when the Edit menu opens. Triggering a disabled action does
    // nothing, so this has to hold before the next step means anything.
    ASSERT_TRUE(ui.Undo1->isEnabled());
    ui.Undo1->trigger();
    EXPECT_TRUE(right.isEmpty());
}

// The right side's keys pass the typing hook: Insert switches to overwriting, and the status bar
// says so.
TEST_F(MainFormTest, InsertKeySwitchesToOverwritingAndTheStatusShowsIt) {
    right.setText(QStringLiteral("abc"));
    right.setFocus();
    QTest::keyClick(right.view(), Qt::Key_Insert);
    EXPECT_EQ(panel(2), "OVR");
    // The caret is at the start, so in overwriting mode x replaces a and gives "xbc"; inserting
    // would give "xabc".
    QTest::keyClicks(right.view(), "x");
    EXPECT_EQ(right.text(), "xbc");
    QTest::keyClick(right.view(), Qt::Key_Insert);
    EXPECT_EQ(panel(2), "INS");
}

TEST_F(MainFormTest, GoToLineCommandAsksAndMovesTheActiveSide) {
    QString text;
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    right.setText(text);
    prompter.numberAnswers = {"100"};
    ui.GoToLine1->trigger();
    EXPECT_EQ(right.lineFromChar(right.selStart()), 99);
    EXPECT_EQ(panel(0), "100: 1");
    ui.Endoffile->trigger();
    EXPECT_EQ(right.selStart(), right.length());
}

TEST_F(MainFormTest, MenuHintShowsInTheFilePanelAndGoesAway) {
    const QString a = makeFile("a.txt", "alpha\n");
    openFile(a);
    // Qt sends a status tip event when the mouse is over a menu item; sending one directly saves
    // the test from opening a menu.
    QStatusTipEvent tip(a);
    QApplication::sendEvent(&form, &tip);
    EXPECT_EQ(panel(3), "(menu) " + a);
    // An empty tip is how Qt says that the hint is over, and the panel must go back to the file
    // name. The braces keep the line from being read as a function declaration.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&form, &none);
    EXPECT_EQ(panel(3), a);
}

TEST_F(MainFormTest, ScreenReadersReadPanelsEditorsAndButtons) {
    const QString a = makeFile("a.txt", "alpha\n");
    openFile(a);
    // The meaning of each panel goes into its description, which stays the same, while the
    // accessible name is the text the panel shows at that moment.
    const char* meanings[] = {"Position", "Modified", "Mode", "File"};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* panelInfo = QAccessible::queryAccessibleInterface(ui.StatusPanels[i]);
        ASSERT_NE(panelInfo, nullptr);
        EXPECT_EQ(panelInfo->text(QAccessible::Name), ui.StatusPanels[i]->text()) << i;
        EXPECT_EQ(panelInfo->text(QAccessible::Description), meanings[i]);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(right.view())->text(QAccessible::Name),
              "Right side");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.RichEdit2->view())->text(QAccessible::Name),
              "Left side");
    // SaveButton is an action; the tool bar makes the button for it, and that button is what a
    // screen reader meets.
    auto* save = qobject_cast<QToolButton*>(ui.Panel1->widgetForAction(ui.SaveButton));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(save)->text(QAccessible::Name), "Save File");
}

TEST_F(MainFormTest, FileCommandsReachThePads) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    openFile(b);
    right.setFocus();
    // The caret is put at the start so that the typed x gives exactly "xbeta" in the saved file.
    right.setSelStart(0);
    QTest::keyClicks(right.view(), "x");
    ASSERT_TRUE(right.modified());
    EXPECT_TRUE(ui.SaveButton->isEnabled());
    ui.SaveButton->trigger();
    QFile saved(b);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "xbeta\n");
    EXPECT_FALSE(ui.SaveButton->isEnabled());

    // The File menu gets its entries when it opens. The saved b is the only history entry, so the
    // second item is hidden.
    form.File1Click();
    EXPECT_TRUE(ui.CloseAll1->isVisible());
    EXPECT_TRUE(ui.MenuFile[0]->isVisible());
    EXPECT_EQ(ui.MenuFile[0]->text(), "&1  b.txt");
    EXPECT_FALSE(ui.MenuFile[1]->isVisible());

    // Closing b takes its tab away and brings back a, the remaining pad.
    ui.CloseButton->trigger();
    EXPECT_EQ(form.pads().currentFile(), a);
    EXPECT_EQ(ui.TabControl1->count(), 1);
    ui.NewFileButton1->trigger();
    EXPECT_TRUE(right.isEmpty());
    EXPECT_EQ(panel(3), "(Untitled)");
}

TEST_F(MainFormTest, ExitAsksAboutTheShownPadsChangesAndSavesThem) {
    const QString a = makeFile("a.txt", "alpha\n");
    openFile(a);
    right.setSelStart(0);
    // Nothing is selected, so the text is inserted at the caret and the pad counts as modified.
    right.setSelText("new ");
    // The answer has to be waiting before Exit, which asks while it runs.
    prompter.answers = {MessageButton::Yes};
    ui.Exit1->trigger();
    // The box carries the bare file name as its text and the question in its caption, and one pad
    // leads to one question.
    EXPECT_EQ(prompter.texts(), QStringList{"a.txt"});
    EXPECT_EQ(prompter.asked[0].caption, "Save changes to File:");
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new alpha\n");
    // The exit must not leave a file with this ending beside the user's own.
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

} // namespace
