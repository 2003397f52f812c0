// The split window in the real window: its keys and places, the colours and hints that follow
// the focus, the untitled pad on both sides, and a left side that takes no edit of any kind.
#include "pads/pads.h"
#include "shownwindow.h"
#include "ui/hints.h"
#include "ui/padtabbar.h"
#include "ui/statusbar.h"

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSplitter>

namespace {

class SplitWindowInWindow : public ShownWindow {
  protected:
    // Goes through the key, so it tests the shortcut as well. F11 is a toggle: call this only
    // while the split is closed. The key is sent to the focused widget, which is the right side's
    // view after the start.
    void openSplit() {
        press(Qt::Key_F11);
        ASSERT_TRUE(left.isVisible());
    }
    // Waits for the pads to take note of the change, not just for the widget focus, because the
    // colours, hints and panels checked afterwards depend on the active side. The split must be
    // open, as a hidden editor cannot take the focus.
    void enterLeft() {
        left.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    }
    void enterRight() {
        right.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().leftSideActive(); }));
    }
    // An editor paints its paper on the viewport with the Base role; the note bar below is a plain
    // panel and uses Window.
    QColor paperOfLeft() const { return left.viewport()->palette().color(QPalette::Base); }
    QColor noteBarColour() const { return ui.Panel2->palette().color(QPalette::Window); }
};

TEST_F(SplitWindowInWindow, F11OpensAndClosesTheSplitWithItsPlacesFollowing) {
    // Word wrap is turned on first so that opening the split has something to turn off.
    right.setWordWrap(true);
    openSplit();
    EXPECT_TRUE(ui.SplitButton->isChecked());
    EXPECT_FALSE(ui.wordwbutton->isEnabled());
    EXPECT_FALSE(ui.wordwbutton->isChecked());
    EXPECT_FALSE(ui.Wordwrap1->isEnabled());
    EXPECT_TRUE(ui.FlipSizes1->isVisible());
    EXPECT_FALSE(right.wordWrap());
    EXPECT_EQ(QApplication::focusWidget(), right.view());

    // Closes the split from the side that is about to vanish, the case in which the focus has to
    // be handed back.
    enterLeft();
    press(Qt::Key_F11);
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(ui.SplitButton->isChecked());
    EXPECT_TRUE(ui.wordwbutton->isEnabled());
    EXPECT_FALSE(ui.FlipSizes1->isVisible());
    EXPECT_FALSE(form.pads().leftSideActive()) << "the right side has the focus again";
    EXPECT_FALSE(right.wordWrap()) << "word wrap stays off until turned on";
}

