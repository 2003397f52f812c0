// The settings table against what reading and writing promise: defaults in force before reading,
// well-formed group orders, the command-line overrides and the values never stored.
#include "platform/filehelpers.h"

#include "platform/filesystem.h"
#include "settings/commandline.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/settingstable.h"
#include "support/storedsettings.h"

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

// A failing row names its entry.
void PrintTo(const SettingEntry& entry, std::ostream* out) {
    *out << entry.name;
}

namespace {

// One fixed set of metrics for each readSettings call below, so that no result depends on the
// machine the tests run on.
const WindowMetrics kScreen{QSize(1024, 768), 32, 20};

// Becomes the last part of a test's full name, where googletest takes only letters, digits and
// underscores and wants no two alike; a table name outside those rules breaks the run.
std::string rowName(const SettingEntry& entry) {
    return entry.name;
}

// The entries with a default; the others the system chooses (the placement) or never reads.
std::vector<SettingEntry> withDefaults() {
    std::vector<SettingEntry> list;
    // EntryDefault dereferences defaultValue without testing it, so an entry that has none must be
    // dropped here.
    for (const SettingEntry& e : settingsTable())
        if (defaultValue(e))
            list.push_back(e);
    return list;
}

class EntryDefault : public ::testing::TestWithParam<SettingEntry> {};

TEST_P(EntryDefault, IsTheValueInForceBeforeReading) {
    const SettingEntry& entry = GetParam();
    // Both sides come from different places: the left is read out of a freshly built record, the
    // right out of the table. Changing an initial value in just one of them fails the row of that
    // entry.
    EXPECT_EQ(valueOf(entry, SettingsRecord{}), *defaultValue(entry));
}

INSTANTIATE_TEST_SUITE_P(Table, EntryDefault, ::testing::ValuesIn(withDefaults()),
                         [](const auto& info) { return rowName(info.param); });

TEST(SettingsTable, NamesAreUnique) {
    QSet<QString> seen;
    for (const SettingEntry& e : settingsTable()) {
        // Stored names are matched without regard to case.
        const QString name = QString::fromLatin1(e.name).toLower();
        // Looked up before it is inserted, or each name would find itself. With "Left" and "LEFT"
        // both in the table, the second is reported, and the loop goes on to show further clashes.
        EXPECT_FALSE(seen.contains(name)) << e.name;
        seen.insert(name);
    }
}

// Each group's values follow one another 1, 2, 3 ... so that the order is never left to chance.
TEST(SettingsTable, EveryGroupIsNumberedWithoutGapsOrTwins) {
    std::map<ReadGroup, std::vector<int>> reads;
    std::map<WriteGroup, std::vector<int>> writes;
    for (const SettingEntry& e : settingsTable()) {
        // An entry that is not read has no order to check, and counting it would make a group out
        // of None; the same holds for writing below.
        if (e.read.group != ReadGroup::None)
            reads[e.read.group].push_back(e.read.order);
        if (e.write.group != WriteGroup::None)
            writes[e.write.group].push_back(e.write.order);
    }
    // Takes its list by value, since it sorts and the maps are walked as const. Orders 2, 1, 3
    // pass, as the place in the table does not matter; 1, 3 fails at k = 1 for the gap, and 1, 1,
    // 2 fails at k = 1 for the twin.
    const auto oneToN = [](std::vector<int> orders) {
        std::ranges::sort(orders);
        for (size_t k = 0; k < orders.size(); ++k)
            if (orders[k] != static_cast<int>(k) + 1)
                return false;
        return true;
    };
    // Walks just the groups that some entry named, so a group left without entries would slip
    // through here; the two loops over fixed lists further down catch that.
    for (const auto& [group, orders] : reads)
        EXPECT_TRUE(oneToN(orders)) << "reading group " << static_cast<int>(group);
    for (const auto& [group, orders] : writes)
        EXPECT_TRUE(oneToN(orders)) << "writing group " << static_cast<int>(group);
    // Every group that reading and writing walk holds values of its own.
    for (ReadGroup group :
         {ReadGroup::Main, ReadGroup::History, ReadGroup::Font, ReadGroup::MaxLength,
          ReadGroup::View})
        EXPECT_TRUE(reads.contains(group)) << "reading group " << static_cast<int>(group);
    for (WriteGroup group : {WriteGroup::EveryExit, WriteGroup::OptionSet, WriteGroup::History})
        EXPECT_TRUE(writes.contains(group)) << "writing group " << static_cast<int>(group);
}

// The Options and View menus are made from the items alone, so each must be whole: a name, a
// caption, a role and its own place in its menu, and a check only over a value a check can show.
TEST(SettingsTable, EveryMenuItemIsWholeAndHasItsOwnPlace) {
    std::map<ItemMenu, std::vector<int>> places;
    QSet<QString> names;
    for (const SettingEntry& e : settingsTable()) {
        const OptionItem& item = e.item;
        // A null name marks an entry that is in no menu. Its role and place must then be the
        // neutral ones, so that a half-filled item is noticed, and the checks for real items are
        // skipped.
        if (!item.name) {
            EXPECT_EQ(item.role, ItemRole::None) << e.name;
            EXPECT_EQ(item.place, 0) << e.name;
            continue;
        }
        EXPECT_NE(item.role, ItemRole::None) << e.name;
        EXPECT_TRUE(item.caption && *item.caption) << e.name;
        // Item names are compared as they stand, with regard to case, unlike the stored names in
        // NamesAreUnique.
        EXPECT_FALSE(names.contains(QString::fromLatin1(item.name))) << item.name;
        names.insert(QString::fromLatin1(item.name));
        places[item.menu].push_back(item.place);
        // The field is a variant of member pointers, so the alternative it holds tells the type of
        // the bound option without reading any value.
        const bool flag = std::holds_alternative<bool Options::*>(e.field);
        const bool number = std::holds_alternative<int Options::*>(e.field);
        if (item.role == ItemRole::Flip) {
            EXPECT_TRUE(flag) << item.name << ": a click flips a yes-or-no option";
        }
        // A check may stand over a number as well as a flag, whereas a flip needs two states and
        // so takes a flag only.
        if (item.role == ItemRole::Check) {
            EXPECT_TRUE(flag || number) << item.name << ": its check shows an option";
        }
    }
    // Places are counted for each menu apart, so both start at 1. Sorting in place is fine here,
    // as the lists are not used again; places 1, 1, 2 fail at k = 1.
    for (auto& [menu, inMenu] : places) {
        std::ranges::sort(inMenu);
        for (size_t k = 0; k < inMenu.size(); ++k)
            EXPECT_EQ(inMenu[k], static_cast<int>(k) + 1) << "places follow one another from 1";
    }
    // A menu enters the map with its first named item, so a menu that lost all its items would
    // bring the count below two.
    EXPECT_EQ(places.size(), 2u) << "items stand in the Options and the View menus";
}

// The View menu's choices are display only: off at a fresh start, stored at every exit, and each
// read on its own, so that one unreadable value leaves the others as stored.
TEST(SettingsTable, ViewChoicesStartOffAndAreKeptAtEveryExit) {
    for (const SettingEntry& e : settingsTable()) {
        if (e.item.menu != ItemMenu::View)
            continue;
        // std::get throws when the initial value is of another type, which fails the test as
        // surely as a wrong value does.
        EXPECT_EQ(std::get<bool>(e.initial), false) << e.name;
        EXPECT_EQ(e.item.role, ItemRole::Flip) << e.name;
        EXPECT_EQ(e.read.group, ReadGroup::View) << e.name;
        EXPECT_EQ(e.write.group, WriteGroup::EveryExit) << e.name;
        EXPECT_TRUE(e.resetBeforeReading) << e.name;
        EXPECT_TRUE(QString::fromLatin1(e.name).startsWith(QStringLiteral("View"))) << e.name;
    }
}

// An entry is found by the field it is bound to, not by a name, and the two can differ: saveDefExt
// is stored as SaveFileDefExt. A numbered history name is looked up through its own type, and a
// field without an entry throws instead of giving some default entry.
TEST(SettingsTable, EntryOfAFieldIsTheOneBoundToIt) {
    EXPECT_STREQ(settingEntry(&Options::ShowTHints).name, "ShowTHints");
    EXPECT_STREQ(settingEntry(&FileDialogState::saveDefExt).name, "SaveFileDefExt");
    EXPECT_STREQ(settingEntry(HistoryName{3}).name, "PrevFile3");
    EXPECT_THROW(settingEntry(&FileDialogState::openDir), std::out_of_range) << "never stored";
}

// Googletest builds a new fixture for each test, so each gets an empty directory of its own,
// removed with the fixture. The settings file does not exist until a test writes it.
class TableStore : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString file() const { return settingsFileIn(dir.path()); }
};

