// The typing aids in the real window: the Options items and the Auto Indent button switch the
// options and show their state, Tab Width asks for the width, and keys typed into the right side
// indent, outdent and mark the text modified.
#include "shownwindow.h"

#include <QAction>

namespace {

// Drives the typing options through their menu items, the button and real key events, and reads
// the outcome from form.options(), the items, the text and the status panels. Apart from the check
// read straight after the first toggle, the items are read after form.Options1Click(), which
// brings them into line with the options. The width tests queue the typed number in
// prompter.numberAnswers before they trigger the item, because the prompt is answered from that
// queue.
class TypingWindow : public ShownWindow {};

TEST_F(TypingWindow, AutoIndentItemAndButtonToggleTheOptionAndShowIt) {
    ASSERT_FALSE(form.options().AutoIndentOn);
    ui.optionItem(&Options::AutoIndentOn)->trigger();
    EXPECT_TRUE(form.options().AutoIndentOn);
    EXPECT_TRUE(ui.optionItem(&Options::AutoIndentOn)->isChecked());
    EXPECT_TRUE(ui.IndentButton->isChecked());

    ui.IndentButton->trigger();
    EXPECT_FALSE(form.options().AutoIndentOn);
    EXPECT_FALSE(ui.IndentButton->isChecked());
    // The option was switched off by the button, not by the item, so the item's check is read
    // after this refresh.
    form.Options1Click();
    EXPECT_FALSE(ui.optionItem(&Options::AutoIndentOn)->isChecked());
}

// Tab Width has a meaning just while tabs are typed as spaces, so its item is hidden when that
// option is off. Its caption carries the current width, 8 at the start.
TEST_F(TypingWindow, InsertSpacesItemTogglesAndTabWidthFollowsIt) {
    ASSERT_TRUE(form.options().SpacesForTabs);
    form.Options1Click();
    EXPECT_TRUE(ui.optionItem(&Options::SpacesForTabs)->isChecked());
    EXPECT_TRUE(ui.optionItem(&Options::tabspacewidth)->isVisible());
    EXPECT_EQ(ui.optionItem(&Options::tabspacewidth)->text(), "   Tab &Width... (8 spaces)");

    ui.optionItem(&Options::SpacesForTabs)->trigger();
    form.Options1Click();
    EXPECT_FALSE(form.options().SpacesForTabs);
    EXPECT_FALSE(ui.optionItem(&Options::SpacesForTabs)->isChecked());
    EXPECT_FALSE(ui.optionItem(&Options::tabspacewidth)->isVisible());
}

struct WidthEntry {
    const char* name;
    const char* typed;
    int width;
};

// gtest finds this by argument lookup and uses it to name a failing row; without it the row would
// be printed as raw bytes.
void PrintTo(const WidthEntry& e, std::ostream* out) {
    *out << e.name;
}

class TabWidthEntry : public TypingWindow, public ::testing::WithParamInterface<WidthEntry> {};

TEST_P(TabWidthEntry, SetsTheWidthWithinItsRange) {
    // Starting from 6, a value none of the typed numbers leads to, shows whether the entry changed
    // the width: the empty entry must leave 6, while the others must end at 2, 128 or 4.
    form.options().tabspacewidth = 6;
    prompter.numberAnswers.push_back(QString::fromLatin1(GetParam().typed));
    ui.optionItem(&Options::tabspacewidth)->trigger();
    ASSERT_EQ(prompter.numberRequests.size(), 1u);
    const NumberRequest& asked = prompter.numberRequests.front();
    EXPECT_EQ(asked.title, "Spaces for Tabs");
    EXPECT_EQ(asked.prompt, "Tab Width (2 to 128 spaces)");
    EXPECT_EQ(asked.initialText, "6");
    EXPECT_EQ(form.options().tabspacewidth, GetParam().width);
    form.Options1Click();
    EXPECT_EQ(ui.optionItem(&Options::tabspacewidth)->text(),
              QStringLiteral("   Tab &Width... (%1 spaces)").arg(GetParam().width));
}

// Numbers outside the range are moved to its nearer end, 1 to 2 and 500 to 128, and are not
// refused.
INSTANTIATE_TEST_SUITE_P(Entries, TabWidthEntry,
                         ::testing::Values(WidthEntry{"OneBecomesTwo", "1", 2},
                                           WidthEntry{"FiveHundredBecomes128", "500", 128},
                                           WidthEntry{"EmptyChangesNothing", "", 6},
                                           WidthEntry{"FourIsTaken", "4", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike 500, this number does not fit a 32-bit int, whose largest value is 2147483647. It is
// refused with a message that quotes it, and not brought down to 128.
TEST_F(TypingWindow, NumberTooLargeForAnIntegerKeepsTheWidthAndSaysWhy) {
    prompter.numberAnswers.push_back(QStringLiteral("99999999999"));
    ui.optionItem(&Options::tabspacewidth)->trigger();
    EXPECT_EQ(form.options().tabspacewidth, 8);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked.front().text.contains("99999999999"));
}

TEST_F(TypingWindow, EnterTypedInTheWindowRepeatsTheIndent) {
    ui.optionItem(&Options::AutoIndentOn)->trigger();
    // A tab followed by two spaces: the new line must repeat the very characters, not just an
    // indent of equal width.
    right.setText(QStringLiteral("\t  if (x)"));
    right.setSelStart(right.length());
    QTest::keyClick(right.view(), Qt::Key_Return);
    QTest::keyClicks(right.view(), "y;");
    EXPECT_EQ(right.text(), "\t  if (x)\n\t  y;");

    QTest::keyClick(right.view(), Qt::Key_Return);
    // One Tab and two Backtabs, starting from the repeated tab and two spaces, end with the tab
    // alone, so the brace stands two spaces further left than the line above.
    QTest::keyClick(right.view(), Qt::Key_Tab);
    QTest::keyClick(right.view(), Qt::Key_Backtab);
    QTest::keyClick(right.view(), Qt::Key_Backtab);
    QTest::keyClicks(right.view(), "}");
    EXPECT_EQ(right.text(), "\t  if (x)\n\t  y;\n\t}");
    // The panel counts characters, not screen cells: the tab and the brace are two characters,
    // which puts the caret at 3.
    EXPECT_EQ(panel(0), "3: 3");
    EXPECT_EQ(panel(1), "Modified");
}

// Delete has nothing to remove here, yet the text counts as modified. The check before the key
// rules out that setText had set the flag.
TEST_F(TypingWindow, DeleteAtTheEndMarksTheTextModified) {
    right.setText(QStringLiteral("abc"));
    right.setSelStart(3);
    ASSERT_FALSE(right.modified());
    QTest::keyClick(right.view(), Qt::Key_Delete);
    EXPECT_EQ(right.text(), "abc");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(panel(1), "Modified");
}

} // namespace