// Checks the colours in three steps, before, during and after the left side has the focus, so a
// colour that is set but not taken back is noticed.
TEST_F(SplitWindowInWindow, FocusColoursTheSidesAndRenamesTheOpenButton) {
    openSplit();
    EXPECT_EQ(paperOfLeft(), QColor(0xC0, 0xC0, 0xC0));
    enterLeft();
    EXPECT_EQ(paperOfLeft(), QColor(Qt::yellow));
    EXPECT_EQ(noteBarColour(), QColor(Qt::cyan));
    EXPECT_EQ(hintOf(ui.openbutton), "Open (Left Side)|");
    enterRight();
    EXPECT_EQ(paperOfLeft(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(noteBarColour(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(hintOf(ui.openbutton), "Open File|");
}

TEST_F(SplitWindowInWindow, UntitledPadShowsOnBothSidesAndCannotSwitchSides) {
    right.setText("one\ntwo\n");
    openSplit();
    EXPECT_EQ(left.text(), "one\ntwo\n");
    EXPECT_FALSE(ui.FlipFiles1->isVisible());
    // F12 switches the files and F6 the locations on titled pads. Here both sides show the one
    // untitled pad, so neither text may change.
    press(Qt::Key_F12);
    press(Qt::Key_F6);
    EXPECT_EQ(right.text(), "one\ntwo\n");
    EXPECT_EQ(left.text(), "one\ntwo\n");
    enterLeft();
    EXPECT_EQ(form.status().panelText(3), "(Untitled)");
    EXPECT_EQ(form.status().panelText(1), "");
}

TEST_F(SplitWindowInWindow, SwitchKeysActOnTwoTitledSides) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    // The answer the scripted prompter gives to the next Open dialog; it has to be set before the
    // key is pressed.
    prompter.openAnswers = {a};
    press(Qt::Key_O, Qt::ControlModifier);
    openSplit();
    // Open loads into the side with the focus. The first file went to the right before the split;
    // this makes the second go to the left.
    enterLeft();
    prompter.openAnswers = {b};
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(left.text(), "beta\n") << "Open put the file on the left";
    ASSERT_EQ(right.text(), "alpha\n");
    // The files trade places and the focus stays where it is, so the panels now describe a.txt,
    // which has come to the left.
    press(Qt::Key_F12);
    EXPECT_EQ(right.text(), "beta\n");
    EXPECT_EQ(left.text(), "alpha\n");
    EXPECT_EQ(form.status().panelText(0), "1: 1");
    EXPECT_EQ(form.status().panelText(3), a) << "the left side still has the focus";
}

TEST_F(SplitWindowInWindow, LeftSidesCaretAndChosenPadsShowThere) {
    const QString a = makeFile("a.txt", "alpha\nsecond line\n");
    const QString b = makeFile("b.txt", "beta\n");
    // b is opened first and a second, so b has tab 0 and a is the pad on show when the split
    // opens.
    for (const QString& name : {b, a}) {
        prompter.openAnswers = {name};
        press(Qt::Key_O, Qt::ControlModifier);
    }
    openSplit();
    enterLeft();
    // "alpha" and its line break take indexes 0 to 5, so the second line begins at 6. Index 9 is 3
    // characters into it, shown as column 4 because the panel counts from 1.
    left.setSelStart(9);
    EXPECT_EQ(form.status().panelText(0), "2: 4");
    // Emitted by hand in place of a click. With the focus on the left the chosen pad opens there,
    // and the right side keeps a.txt.
    emit ui.TabControl1->tabChosen(0); // b's tab, opened first
    EXPECT_EQ(left.text(), "beta\n");
    EXPECT_EQ(form.pads().leftFile(), b);
    EXPECT_EQ(right.text(), "alpha\nsecond line\n");
    EXPECT_EQ(form.status().panelText(3), b);
}

TEST_F(SplitWindowInWindow, SideLocationsAndSizesSwitchFromTheirKeysAndThePopUp) {
    QByteArray lines;
    // Enough lines for both sides to scroll to the places set below.
    for (int i = 1; i <= 300; ++i)
        lines += "line " + QByteArray::number(i) + "\n";
    const QString a = makeFile("a.txt", lines);
    prompter.openAnswers = {a};
    press(Qt::Key_O, Qt::ControlModifier);
    openSplit();
    // Gives a side its top line and its caret together. The two sides get different places, so a
    // switch that did nothing would show.
    const auto place = [](Editor& side, int top, int caretLine) {
        Pads::restoreView(side, top, side.lineIndex(caretLine));
    };
    place(left, 100, 105);
    place(right, 10, 12);

    press(Qt::Key_F6);
    EXPECT_EQ(right.firstVisibleLine(), 100);
    EXPECT_EQ(right.selStart(), right.lineIndex(105));
    EXPECT_EQ(left.firstVisibleLine(), 10);
    // 101 is one more than the 100 now at the top of the right side; it does not follow from the
    // 105 given for the caret.
    EXPECT_EQ(form.status().panelText(0), "101: 1");
    // The second switch undoes the first, so each side is back at the place it was given.
    ui.FlipLocations2->trigger();
    EXPECT_EQ(right.firstVisibleLine(), 10) << "the pop-up item does the same";
    EXPECT_EQ(left.selStart(), left.lineIndex(105));

    // Both widths are taken before the key, as the switch changes them together.
    const int leftWidth = left.width();
    const int rightWidth = right.width();
    press(Qt::Key_F8);
    EXPECT_EQ(left.width(), rightWidth);
    EXPECT_EQ(right.width(), leftWidth);
}

TEST_F(SplitWindowInWindow, LeftSideTakesNoEdit) {
    right.setText("right\n");
    openSplit();
    // Without text on the clipboard, Ctrl+V would have nothing to insert and would prove nothing.
    QApplication::clipboard()->setText("pasted");
    enterLeft();
    QWidget* view = left.view();
    // Sent straight to the view, not to whichever widget has the focus, so a key that moved the
    // focus could not lead the following ones elsewhere.
    QTest::keyClicks(view, "typed");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab})
        QTest::keyClick(view, key);
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z})
        QTest::keyClick(view, key, Qt::ControlModifier);
    // Text from an input method arrives as an event of its own, without key presses, so refusing
    // keys does not cover it.
    QInputMethodEvent composed;
    composed.setCommitString("composed");
    QApplication::sendEvent(view, &composed);

    // The drag events hold a bare pointer to this data and do not own it, so it has to outlive
    // both and is deleted by the test.
    auto* data = new QMimeData;
    data->setText("dropped");
    const QPoint at = left.viewport()->rect().center();
    // A drop is preceded by an enter in a real drag, so both are sent, at the same point.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(left.viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(left.viewport(), &dropped);
    delete data;

    EXPECT_EQ(left.text(), "right\n");
    EXPECT_FALSE(left.modified());
    EXPECT_EQ(right.text(), "right\n") << "nothing went to the right side either";
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view)->text(QAccessible::Name), "Left side");
}