TEST_F(TableStore, ReadingStartsWithAutoIndentOffAndTheInitialLimit) {
    Options options;
    // The first two start away from the values expected below, so a pass shows that reading set
    // them. The tab width has no such reset, and its 3 must come through untouched.
    options.AutoIndentOn = true;
    options.MaxLength = 100000;
    options.tabspacewidth = 3;
    FileDialogState dialogs;
    SettingsStore store(systemFileSystem(), file());
    store.open();
    const StoredWindow found = readSettings(store, options, dialogs, {}, kScreen);
    EXPECT_FALSE(options.AutoIndentOn);
    EXPECT_EQ(options.MaxLength, 256000);
    EXPECT_EQ(found.maxLength, 256000);
    EXPECT_EQ(options.tabspacewidth, 3) << "a value not read keeps what it held";
}

TEST_F(TableStore, SaveOnExitIsNeverStoredNorRead) {
    // Puts the value into the file by hand, so that ignoring it on reading can be told from its
    // being absent.
    storeSettings(file(), [](SettingsStore& s) { s.writeBool("SaveOnExit", true); });
    Options options;
    FileDialogState dialogs;
    {
        SettingsStore store(systemFileSystem(), file());
        store.open();
        readSettings(store, options, dialogs, {}, kScreen);
        EXPECT_FALSE(options.SaveOnExit);
        // Turned on before writing, so that what is held differs from the default when the options
        // are stored.
        options.SaveOnExit = true;
        writeSettings(store, options, dialogs, WindowState{}, [] { return true; });
        store.close();
    }
    // Counts in the raw bytes, after the store is closed and gone. The hand-written line must
    // survive the write, so zero fails as well as two.
    EXPECT_EQ(readBytes(file()).count("SaveOnExit"), 1) << "only the hand-written one";
}

