// The Options menu as the settings table gives it: which option each item shows and which items
// a click only flips, checked against the menu as the user knows it.
#include "settings/options.h"
#include "settings/optionsmenu.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Searches a list built afresh by optionItemStates on each call and copies out the first entry
// whose name matches exactly. An item the table lacks gives nullopt, so a test that dereferences
// the result at once relies on the item being in the table.
std::optional<OptionItemState> stateOf(const Options& options, const QString& item,
                                       bool leftSideActive = false) {
    for (const OptionItemState& s : optionItemStates(options, leftSideActive))
        if (s.item == item)
            return s;
    return std::nullopt;
}

// One row per item with a check mark; flips: its click does nothing but flip the option, so the
// menu owns it. follows: the widget shown exactly while the option is on.
struct CheckRow {
    // Doubles as the name of the generated test, so it must be unique among the rows and hold just
    // letters, digits or underscores.
    const char* item;
    // A pointer to member lets one test body set and read whichever option the row names, through
    // o.*row.option.
    bool Options::*option;
    bool flips;
    const char* follows;
};

// GoogleTest picks this up by argument-dependent lookup. Without it a failing row would be printed
// as the raw bytes of the struct.
void PrintTo(const CheckRow& row, std::ostream* out) {
    *out << row.item;
}

// Three rows do not flip: AutoIndent1, InsertSpaces1 and ShowFileTabs1. A new item with a check
// mark needs a row here, or the two tests that compare whole lists fail.
const CheckRow kCheckRows[] = {
    {"AutoIndent1", &Options::AutoIndentOn, false, ""},
    {"CreateBackups1", &Options::CreateBackups, true, ""},
    {"FollowOpen1", &Options::FollowOpenPath, true, ""},
    {"FollowSaveAs1", &Options::FollowSaveAsPath, true, ""},
    {"InsertSpaces1", &Options::SpacesForTabs, false, ""},
    {"FindsToTop", &Options::FindtoTop, true, ""},
    {"ShowFilelist1", &Options::ShowFileList, true, ""},
    {"ShowFileTabs1", &Options::ShowFileTabs, false, ""},
    {"ShowToolBar1", &Options::ShowToolBar, true, "Panel1"},
    {"ShowHints1", &Options::ShowTHints, true, ""},
    {"ShowStatus1", &Options::ShowStatusBar, true, "StatusBar1"},
    {"SaveOnExit1", &Options::SaveOnExit, true, ""},
};

class CheckItem : public ::testing::TestWithParam<CheckRow> {};

TEST_P(CheckItem, ShowsItsOption) {
    const CheckRow& row = GetParam();
    // Both values are tried, so an item stuck at the option's default fails in one of the two
    // rounds.
    for (const bool on : {false, true}) {
        Options o;
        o.*row.option = on;
        const auto s = stateOf(o, row.item);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->checked, on);
        EXPECT_FALSE(s->visible);
        EXPECT_FALSE(s->caption);
    }
}

