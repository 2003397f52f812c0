// The View menu's choices in the window: display only, and kept across the pad operations.
#include "editor/linenumbers.h"
#include "pads/pads.h"
#include "settings/optionsmenu.h"
#include "shownwindow.h"

#include <QAction>

namespace {

// Switches on the View menu's choices and checks that they alter the display and not the document:
// text, modified flag, undo history and saved bytes stay as they were. The other tests keep the
// choices on while files are opened, switched, wrapped, split, flipped and given margins, and look
// at the editor again after these steps, since such a step could set up the view afresh and lose
// an aid. With the split open the left side has expectations of its own.
class ViewChoicesWindow : public ShownWindow {
  protected:
    // Triggering an item flips it, so one that is already on must be skipped or it would be
    // switched off.
    void allOn() {
        for (const SettingEntry* item : viewMenuItems()) {
            QAction* choice = ui.optionItem(item->field);
            if (!choice->isChecked())
                choice->trigger();
        }
    }
    // The argument names the step just taken and appears in the failure message, as the same four
    // checks run after many steps.
    void expectAidsShown(const char* after) {
        EXPECT_TRUE(right.lineNumbersShown()) << after;
        EXPECT_TRUE(right.currentLineShown()) << after;
        EXPECT_TRUE(right.bracketMarksShown()) << after;
        EXPECT_TRUE(right.whitespaceShown()) << after;
    }
};

TEST_F(ViewChoicesWindow, EveryChoiceLeavesTextModifiedUndoAndTheSavedBytes) {
    const QString file = makeFile("a.c", "int main(void) {\n\treturn 0;\n}\n");
    openFile(file);
    const QString text = right.text();
    allOn();
    ui.ZoomIn1->trigger();
    EXPECT_EQ(right.text(), text);
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(right.document()->isUndoAvailable());
    // Moves past the last newline, so the typed words form a new last line without a newline. This
    // gives Save a real change to write, and the tab and line ends before it must come through
    // unaltered.
    press(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "// end");
    ui.Save1->trigger();
    EXPECT_EQ(fileText(file), QByteArray("int main(void) {\n\treturn 0;\n}\n// end"));
    EXPECT_FALSE(right.modified());
}

TEST_F(ViewChoicesWindow, ChoicesHoldAcrossOpenSwitchNewAndWordWrap) {
    allOn();
    openFile(makeFile("a.c", "int a;\n"));
    expectAidsShown("Open");
    openFile(makeFile("b.py", "x = 1\n"));
    ui.PFilemenu[1]->trigger();
    // Makes sure that the menu entry really led back to the first file; otherwise the next check
    // would say nothing about a switch.
    ASSERT_EQ(form.pads().currentFile(), dir.filePath("a.c"));
    expectAidsShown("a pad switch");
    ui.Wordwrap1->trigger();
    expectAidsShown("word wrap");
    ui.New1->trigger();
    expectAidsShown("New");
    for (const SettingEntry* item : viewMenuItems())
        EXPECT_TRUE(ui.optionItem(item->field)->isChecked()) << item->name;
}

// The gutter's right edge, in the view's pixels: the text area starts after it.
int gutterRight(Editor& side) {
    // A missing or hidden gutter gives -1, so a text area that starts at 0 still passes the strict
    // comparison made with this result.
    const LineNumbers* gutter = side.view()->findChild<LineNumbers*>();
    return gutter && gutter->isVisible() ? gutter->geometry().right() : -1;
}

TEST_F(ViewChoicesWindow, ChoicesHoldAcrossTheSplitSwitchFileSidesAndMargins) {
    allOn();
    openFile(makeFile("a.c", "int a;\n"));
    openFile(makeFile("b.c", "int b;\n"));
    ui.Split1->trigger();
    ASSERT_TRUE(left.isVisible());
    const auto bothSides = [&](const char* after) {
        expectAidsShown(after);
        // The left side is read, not typed in: its lines numbered, its whitespace shown, no
        // marks for a caret.
        EXPECT_TRUE(left.lineNumbersShown()) << after;
        EXPECT_TRUE(left.whitespaceShown()) << after;
        EXPECT_FALSE(left.currentLineShown()) << after;
        EXPECT_FALSE(left.bracketMarksShown()) << after;
        for (Editor* side : {&right, &left})
            EXPECT_GT(side->viewport()->geometry().left(), gutterRight(*side)) << after;
    };
    bothSides("the split");
    ui.FlipFiles1->trigger();
    bothSides("Switch File Sides");
    // Taken after the flip and before the margin, so the difference measured below comes from the
    // margin alone. One inch is 72 points, and the text must move by at least 72 pixels.
    const int textStart = right.viewport()->geometry().left();
    prompter.marginAnswers.push_back(Margins{1.0f, 0});
    ui.Margins1->trigger();
    bothSides("margins");
    // The margin lies between the gutter and the text.
    EXPECT_GE(right.viewport()->geometry().left(), textStart + 72);
    ui.Split1->trigger();
    expectAidsShown("the split closed");
}

} // namespace
