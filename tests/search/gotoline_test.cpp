// Go To Line on a real editor with a real view.
#include "editor/caretpos.h"
#include "editor/editor.h"
#include "platform/commanderror.h"
#include "search/gotoline.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Every line ends in a break, so the editor sees one more, empty line at the end: a count of 200
// gives 201 lines.
QString numberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

class GoToLineTest : public ::testing::Test {
  protected:
    Editor editor;
    ScriptedPrompter prompter;

    void SetUp() override {
        // The size decides how many lines fit on a screen, and so which lines the view can bring
        // to the top. Processing events lets the layout settle before a test reads the view.
        editor.resize(400, 300);
        editor.show();
        QApplication::processEvents();
    }
    void load(const QString& text) {
        editor.setText(text);
        editor.setSelStart(0);
        QApplication::processEvents();
    }
    int caretLine() const { return editor.lineFromChar(editor.selStart()); }
};

TEST_F(GoToLineTest, LongTextBringsLineToTopWithCaretAtItsStart) {
    load(numberedLines(200));
    prompter.numberAnswers = {"100"};
    // The result is the caret position text for the panel, or empty when the user cancels.
    const auto panel = goToLine(editor, prompter, false);
    ASSERT_TRUE(panel);
    EXPECT_EQ(*panel, "100: 1");
    EXPECT_EQ(editor.firstVisibleLine(), 99);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(99));
    ASSERT_EQ(prompter.numberRequests.size(), 1u);
    EXPECT_EQ(prompter.numberRequests[0].title, "Go To Line");
    EXPECT_EQ(prompter.numberRequests[0].prompt, "Line Number");
}

TEST_F(GoToLineTest, FindToTopShowsTargetAsFourthVisibleLine) {
    load(numberedLines(200));
    EXPECT_EQ(goToLineNumber(editor, 100, true), "100: 1");
    EXPECT_EQ(editor.firstVisibleLine(), 96);
    EXPECT_EQ(caretLine(), 99);
}

TEST_F(GoToLineTest, PastTheEndScrollsAsFarAsPossible) {
    load(numberedLines(200));
    goToLineNumber(editor, 5000, false);
    const int top = editor.firstVisibleLine();
    // The exact top line depends on how many lines fit, so the check only asks for a place near
    // the end. The caret goes to that top line, not to the last line of the text.
    EXPECT_GT(top, 150);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(top));
}

// Every line of a long text can be reached: where the view cannot bring the line to the top
// (the last screenful), the caret still lands on it, in view.
class GoToLineInLongText : public GoToLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoToLineInLongText, PutsTheCaretOnTheLineInView) {
    load(numberedLines(200));
    const int n = GetParam();
    const QString panel = goToLineNumber(editor, n, true);
    EXPECT_EQ(caretLine(), n - 1);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(n - 1));
    EXPECT_EQ(panel, QStringLiteral("%1: 1").arg(n));
    // cursorRect() is in viewport coordinates, so it can be compared with the viewport's own
    // rectangle.
    EXPECT_TRUE(editor.viewport()->rect().contains(editor.cursorRect(editor.textCursor())));
}

// The first line, one inside the first screen, the middle, the whole last screenful and the
// empty line after the final break.
std::vector<int> longTextTargets() {
    std::vector<int> targets{1, 7, 100};
    for (int n = 178; n <= 201; ++n)
        targets.push_back(n);
    return targets;
}

// Names the cases by line, such as Line178, where the default would be an index. Test names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, GoToLineInLongText, ::testing::ValuesIn(longTextTargets()),
                         [](const auto& info) { return "Line" + std::to_string(info.param); });

TEST_F(GoToLineTest, MostNegativeNumberStaysAtTheStart) {
    load(numberedLines(200));
    // Starts away from 0, so that ending there shows the caret moved.
    editor.setSelStart(editor.lineIndex(50));
    goToLineNumber(editor, INT_MIN, false);
    EXPECT_EQ(editor.selStart(), 0);
}

struct FitCase {
    const char* name;
    int target;
    int expectedLine; // 0-based caret line
};

class GoToLineInFittingText : public GoToLineTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(GoToLineInFittingText, WalksTheCaretDown) {
    // Five lines fit in the view, so it has nothing to scroll and the first visible line stays 0.
    load("one\ntwo\nthree\nfour\nfive");
    const FitCase& c = GetParam();
    // The target is held within the text: 9 stops at the last line, index 4, and 0 stays on the
    // first.
    const QString panel = goToLineNumber(editor, c.target, true);
    EXPECT_EQ(caretLine(), c.expectedLine);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(c.expectedLine));
    EXPECT_EQ(panel, caretPositionText(editor));
    EXPECT_EQ(editor.firstVisibleLine(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToLineInFittingText,
                         ::testing::Values(FitCase{"Line3", 3, 2},
                                           FitCase{"PastEndStopsAtLast", 9, 4},
                                           FitCase{"Line1", 1, 0}, FitCase{"Line0", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoToLineTest, CancelChangesNothingAndHugeNumberIsRefused) {
    load(numberedLines(50));
    editor.setSelStart(editor.lineIndex(7));
    // One answer is used per call. The null string stands for Cancel, and the second number is too
    // large for a 32-bit int.
    prompter.numberAnswers = {QString(), "99999999999"};
    EXPECT_FALSE(goToLine(editor, prompter, false));
    EXPECT_EQ(caretLine(), 7);
    // Caught by hand because the message is checked as well as the type.
    try {
        goToLine(editor, prompter, false);
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "'99999999999' is not a valid integer value");
    }
    EXPECT_EQ(caretLine(), 7);
}

TEST_F(GoToLineTest, CaretPositionCountsFromOneWithTabAsOneColumn) {
    load("first\n\tx = 1;\n");
    // Two characters into the line, past the tab and the "x", the caret is at column 3. A tab
    // widened to its stop would give more.
    editor.setSelStart(editor.lineIndex(1) + 2);
    EXPECT_EQ(caretPositionText(editor), "2: 3");
    editor.setSelStart(0);
    EXPECT_EQ(caretPositionText(editor), "1: 1");
}

} // namespace
