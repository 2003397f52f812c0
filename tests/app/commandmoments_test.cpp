// The commands of the real window at the moments that bring them up to date: a key acts on the
// state its menu would show if opened now, the pop-up's items act as their twins, the Paste
// button looks at the clipboard only when told, and the two sides switch commands on and off.
#include "pads/pads.h"
#include "search/searchstate.h"
#include "shownwindow.h"

#include <QAction>
#include <QSignalSpy>

namespace {

// Adds the two moves of the focus that the tests share. Both wait until the pads report the new
// active side, as commands checked straight after setFocus might still show the former one.
class CommandMoments : public ShownWindow {
  protected:
    // The left side shows, as the split window shows it, and takes the focus.
    void enterLeftSide(const QString& text) {
        // The pads are told directly that the split is open; no Split command runs, so its check
        // marks play no part here.
        form.pads().splitOpened();
        left.setText(text);
        left.show();
        left.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    }
    void enterRightSide() {
        right.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().leftSideActive(); }));
    }
};

TEST_F(CommandMoments, SaveKeySavesWhatWasTypedAfterTheFileMenuShowedNothingToSave) {
    const QString a = makeFile("a.txt", "alpha\n");
    openFile(a);
    // Brings the File menu's items up to date while there is nothing to save. The key pressed
    // later must not go by this outdated state.
    form.File1Click();
    ASSERT_FALSE(ui.Save1->isEnabled());
    // With the caret at the front the typed x lands before the old text, which gives "xalpha\n" in
    // the file.
    right.setSelStart(0);
    QTest::keyClicks(right.view(), "x");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileText(a), "xalpha\n");
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(ui.SaveButton->isEnabled());
}

TEST_F(CommandMoments, DisabledSaveKeyDoesNothing) {
    right.setText("unchanged"); // untitled, not modified
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(prompter.saveRequests.empty());

    // Typing through the view marks the text as modified, which setText did not, so the same key
    // now gets through.
    QTest::keyClicks(right.view(), "!");
    // The answer is queued before the key, since the request comes while the key is handled. The
    // test only counts the requests.
    prompter.saveAnswers = {std::nullopt};
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompter.saveRequests.size(), 1u) << "changed untitled text goes to Save As";
}

TEST_F(CommandMoments, NewKeyActsOnceTheRightSideHasTheFocusAgain) {
    const QString a = makeFile("a.txt", "alpha\n");
    openFile(a);
    enterLeftSide("alpha\n");
    // Refreshes the menu while the left side is active, which leaves New switched off for the step
    // after the focus returns.
    form.File1Click();
    EXPECT_FALSE(ui.New1->isEnabled());
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(right.text(), "alpha\n") << "New is off while the left side has the focus";

    // No File1Click follows, so New must come on again through the focus change or the key itself.
    // It then empties the view and the current file name, while slot 1 still names the file.
    enterRightSide();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(right.isEmpty());
    EXPECT_TRUE(form.pads().currentFile().isEmpty());
    EXPECT_EQ(form.pads().table().slot(1).fileName, a) << "the pad stays loaded";
}

TEST_F(CommandMoments, PrintKeyRunsPrintOnlyWhileTheRightSideHoldsText) {
    // The spy counts how often the action really fires, so a key stopped by a disabled command
    // leaves the count alone.
    QSignalSpy printed(ui.Print1, &QAction::triggered);
    form.File1Click();
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 0);

    QTest::keyClicks(right.view(), "x");
    prompter.printAnswers = {std::nullopt};
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 1);

    // Backspace removes the only character. Print must go off again without a menu opening, so the
    // count stays at 1.
    press(Qt::Key_Backspace);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed.count(), 1);
}

// A search text remembered without any menu opening since: the key finds the command enabled.
TEST_F(CommandMoments, FindAgainKeyActsOnTheSearchAsItIsNow) {
    QSignalSpy again(ui.FindNext1, &QAction::triggered);
    right.setText("needle in a haystack\n");
    // Refreshes the Edit menu with no search text remembered, so Find Next is known to be off
    // before the text is set behind the menu's back.
    form.Edit1Click();
    ASSERT_FALSE(ui.FindNext1->isEnabled());
    form.search().LastFindText = "needle";
    press(Qt::Key_F3);
    EXPECT_EQ(again.count(), 1);
    // The other way round: the command has just worked, and clearing the remembered text must stop
    // the next F3.
    form.search().LastFindText.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(again.count(), 1);
}

TEST_F(CommandMoments, TemplateRecorderShowsCheckedWhileRecordingWhateverIsTyped) {
    QSignalSpy templates(ui.Macro1, &QAction::triggered);
    // The flag is set directly instead of through the command, so the check mark can only come
    // from the refresh that follows.
    form.typing().Recording = true;
    form.Edit1Click();
    EXPECT_TRUE(ui.MacroRecord1->isChecked());
    QTest::keyClicks(right.view(), "abc");
    // Selects the typed c for the cut that follows. Typing, selecting, cutting and F5 must all
    // leave the recorder's mark alone.
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    press(Qt::Key_F5);
    EXPECT_TRUE(ui.MacroRecord1->isChecked());
    EXPECT_EQ(templates.count(), 0) << "no templates while recording";
    form.Edit1Click();
    EXPECT_TRUE(ui.MacroRecord1->isChecked());

    form.typing().Recording = false;
    form.Edit1Click();
    EXPECT_FALSE(ui.MacroRecord1->isChecked());
    // F5 opens the picker now, so its answer has to be waiting before the key is pressed.
    prompter.pickAnswers.push_back(std::nullopt);
    press(Qt::Key_F5);
    EXPECT_EQ(templates.count(), 1);
    EXPECT_EQ(prompter.pickRequests.size(), 1u) << "the picker opens once recording is over";
}

