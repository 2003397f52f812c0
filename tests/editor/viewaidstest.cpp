// The aids are display only: switching one leaves the text, Modified, the undo history and the
// saved bytes as they were; the marks for tabs and spaces hold across what replaces the text.
#include "editortesting.h"

#include <QTextDocument>
#include <QTextOption>
#include <functional>

namespace {

struct Toggle {
    const char* name;
    std::function<void(Editor&, bool)> set;
};

class DisplayOnly : public ::testing::TestWithParam<Toggle> {};

TEST_P(DisplayOnly, LeavesTheTextModifiedAndUndoAlone) {
    for (const bool plain : {true, false}) {
        Editor e;
        e.setPlainTextMode(plain);
        showLaidOut(e);
        e.loadBytes("int main() {\n\treturn (1);\n}\n");
        e.setSelStart(11);
        typeText(e.view(), QStringLiteral("x "));
        const QString text = e.text();
        const QByteArray bytes = e.saveBytes();
        const int steps = e.document()->availableUndoSteps();
        ASSERT_TRUE(e.modified());
        for (const bool on : {true, false, true}) {
            GetParam().set(e, on);
            QApplication::processEvents();
            EXPECT_EQ(e.text(), text) << plain << on;
            EXPECT_EQ(e.saveBytes(), bytes) << plain << on;
            EXPECT_TRUE(e.modified()) << plain << on;
            EXPECT_EQ(e.document()->availableUndoSteps(), steps) << plain << on;
        }
        e.setModified(false);
        GetParam().set(e, false);
        EXPECT_FALSE(e.modified());
        e.undo();
        EXPECT_EQ(e.text(), QStringLiteral("int main() {\n\treturn (1);\n}\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aids, DisplayOnly,
    ::testing::Values(Toggle{"LineNumbers", [](Editor& e, bool on) { e.setLineNumbersShown(on); }},
                      Toggle{"CurrentLine", [](Editor& e, bool on) { e.setCurrentLineShown(on); }},
                      Toggle{"BracketMarks",
                             [](Editor& e, bool on) { e.setBracketMarksShown(on); }},
                      Toggle{"Whitespace", [](Editor& e, bool on) { e.setWhitespaceShown(on); }},
                      Toggle{"Zoom",
                             [](Editor& e, bool on) {
                                 if (on)
                                     e.zoomIn();
                                 else
                                     e.resetZoom();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

bool showsWhitespace(const Editor& e) {
    return e.document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces);
}

TEST(Whitespace, HoldsAcrossANewTextTheWrapAndTheMode) {
    Editor e;
    showLaidOut(e);
    e.setWhitespaceShown(true);
    EXPECT_TRUE(showsWhitespace(e));
    e.setText(QStringLiteral("a\tb c"));
    EXPECT_TRUE(showsWhitespace(e));
    e.loadBytes("x\ty");
    EXPECT_TRUE(showsWhitespace(e));
    e.setWordWrap(false);
    EXPECT_TRUE(showsWhitespace(e));
    e.setWordWrap(true);
    EXPECT_TRUE(showsWhitespace(e));
    e.setPlainTextMode(false);
    EXPECT_TRUE(showsWhitespace(e));
    e.loadBytes("{\\rtf1\\ansi a\\tab b}");
    EXPECT_EQ(e.text(), QStringLiteral("a\tb"));
    EXPECT_TRUE(showsWhitespace(e));
    e.setWhitespaceShown(false);
    EXPECT_FALSE(showsWhitespace(e));
    e.setPlainTextMode(true);
    EXPECT_FALSE(showsWhitespace(e));
    EXPECT_EQ(e.document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace
