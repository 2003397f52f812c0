// The filter editor's table without its window: reading filter strings, the string OK writes,
// and the New, Delete, Up and Down rules with the buttons they leave enabled.
#include "settings/filterentries.h"
#include "settings/options.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Each entry as "name|pattern", so that a failure shows the table as the user would see it.
QStringList rows(const FilterEntries& table) {
    QStringList result;
    // An entry with neither name nor pattern appears as a lone "|", which is how the tables below
    // write it.
    for (const FilterEntry& entry : table.entries())
        result << entry.name + u'|' + entry.pattern;
    return result;
}

// "N1|*.1|N2|*.2|..." with n entries.
QString numberedFilter(int n) {
    // Names and patterns are collected as separate fields and joined once, so there is no bar at
    // the end: two entries give "N1|*.1|N2|*.2".
    QStringList fields;
    for (int i = 1; i <= n; ++i)
        fields << QStringLiteral("N%1").arg(i) << QStringLiteral("*.%1").arg(i);
    return fields.join(u'|');
}

// The same entries as numberedFilter, but with one string for each entry, to compare with what
// rows() returns.
QStringList numberedRows(int n) {
    QStringList result;
    for (int i = 1; i <= n; ++i)
        result << QStringLiteral("N%1|*.%1").arg(i);
    return result;
}

// A filter string, the table it is read into, and the string written back without any edit. The
// last differs from the first where reading or writing drops something.
struct ReadCase {
    const char* name;
    QString filter;
    QStringList shown;
    QString afterOk;
};

// Fields are read in pairs. "A|*.a|B" holds one full pair and a name without a pattern, so one
// entry remains. When no pair can be read the table gets a single empty entry, which is written
// back as an empty string. Reading stops at 17 entries, so the last three of 20 are lost.
const ReadCase readCases[] = {
    {"design Open filter",
     kDefaultOpenFilter,
     {"All Files (*.*)|*.*", "Text Files (*.TXT)|*.TXT", "Rich Text Files (*.RTF)|*.RTF"},
     kDefaultOpenFilter},
    {"design Save filter",
     kDefaultSaveFilter,
     {"Text Files (*.TXT)|*.TXT", "Rich Text Files (*.RTF)|*.RTF", "All Files (*.*)|*.*"},
     kDefaultSaveFilter},
    {"empty string is one empty entry", "", {"|"}, ""},
    {"text without a bar is one empty entry", "All Files", {"|"}, ""},
    {"trailing name without a pattern is dropped", "A|*.a|B", {"A|*.a"}, "A|*.a"},
    {"trailing bar after a pattern is dropped", "A|*.a|", {"A|*.a"}, "A|*.a"},
    {"first name with a bar and nothing else is the placeholder", "Text|", {"|"}, ""},
    {"later name with a bar and nothing else is dropped", "A|*.a|B|", {"A|*.a"}, "A|*.a"},
    {"empty pattern is kept", "A||B|*.b", {"A|", "B|*.b"}, "A||B|*.b"},
    {"several patterns stay one field",
     "C (*.c;*.h)|*.c;*.h",
     {"C (*.c;*.h)|*.c;*.h"},
     "C (*.c;*.h)|*.c;*.h"},
    {"leading unnamed entry is read but dropped on OK", "|*.a|B|*.b", {"|*.a", "B|*.b"}, "B|*.b"},
    {"unnamed entry after a named one is written", "A|*.a||*.b", {"A|*.a", "|*.b"}, "A|*.a||*.b"},
    {"17 entries are all kept", numberedFilter(17), numberedRows(17), numberedFilter(17)},
    {"20 entries show as 17", numberedFilter(20), numberedRows(17), numberedFilter(17)},
};