// The last four members are what must be in force after storeUpToBackups has been read with the
// options that given sets.
struct OverrideCase {
    const char* name;
    std::function<void(CommandLineOptions&)> given;
    bool autoIndent;
    bool spaces;
    int width;
    bool backups;
};

// TableStore is already a googletest fixture, so the parameter comes from the bare interface;
// TestWithParam would bring in a second Test base.
class Override : public TableStore, public ::testing::WithParamInterface<OverrideCase> {};

// The first group up to CreateBackups, as stored: auto indent off, spaces on, width 4, backups
// off.
void storeUpToBackups(SettingsStore& s) {
    // Reading the first group ends at a missing value, so the whole run up to CreateBackups is
    // stored. Without LWidth, say, the options after it would not be taken and the cases would not
    // start from their common ground.
    s.writeBool("ShowToolBar", true);
    s.writeBool("ShowStatusBar", true);
    s.writeInteger("Left", 0);
    s.writeInteger("Top", 0);
    s.writeInteger("Height", 400);
    s.writeInteger("Width", 600);
    s.writeInteger("LWidth", 200);
    s.writeBool("AutoIndentOn", false);
    s.writeBool("SpacesForTabs", true);
    s.writeBool("FollowOpenPath", true);
    s.writeBool("FollowSaveAsPath", true);
    s.writeBool("FindtoTop", true);
    s.writeBool("ShowTHints", true);
    s.writeBool("ShowFileList", true);
    s.writeInteger("tabspacewidth", 4);
    s.writeBool("CreateBackups", false);
}

TEST_P(Override, WinsOverTheStoredOption) {
    storeSettings(file(), storeUpToBackups);
    CommandLineOptions cmd;
    GetParam().given(cmd);
    Options o;
    FileDialogState dialogs;
    SettingsStore store(systemFileSystem(), file());
    store.open();
    readSettings(store, o, dialogs, cmd, kScreen);
    EXPECT_EQ(o.AutoIndentOn, GetParam().autoIndent);
    EXPECT_EQ(o.SpacesForTabs, GetParam().spaces);
    EXPECT_EQ(o.tabspacewidth, GetParam().width);
    EXPECT_EQ(o.CreateBackups, GetParam().backups);
}

// The None row gives the stored values: off, on, 4, off. A row whose option counts departs from it
// in one column, as TabWidth does with 2 for 4. Two rows must end equal to None: both auto indent
// options together, where off wins, and a width of -3, which leaves the stored 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Override,
    ::testing::Values(
        OverrideCase{"None", [](CommandLineOptions&) {}, false, true, 4, false},
        OverrideCase{"AutoIndentOn", [](CommandLineOptions& c) { c.AutoIndentOnOption = true; },
                     true, true, 4, false},
        OverrideCase{
            "AutoIndentOffWinsOverOn",
            [](CommandLineOptions& c) { c.AutoIndentOnOption = c.AutoIndentOffOption = true; },
            false, true, 4, false},
        OverrideCase{"SpacesOff", [](CommandLineOptions& c) { c.SpacesOffOption = true; }, false,
                     false, 4, false},
        OverrideCase{"TabWidth", [](CommandLineOptions& c) { c.TabWidthOption = 2; }, false, true,
                     2, false},
        OverrideCase{"NegativeTabWidthIsNotGiven",
                     [](CommandLineOptions& c) { c.TabWidthOption = -3; }, false, true, 4, false},
        OverrideCase{"BackupsOn", [](CommandLineOptions& c) { c.BackupsOnOption = true; }, false,
                     true, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without ShowToolBar the first group ends at once and the stored options below are not taken;
// the overrides apply all the same.
TEST_F(TableStore, CommandLineAppliesWhenTheFirstGroupEndsAtOnce) {
    storeSettings(file(), [](SettingsStore& s) {
        s.writeInteger("tabspacewidth", 4);
        s.writeBool("CreateBackups", false);
    });
    // All four overrides are given at once, and those with a stored counterpart differ from it: 5
    // against 4, and backups on against off. No result below can therefore come from the file.
    CommandLineOptions cmd;
    cmd.AutoIndentOnOption = true;
    cmd.SpacesOffOption = true;
    cmd.TabWidthOption = 5;
    cmd.BackupsOnOption = true;
    Options o;
    FileDialogState dialogs;
    SettingsStore store(systemFileSystem(), file());
    store.open();
    readSettings(store, o, dialogs, cmd, kScreen);
    EXPECT_TRUE(o.AutoIndentOn);
    EXPECT_FALSE(o.SpacesForTabs);
    EXPECT_EQ(o.tabspacewidth, 5);
    EXPECT_TRUE(o.CreateBackups);
}

} // namespace
