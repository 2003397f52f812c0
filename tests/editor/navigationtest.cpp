// Where the navigation steps leave the caret and the view: the end of the text, and a line
// brought to the top right after a load.
#include "editortesting.h"

#include <climits>

namespace {

// Checks where goToLastLine() and placeLineAtTop() leave the caret and the scroll position. The
// fixture shows and lays out the editor, and load() resets the caret to the start before each
// jump. Every generated line ends in a break, so 200 numbered lines make 201 with an empty last
// one.
QString numberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

class Navigation : public testing::Test {
  protected:
    Editor editor;

    void SetUp() override { showLaidOut(editor); }
    void load(const QString& text) {
        editor.setText(text);
        editor.setSelStart(0);
        // Pending events are handled before the jump, so that layout work left waiting by the new
        // text cannot shift the view afterwards.
        QApplication::processEvents();
    }
};

struct LastLineCase {
    const char* name;
    QString text;
};

// Navigation already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GoToLastLineInView : public Navigation, public testing::WithParamInterface<LastLineCase> {};

TEST_P(GoToLastLineInView, EndsAtTheEndOfTheText) {
    load(GetParam().text);
    editor.goToLastLine();
    EXPECT_EQ(editor.selStart(), editor.length());
    EXPECT_EQ(editor.selLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToLastLineInView,
                         testing::Values(LastLineCase{"Empty", ""},
                                         LastLineCase{"EndingInBreak", "a\nb\n"},
                                         LastLineCase{"NoFinalBreak", "a\nbc"},
                                         LastLineCase{"Long", numberedLines(300)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TopLineCase {
    const char* name;
    int n;       // 1-based, as asked for
    int topLine; // 0-based first visible line afterwards
    int caretAt; // -1: the end of the text
};

class PlaceLineAtTop : public Navigation, public testing::WithParamInterface<TopLineCase> {};

TEST_P(PlaceLineAtTop, ScrollsTheLineUpWithTheCaretAtItsStart) {
    load(numberedLines(200));
    const TopLineCase& c = GetParam();
    editor.placeLineAtTop(c.n);
    EXPECT_EQ(editor.firstVisibleLine(), c.topLine);
    EXPECT_EQ(editor.selStart(), c.caretAt < 0 ? editor.length() : editor.lineIndex(c.caretAt));
    EXPECT_EQ(editor.selLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceLineAtTop,
                         testing::Values(TopLineCase{"First", 1, 0, 0},
                                         TopLineCase{"Middle", 100, 99, 99},
                                         TopLineCase{"Zero", 0, 0, 0},
                                         TopLineCase{"MostNegative", INT_MIN, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, PlaceLineAtTopPastTheEndPutsTheCaretAtTheEnd) {
    load(numberedLines(200));
    editor.placeLineAtTop(5000);
    EXPECT_EQ(editor.selStart(), editor.length());
    // Only a lower bound is checked, since the first visible line at the end depends on how many
    // lines fit the view.
    EXPECT_GT(editor.firstVisibleLine(), 150);
}

} // namespace