TEST(FilterEntries, ReadsAFilterStringAndOkWritesItBack) {
    for (const ReadCase& row : readCases) {
        SCOPED_TRACE(row.name);
        FilterEntries table;
        table.ParseFilter(row.filter);
        EXPECT_EQ(rows(table), row.shown);
        // LastEntry is an index, one less than the number of entries: 17 entries give 16.
        EXPECT_EQ(table.LastEntry(), row.shown.size() - 1);
        EXPECT_EQ(table.BuildFilter(), row.afterOk);
    }
}

TEST(FilterEntries, ReadingReplacesTheWholeTable) {
    FilterEntries table;
    table.ParseFilter(numberedFilter(5));
    // Selects the last of five entries. Reading the shorter filter has to reset the selection,
    // since index 4 does not exist in a table of one.
    table.SelectEntry(4);
    table.ParseFilter(QStringLiteral("A|*.a"));
    EXPECT_EQ(rows(table), QStringList{"A|*.a"});
    EXPECT_EQ(table.CurrentEntry(), 0);
}

struct RebuildCase {
    const char* name;
    QStringList names; // typed over the entries of "N1|*.1|N2|*.2|N3|*.3"
    QString afterOk;
};

// Writing starts at the first entry with a name; from there on everything is written. With the
// names "N1", "" and "N3" the second entry keeps its pattern and gives "||*.2", while the same gap
// at the start makes its entry disappear.
const RebuildCase rebuildCases[] = {
    {"no name erased", {"N1", "N2", "N3"}, "N1|*.1|N2|*.2|N3|*.3"},
    {"first name erased drops that entry", {"", "N2", "N3"}, "N2|*.2|N3|*.3"},
    {"all leading unnamed entries are skipped", {"", "", "N3"}, "N3|*.3"},
    {"unnamed entry after a named one keeps its place", {"N1", "", "N3"}, "N1|*.1||*.2|N3|*.3"},
    {"no name at all gives the empty string", {"", "", ""}, ""},
};

TEST(FilterEntries, OkSkipsLeadingUnnamedEntriesOnly) {
    for (const RebuildCase& row : rebuildCases) {
        SCOPED_TRACE(row.name);
        FilterEntries table;
        table.ParseFilter(numberedFilter(3));
        for (int i = 0; i < row.names.size(); ++i) {
            // setName changes the current entry, so each one is selected before it is renamed.
            table.SelectEntry(i);
            table.setName(row.names[i]);
        }
        EXPECT_EQ(table.BuildFilter(), row.afterOk);
    }
}

// None performs no operation, so those rows show the buttons that follow from the selection alone.
enum class Op { None, New, Delete, Up, Down };

struct TableCase {
    const char* name;
    int entries; // N1..Nn
    int selected;
    Op op;
    QStringList after;
    int currentAfter;
    // The values are given in the order up, down, add. The state of remove is the same for every
    // row and is checked separately.
    FilterButtons buttons;
};

// Rows after an operation, by number: {1, 3} is "N1|*.1", "N3|*.3"; 0 is an empty entry.
QStringList rowsOf(std::initializer_list<int> numbers) {
    QStringList result;
    for (const int n : numbers)
        result << (n ? QStringLiteral("N%1|*.%1").arg(n) : QStringLiteral("|"));
    return result;
}

// A table of n entries N1..Nn; past the reading limit the rest are added as New does.
FilterEntries tableOf(int n) {
    FilterEntries table;
    table.ParseFilter(numberedFilter(std::min(n, kMaxReadFilterEntries)));
    // Reading cannot supply more than 17 entries, so a table of 24 reads 17 and adds 18 to 24
    // here. NewEntry selects the entry it adds, which is why the name and pattern set next land on
    // it. For smaller tables the loop does not run.
    for (int i = kMaxReadFilterEntries + 1; i <= n; ++i) {
        table.NewEntry();
        table.setName(QStringLiteral("N%1").arg(i));
        table.setPattern(QStringLiteral("*.%1").arg(i));
    }
    return table;
}