TEST_F(CommandMoments, TogglePlacesKeepTheMarksTheirRulesGive) {
    // Each place of the split shows the split's state, whichever of them was clicked.
    for (QAction* toggle : {ui.SplitButton, ui.Split1}) {
        // The first trigger opens the split and the second closes it, so the next place in the
        // loop starts from a closed split again.
        toggle->trigger();
        EXPECT_TRUE(ui.SplitButton->isChecked()) << toggle->objectName().toStdString();
        EXPECT_TRUE(ui.Split1->isChecked()) << toggle->objectName().toStdString();
        toggle->trigger();
        EXPECT_FALSE(ui.SplitButton->isChecked()) << toggle->objectName().toStdString();
        EXPECT_FALSE(ui.Split2->isChecked()) << toggle->objectName().toStdString();
    }
    // Ctrl+T has its handler: the mark follows the recorder, on and then off again.
    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(ui.MacroRecord1->isChecked());
    // Queued ahead in case the end of the recording asks for a pick.
    prompter.pickAnswers.push_back(std::nullopt);
    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(ui.MacroRecord1->isChecked());
}

// ---------------------------------------------------------------------------------------------

struct Observed {
    QString text;
    QString clipboard;
    bool pasteButton;
    // One comparison covers text, clipboard and button, so a failing row reports all three
    // together.
    bool operator==(const Observed&) const = default;
};

// GoogleTest finds this by name and argument type and prints it in failure messages instead of the
// object's bytes.
void PrintTo(const Observed& o, std::ostream* os) {
    *os << '"' << o.text.toStdString() << "\" clipboard \"" << o.clipboard.toStdString()
        << "\" paste button " << (o.pasteButton ? "on" : "off");
}

struct TwinRow {
    const char* name;
    // Pointers to members, as the rows are built before any window exists; each test applies them
    // to the ui of its own window.
    QAction* MainFormUi::*main;
    QAction* MainFormUi::*popup;
    Observed expected; // from "hello world" with "wor" selected and "zz" on the clipboard
};

void PrintTo(const TwinRow& row, std::ostream* os) {
    *os << row.name;
}

class PopupTwins : public CommandMoments, public ::testing::WithParamInterface<TwinRow> {
  protected:
    // Sets up the same start for either menu, so the second run does not depend on what the first
    // left in the text or the clipboard.
    Observed runFrom(QAction* item, bool throughThePopup) {
        right.setText("hello world");
        // The typed ">" gives Undo something to take back. It also moves the text by one, so "wor"
        // starts at 7 instead of 6.
        QTest::keyClicks(right.view(), ">");
        right.setSelStart(7);
        right.setSelLength(3);
        QApplication::clipboard()->setText("zz");
        // The handler of the menu in question runs first, so the item is triggered in the state
        // its own menu gives it.
        if (throughThePopup)
            form.PopupMenu1Popup();
        else
            form.Edit1Click();
        item->trigger();
        return {right.text(), QApplication::clipboard()->text(), ui.PasteButton->isEnabled()};
    }
};

TEST_P(PopupTwins, ActLikeTheirMainMenuItems) {
    const TwinRow& row = GetParam();
    // Each run is compared with the expected row, not with the other run, so two items that go
    // wrong in the same way still fail.
    const Observed viaMenu = runFrom(ui.*row.main, false);
    const Observed viaPopup = runFrom(ui.*row.popup, true);
    EXPECT_EQ(viaMenu, row.expected);
    EXPECT_EQ(viaPopup, row.expected);
}