TEST_P(CheckItem, ClickFlipsItsOptionAloneOrLeavesItToItsFeature) {
    const CheckRow& row = GetParam();
    for (const bool on : {false, true}) {
        Options o;
        o.*row.option = on;
        const Options before = o;
        // An empty result means the item is not a toggle, which differs from a result holding
        // false. With CreateBackups on, the click must return an optional that holds false, and an
        // empty one fails the comparison.
        const std::optional<bool> now = toggleOption(o, QString::fromLatin1(row.item));
        Options expected = before;
        if (row.flips) {
            EXPECT_EQ(now, !on);
            expected.*row.option = !on;
        } else {
            EXPECT_FALSE(now);
        }
        // Comparing whole Options objects catches a click that changes a second option as well as
        // the intended one.
        EXPECT_EQ(o, expected);
        EXPECT_EQ(stateOf(o, row.item)->checked, o.*row.option) << "the check follows";
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, CheckItem, ::testing::ValuesIn(kCheckRows),
                         [](const auto& info) { return std::string(info.param.item); });

TEST(OptionsMenu, TogglesAreTheFlippingItemsWithTheWidgetsTheyShow) {
    // Each toggle becomes one string of item and widget, such as "ShowToolBar1 Panel1", so a right
    // item with a wrong widget also fails. Sorting both lists leaves the table's own order free,
    // while missing, extra or doubled entries still show.
    QStringList expected, found;
    for (const CheckRow& row : kCheckRows)
        if (row.flips)
            expected << QStringLiteral("%1 %2").arg(row.item, row.follows);
    for (const OptionToggle& t : optionToggles())
        found << QStringLiteral("%1 %2").arg(t.item, t.follows);
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST(OptionsMenu, EveryItemWithAStateOnOpeningIsGiven) {
    QStringList found;
    for (const OptionItemState& s : optionItemStates(Options{}, false))
        found << s.item;
    found.sort();
    // These two items have a state but no row in kCheckRows. With the twelve rows they make
    // fourteen items.
    QStringList expected = {"PrinterControlCopies1", "SetSpaces1"};
    for (const CheckRow& row : kCheckRows)
        expected << QString::fromLatin1(row.item);
    expected.sort();
    EXPECT_EQ(found, expected) << "MaxSize1 and the filter items keep their state";
}

TEST(OptionsMenu, PrinterItemIsCheckedForAnyCountOtherThanZero) {
    Options o;
    // The 7 tells a test for non-zero apart from a comparison with 1.
    for (const int copies : {0, 1, 7}) {
        o.PrintControlCopy = copies;
        EXPECT_EQ(stateOf(o, "PrinterControlCopies1")->checked, copies != 0) << copies;
    }
    EXPECT_FALSE(toggleOption(o, u"PrinterControlCopies1")) << "its click belongs to printing";
}

struct TabWidthCase {
    const char* name;
    bool spaces;
    int width;
    bool visible;
    // The leading spaces and the ampersand are compared too. With spaces off, the caption drops
    // the width instead of showing the stored 4.
    const char* caption;
};

class TabWidthItem : public ::testing::TestWithParam<TabWidthCase> {};

TEST_P(TabWidthItem, ShowsTheWidthWhileSpacesAreOn) {
    Options o;
    o.SpacesForTabs = GetParam().spaces;
    o.tabspacewidth = GetParam().width;
    const auto s = stateOf(o, "SetSpaces1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->visible, GetParam().visible);
    EXPECT_EQ(s->caption, QString::fromLatin1(GetParam().caption));
    EXPECT_FALSE(s->checked);
    EXPECT_FALSE(toggleOption(o, u"SetSpaces1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabWidthItem,
    ::testing::Values(TabWidthCase{"SpacesOn", true, 4, true, "   Tab &Width... (4 spaces)"},
                      TabWidthCase{"Wide", true, 12, true, "   Tab &Width... (12 spaces)"},
                      TabWidthCase{"SpacesOff", false, 4, false, "   Tab &Width..."}),
    [](const auto& info) { return std::string(info.param.name); });

// AutoIndent1 must follow the active side in both rounds, and any other item that began to follow
// it would fail in one of them.
TEST(OptionsMenu, OnlyAutoIndentIsDisabledWhileTheLeftSideIsActive) {
    for (const bool left : {false, true}) {
        for (const OptionItemState& s : optionItemStates(Options{}, left)) {
            if (s.item == "AutoIndent1")
                EXPECT_EQ(s.enabled, !left);
            else
                EXPECT_FALSE(s.enabled) << qPrintable(s.item);
        }
    }
}

TEST(OptionsMenu, UnknownItemTogglesNothing) {
    Options o;
    EXPECT_FALSE(toggleOption(o, u"MaxSize1"));
    // Differs from the real item CreateBackups1 in letter case alone.
    EXPECT_FALSE(toggleOption(o, u"createbackups1")) << "names are exact";
    EXPECT_EQ(o, Options{});
}

TEST(OptionsMenu, StateByFieldMirrorsTheItems) {
    Options o;
    o.FindtoTop = false;
    o.PrintControlCopy = 0;
    o.SaveOnExit = true;
    o.tabspacewidth = 3;
    // The true marks the left side as active, which is why AutoIndent1Enabled is expected off. The
    // tool bar and SetSpaces1 expectations rest on the defaults of Options, as neither ShowToolBar
    // nor SpacesForTabs is set here.
    const OptionsMenuState s = optionsMenuState(o, true);
    EXPECT_FALSE(s.FindsToTop);
    EXPECT_FALSE(s.PrinterControlCopies1);
    EXPECT_TRUE(s.SaveOnExit1);
    EXPECT_TRUE(s.ShowToolBar1);
    EXPECT_FALSE(s.AutoIndent1Enabled);
    EXPECT_TRUE(s.SetSpaces1Visible);
    EXPECT_EQ(s.SetSpaces1Caption, "   Tab &Width... (3 spaces)");
}

} // namespace
