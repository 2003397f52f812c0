// The Options menu as the settings table gives it: the items in menu order, which option each
// item shows and which items a click only flips, checked against the menu as the user knows it.
#include "settings/options.h"
#include "settings/optionsmenu.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks the Options menu through the settings entries behind it, with items looked up by name and
// options reached through member pointers. One table of check-mark items drives the tests of what
// an item shows, of what a click changes and of which items are plain toggles. Further tests cover
// the order of the items, the printer and tab width items, and the one item that depends on the
// active side. An unknown name is reported as a failure and gives a null pointer, which callers
// have to handle.
const SettingEntry* itemNamed(const char* name) {
    for (const SettingEntry* e : optionsMenuItems())
        if (QLatin1StringView(e->item.name) == QLatin1StringView(name))
            return e;
    ADD_FAILURE() << "no Options item " << name;
    return nullptr;
}

// Gives an empty state for an unknown item, so a misspelt name fails the test through itemNamed()
// instead of crashing it.
OptionItemState stateOf(const Options& options, const char* item, bool leftSideActive = false) {
    const SettingEntry* e = itemNamed(item);
    return e ? optionItemState(*e, options, leftSideActive) : OptionItemState{};
}

TEST(OptionsMenu, ItemsStandInTheMenusOrder) {
    QStringList names;
    for (const SettingEntry* e : optionsMenuItems())
        names << QString::fromLatin1(e->item.name);
    EXPECT_EQ(names.join(u' '),
              "AutoIndent1 CreateBackups1 FollowOpen1 FollowSaveAs1 InsertSpaces1 SetSpaces1 "
              "MaxSize1 PrinterControlCopies1 OpenFileEdit SaveFilterEdit FindsToTop "
              "ShowFilelist1 ShowFileTabs1 ShowToolBar1 ShowHints1 ShowStatus1 SaveOnExit1");
    // Positions count from 1, so k stands for index k - 1. Addresses are compared: both functions
    // must give the very same entry, not an equal copy.
    for (int k = 1; k <= int(optionsMenuItems().size()); ++k)
        EXPECT_EQ(&optionsMenuItem(k), optionsMenuItems()[size_t(k - 1)]) << k;
    EXPECT_THROW(optionsMenuItem(0), std::out_of_range);
    EXPECT_THROW(optionsMenuItem(int(optionsMenuItems().size()) + 1), std::out_of_range);
}

// One row per item with a check mark; flips: its click does nothing but flip the option, so the
// menu owns it.
struct CheckRow {
    const char* item;
    // A member pointer lets one test body set and read a different option for each row through
    // o.*row.option.
    bool Options::*option;
    bool flips;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const CheckRow& row, std::ostream* out) {
    *out << row.item;
}

// The three rows with flips false need more than a changed flag, so a click on them must leave the
// option to another feature.
const CheckRow kCheckRows[] = {
    {"AutoIndent1", &Options::AutoIndentOn, false},
    {"CreateBackups1", &Options::CreateBackups, true},
    {"FollowOpen1", &Options::FollowOpenPath, true},
    {"FollowSaveAs1", &Options::FollowSaveAsPath, true},
    {"InsertSpaces1", &Options::SpacesForTabs, false},
    {"FindsToTop", &Options::FindtoTop, true},
    {"ShowFilelist1", &Options::ShowFileList, true},
    {"ShowFileTabs1", &Options::ShowFileTabs, false},
    {"ShowToolBar1", &Options::ShowToolBar, true},
    {"ShowHints1", &Options::ShowTHints, true},
    {"ShowStatus1", &Options::ShowStatusBar, true},
    {"SaveOnExit1", &Options::SaveOnExit, true},
};

class CheckItem : public ::testing::TestWithParam<CheckRow> {};

TEST_P(CheckItem, ShowsItsOption) {
    const CheckRow& row = GetParam();
    // Both values are tried, so an item that merely showed a default would fail on one of them.
    for (const bool on : {false, true}) {
        Options o;
        o.*row.option = on;
        const OptionItemState s = stateOf(o, row.item);
        EXPECT_EQ(s.checked, on);
        // These fields are optional: the check passes when no value is given, meaning that
        // visibility and caption are left alone, not that the item is hidden.
        EXPECT_FALSE(s.visible);
        EXPECT_FALSE(s.caption);
    }
}