// The Cut row expects the Paste button off although the clipboard holds "wor": only Copy looks at
// the clipboard here. The lambda names each test after its row, such as Undo.
INSTANTIATE_TEST_SUITE_P(
    EditItems, PopupTwins,
    ::testing::Values(
        TwinRow{"Undo", &MainFormUi::Undo1, &MainFormUi::Undo2, {"hello world", "zz", false}},
        TwinRow{"Cut", &MainFormUi::Cut1, &MainFormUi::Cut2, {">hello ld", "wor", false}},
        TwinRow{"Copy", &MainFormUi::Copy1, &MainFormUi::Copy2, {">hello world", "wor", true}},
        TwinRow{"Paste", &MainFormUi::Paste1, &MainFormUi::Paste2, {">hello zzld", "zz", false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandMoments, PopupPadItemShowsThePadAndCarriesTheCheckMark) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    openFile(a);
    // The pad opened last comes first: index 0 is now b, index 1 is a, and the third item has no
    // pad to show.
    openFile(b);
    form.PopupMenu1Popup();
    EXPECT_TRUE(ui.parammenu[0]->isChecked());
    EXPECT_TRUE(ui.N12->isVisible());
    EXPECT_FALSE(ui.parammenu[2]->isVisible());
    ui.parammenu[1]->trigger();
    EXPECT_EQ(right.text(), "alpha\n");
    // The mark is read again after a refresh. It stays at index 0 because the pad shown moved
    // there, not the mark.
    form.PopupMenu1Popup();
    EXPECT_TRUE(ui.parammenu[0]->isChecked()) << "a's pad came to slot 1";
    EXPECT_FALSE(ui.parammenu[1]->isChecked());
}

// ---------------------------------------------------------------------------------------------

// The window starts on an empty clipboard (see the fixture).
class PasteButton : public ShownWindow {};

TEST_F(PasteButton, LooksAtTheClipboardOnlyAtStartCopyAndTheRightSidesFocus) {
    QClipboard* clipboard = QApplication::clipboard();
    EXPECT_FALSE(ui.PasteButton->isEnabled());

    // The clipboard changes without any command of the window, so the button has no reason to
    // follow until something makes it look.
    clipboard->setText("from another program");
    QTest::keyClicks(right.view(), "typing");
    EXPECT_FALSE(ui.PasteButton->isEnabled()) << "typing does not look";
    form.Edit1Click();
    EXPECT_TRUE(ui.Paste1->isEnabled()) << "the menu reads what the clipboard holds now";
    EXPECT_FALSE(ui.PasteButton->isEnabled());

    right.selectAllText();
    ui.CopyButton->trigger();
    EXPECT_TRUE(ui.PasteButton->isEnabled()) << "Copy looks";
    // The button shows what the last look found, so emptying the clipboard leaves it on, while the
    // menu item goes off at its next refresh.
    clipboard->clear();
    QTest::keyClicks(right.view(), "more");
    EXPECT_TRUE(ui.PasteButton->isEnabled());
    form.Edit1Click();
    EXPECT_FALSE(ui.Paste1->isEnabled());

    form.pads().splitOpened();
    ui.RichEdit2->show();
    ui.RichEdit2->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    EXPECT_FALSE(ui.PasteButton->isEnabled()) << "nothing is pasted into the left side";
    // Filled while the left side still has the focus, so only the return to the right side can
    // switch the button on.
    clipboard->setText("again");
    right.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().leftSideActive(); }));
    EXPECT_TRUE(ui.PasteButton->isEnabled()) << "the right side's focus looks";
}

TEST_F(CommandMoments, LeftSidesFocusTurnsOffWhatActsOnTheRightSide) {
    right.setText("right text");
    // Makes the right side modified, so that Save is on beforehand and its going off can be put
    // down to the focus.
    QTest::keyClicks(right.view(), "!");
    ASSERT_TRUE(ui.SaveButton->isEnabled());
    enterLeftSide("left text");
    for (QAction* off : {ui.NewFileButton1, ui.SaveButton, ui.CloseButton, ui.PrintButton,
                         ui.CutButton, ui.PasteButton, ui.IndentButton})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    // Unlike the commands above, Copy is off only because nothing is selected on the left yet.
    EXPECT_FALSE(ui.CopyButton->isEnabled());
    left.selectAllText();
    EXPECT_TRUE(ui.CopyButton->isEnabled()) << "Copy follows the left side's selection";
    EXPECT_TRUE(ui.NextButton->isEnabled());
    EXPECT_FALSE(ui.CutButton->isEnabled());
    form.Edit1Click();
    EXPECT_TRUE(ui.Copy1->isEnabled());
    EXPECT_FALSE(ui.Undo1->isEnabled());

    // The modified state outlasts the stay on the left, so Save comes back without any further
    // typing.
    enterRightSide();
    EXPECT_TRUE(ui.NewFileButton1->isEnabled());
    EXPECT_TRUE(ui.SaveButton->isEnabled()) << "the right side's changes still wait";
    EXPECT_TRUE(ui.PrintButton->isEnabled());
}

TEST_F(CommandMoments, FormattingButtonsAndFontItemFollowTheFileMode) {
    // The extension is in capitals, and the formatting commands must appear all the same.
    const QString rich = makeFile("notes.RTF", "{\\rtf1 plain words}");
    openFile(rich);
    for (QAction* button : {ui.BoldButton, ui.LeftJButton, ui.BulletButton})
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_EQ(ui.Font1->text(), "&Font...");
    form.Format1Click();
    EXPECT_TRUE(ui.Bullets1->isVisible());
    EXPECT_TRUE(ui.N5->isVisible());

    // The buttons and the Font item must change with New itself; the Format menu's own items are
    // checked only after Format1Click has refreshed them.
    ui.NewFileButton1->trigger();
    EXPECT_FALSE(ui.BoldButton->isVisible());
    EXPECT_EQ(ui.Font1->text(), "Display &Font...");
    form.Format1Click();
    EXPECT_FALSE(ui.Bullets1->isVisible());
    EXPECT_FALSE(ui.N6->isVisible());
}

} // namespace