TEST_F(SplitWindowInWindow, KeysSelectOnTheLeftForCopyAndSelectedNext) {
    right.setText("alpha beta\ngamma\nalpha\n");
    openSplit();
    enterLeft();
    press(Qt::Key_Down);
    press(Qt::Key_End);
    // "gamma" has five letters, so the caret after the last one stands at column 6.
    EXPECT_EQ(form.status().panelText(0), "2: 6");
    EXPECT_FALSE(ui.Copy1->isEnabled());
    // Selects backwards: the caret ends at the start of the line, and the panel follows it to
    // column 1 while the selection covers the word.
    press(Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(left.selText(), "gamma");
    EXPECT_EQ(form.status().panelText(0), "2: 1");
    for (QAction* place : {ui.Copy1, ui.CopyButton, ui.SelectedNext1, ui.SelectedPrev1,
                           ui.NextButton, ui.PreviousButton})
        EXPECT_TRUE(place->isEnabled()) << qPrintable(place->objectName());
    // Cut would change the text, so it stays off even with a selection on the left.
    EXPECT_FALSE(ui.CutButton->isEnabled());

    // Emptied first, so "gamma" can have come only from the Ctrl+C below.
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "gamma");
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(left.selText(), "gamma") << "Select All is not the left side's";
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(left.selStart(), left.length());
    EXPECT_EQ(form.status().panelText(0), "4: 1");
    EXPECT_FALSE(ui.Copy1->isEnabled());
    EXPECT_EQ(right.selStart(), 0) << "the right side stays where it was";
    EXPECT_EQ(right.selLength(), 0);
}

TEST_F(SplitWindowInWindow, LeftSideOpensAtTheStoredWidth) {
    // Set before the split opens, because opening is when the width is applied.
    form.options().LWidth = 170;
    openSplit();
    EXPECT_EQ(left.width(), 170);
    // 210 + 3 for the divider + (width - 213) adds up to the full width, so the pane gets exactly
    // 210.
    ui.Splitter1->setSizes({210, ui.Splitter1->width() - 213});
    // Closing the split puts the width into the options; once hidden, the pane can no longer be
    // measured by what the user sees.
    press(Qt::Key_F11);
    EXPECT_EQ(form.options().LWidth, 210) << "what the exit stores while the split is closed";
}

} // namespace