TEST_P(CheckItem, ClickFlipsItsOptionAloneOrLeavesItToItsFeature) {
    const CheckRow& row = GetParam();
    const SettingEntry* entry = itemNamed(row.item);
    ASSERT_NE(entry, nullptr);
    for (const bool on : {false, true}) {
        Options o;
        o.*row.option = on;
        const Options before = o;
        const std::optional<bool> now = toggleOption(o, *entry);
        // Starts as a full copy in which at most the row's own option is changed, so comparing
        // whole Options objects reveals a side effect on another one.
        Options expected = before;
        if (row.flips) {
            // A flip returns the new value. An optional holding false still counts as true in a
            // condition, so the check in the other branch passes only when nothing is returned.
            EXPECT_EQ(now, !on);
            expected.*row.option = !on;
        } else {
            EXPECT_FALSE(now);
        }
        EXPECT_EQ(o, expected);
        EXPECT_EQ(stateOf(o, row.item).checked, o.*row.option) << "the check follows";
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, CheckItem, ::testing::ValuesIn(kCheckRows),
                         [](const auto& info) { return std::string(info.param.item); });

TEST(OptionsMenu, OnlyTheFlippingItemsAreToggles) {
    QStringList expected, found;
    for (const CheckRow& row : kCheckRows)
        if (row.flips)
            expected << QString::fromLatin1(row.item);
    for (const SettingEntry* e : optionsMenuItems())
        if (e->item.role == ItemRole::Flip)
            found << QString::fromLatin1(e->item.name);
    // Sorted so that the comparison is about which items are toggles, not about their order.
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST(OptionsMenu, EveryItemWithAStateOnOpeningIsGiven) {
    QStringList found;
    for (const SettingEntry* e : optionsMenuItems()) {
        const OptionItemState s = optionItemState(*e, Options{}, false);
        // Tests whether a value is present, not what it is: an unchecked item still counts,
        // because its optional holds false.
        if (s.checked || s.visible || s.enabled || s.caption)
            found << QString::fromLatin1(e->item.name);
    }
    found.sort();
    QStringList expected = {"PrinterControlCopies1", "SetSpaces1"};
    for (const CheckRow& row : kCheckRows)
        expected << QString::fromLatin1(row.item);
    expected.sort();
    EXPECT_EQ(found, expected) << "MaxSize1 and the filter items keep their state";
}

TEST(OptionsMenu, PrinterItemIsCheckedForAnyCountOtherThanZero) {
    Options o;
    // The option is a count, not a flag, so 7 must give a check mark just as 1 does.
    for (const int copies : {0, 1, 7}) {
        o.PrintControlCopy = copies;
        EXPECT_EQ(stateOf(o, "PrinterControlCopies1").checked, copies != 0) << copies;
    }
    EXPECT_FALSE(toggleOption(o, settingEntry(&Options::PrintControlCopy)))
        << "its click belongs to printing";
}

struct TabWidthCase {
    const char* name;
    bool spaces;
    int width;
    bool visible;
    const char* caption;
};

class TabWidthItem : public ::testing::TestWithParam<TabWidthCase> {};

TEST_P(TabWidthItem, ShowsTheWidthWhileSpacesAreOn) {
    Options o;
    o.SpacesForTabs = GetParam().spaces;
    o.tabspacewidth = GetParam().width;
    const OptionItemState s = stateOf(o, "SetSpaces1");
    EXPECT_EQ(s.visible, GetParam().visible);
    // With spaces off the width is left out of the caption as well as the item being hidden. The
    // ampersand marks the shortcut letter.
    EXPECT_EQ(s.caption, QString::fromLatin1(GetParam().caption));
    EXPECT_FALSE(s.checked);
    EXPECT_FALSE(toggleOption(o, settingEntry(&Options::tabspacewidth)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabWidthItem,
    ::testing::Values(TabWidthCase{"SpacesOn", true, 4, true, "   Tab &Width... (4 spaces)"},
                      TabWidthCase{"Wide", true, 12, true, "   Tab &Width... (12 spaces)"},
                      TabWidthCase{"SpacesOff", false, 4, false, "   Tab &Width..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsMenu, OnlyAutoIndentIsDisabledWhileTheLeftSideIsActive) {
    for (const bool left : {false, true}) {
        for (const SettingEntry* e : optionsMenuItems()) {
            const OptionItemState s = optionItemState(*e, Options{}, left);
            // Comparing pointers is enough, as itemNamed() returns the entry from the same menu
            // list.
            if (e == itemNamed("AutoIndent1"))
                EXPECT_EQ(s.enabled, !left);
            else
                EXPECT_FALSE(s.enabled) << e->item.name;
        }
    }
}

TEST(OptionsMenu, EntriesThatAreNoToggleFlipNothing) {
    Options o;
    EXPECT_FALSE(toggleOption(o, settingEntry(&Options::MaxLength))) << "its item asks";
    EXPECT_FALSE(toggleOption(o, settingEntry(&Options::LWidth))) << "no item at all";
    // Compares the whole set with fresh defaults, so a change made while returning nothing would
    // still be noticed.
    EXPECT_EQ(o, Options{});
}

} // namespace