// The selection follows a moved entry: Up on index 2 gives the order 1, 3, 2 with index 1 current.
// Delete on index 1 of three keeps index 1, which now holds N3 as the last entry, so Down is
// disabled. New on a full table changes neither the entries nor the selection.
const TableCase tableCases[] = {
    {"first selected: Up disabled", 3, 0, Op::None, rowsOf({1, 2, 3}), 0, {false, true, true}},
    {"last selected: Down disabled", 3, 2, Op::None, rowsOf({1, 2, 3}), 2, {true, false, true}},
    {"middle selected: both arrows", 3, 1, Op::None, rowsOf({1, 2, 3}), 1, {true, true, true}},
    {"single entry: neither arrow", 1, 0, Op::None, rowsOf({1}), 0, {false, false, true}},
    {"New appends an empty entry and selects it",
     3,
     0,
     Op::New,
     rowsOf({1, 2, 3, 0}),
     3,
     {true, false, true}},
    {"New reaching 24 entries disables New",
     23,
     5,
     Op::New,
     numberedRows(23) << "|",
     23,
     {true, false, false}},
    {"New at 24 entries does nothing", 24, 5, Op::New, numberedRows(24), 5, {true, true, false}},
    {"Delete on the last selects the new last",
     3,
     2,
     Op::Delete,
     rowsOf({1, 2}),
     1,
     {true, false, true}},
    {"Delete elsewhere keeps the row, now the next entry",
     3,
     1,
     Op::Delete,
     rowsOf({1, 3}),
     1,
     {true, false, true}},
    {"Delete on the first keeps the first row",
     3,
     0,
     Op::Delete,
     rowsOf({2, 3}),
     0,
     {false, true, true}},
    {"Delete with a single entry empties it",
     1,
     0,
     Op::Delete,
     rowsOf({0}),
     0,
     {false, false, true}},
    {"Up swaps with the entry before", 3, 2, Op::Up, rowsOf({1, 3, 2}), 1, {true, true, true}},
    {"Up to the top disables Up", 3, 1, Op::Up, rowsOf({2, 1, 3}), 0, {false, true, true}},
    {"Down swaps with the entry after", 3, 0, Op::Down, rowsOf({2, 1, 3}), 1, {true, true, true}},
    {"Down to the bottom disables Down", 3, 1, Op::Down, rowsOf({1, 3, 2}), 2, {true, false, true}},
};

TEST(FilterEntries, TableOperationsAndTheButtonsTheyLeave) {
    for (const TableCase& row : tableCases) {
        SCOPED_TRACE(row.name);
        // Each row builds its own table, so no row depends on the one before. Selecting comes
        // after building because the entries added past the reading limit move the selection.
        FilterEntries table = tableOf(row.entries);
        table.SelectEntry(row.selected);
        switch (row.op) {
        case Op::New:
            table.NewEntry();
            break;
        case Op::Delete:
            table.DeleteEntry();
            break;
        case Op::Up:
            table.MoveUp();
            break;
        case Op::Down:
            table.MoveDown();
            break;
        case Op::None:
            break;
        }
        EXPECT_EQ(rows(table), row.after);
        EXPECT_EQ(table.CurrentEntry(), row.currentAfter);
        const FilterButtons buttons = table.UpdateButtons();
        EXPECT_EQ(buttons.up, row.buttons.up);
        EXPECT_EQ(buttons.down, row.buttons.down);
        EXPECT_EQ(buttons.add, row.buttons.add);
        // Delete stays available even with one entry left, since it then empties that entry and
        // the table keeps at least one.
        EXPECT_TRUE(buttons.remove);
    }
}

TEST(FilterEntries, NewGrowsTheTableToTwentyFourEntries) {
    FilterEntries table;
    table.ParseFilter(kDefaultOpenFilter);
    // The loop relies on the button state alone, as a user would: from three entries, New has to
    // become disabled after 21 more. Both indexes are then 23, as the newest entry is the last and
    // the selected one.
    while (table.UpdateButtons().add)
        table.NewEntry();
    EXPECT_EQ(table.LastEntry(), 23);
    EXPECT_EQ(table.CurrentEntry(), 23);
}
} // namespace
