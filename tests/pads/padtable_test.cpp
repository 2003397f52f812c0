// Move-to-front of the pad table, as a table of starting tables and targets.
#include "pads/padtable.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the order of the slots in a PadTable and what travels with a pad when it moves. The
// parameterized test creates real files in a temporary folder, fills the table by repeated
// bringToFront calls, brings one more target and compares the names left in the slots. Real files
// are needed because the table treats names missing on disk differently from existing ones. The
// two plain tests below fill a table the same way, last name first, and follow stored positions
// and the kinds of content a pad's text lacks through moves and removals.
struct BringCase {
    const char* name;
    QStringList before; // slot names; a leading '-' means the file does not exist on disk
    QString target;     // same convention; "sub/../x" style spellings are allowed
    QStringList after;  // expected names (without '-')
    // The expected return value of bringToFront. It is also true when a missing file takes a free
    // slot or the place of another missing one: "-gone" brought into "a", "b" counts as found.
    bool found;
};

class BringToFrontTest : public ::testing::TestWithParam<BringCase> {
  protected:
    QTemporaryDir dir;

    // Turns a name of the table into a full path and creates the file unless it is marked missing.
    // The path keeps its spelling, dots included, because the expected names are compared as
    // spelled.
    QString file(QString name) {
        const bool missing = name.startsWith('-');
        if (missing)
            name.remove(0, 1);
        const QString full = dir.filePath(name);
        if (!missing) {
            // Opening a file does not create its folder, which "sub/b" needs.
            QDir().mkpath(QFileInfo(full).path());
            QFile f(full);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return full;
    }
};

TEST_P(BringToFrontTest, MovesTargetToSlotOne) {
    const BringCase& c = GetParam();
    PadTable table(systemFileSystem());
    // Fill from the last name to the first so that the first ends in slot 1.
    for (auto it = c.before.rbegin(); it != c.before.rend(); ++it)
        table.bringToFront(file(*it), ViewPosition{});
    EXPECT_EQ(table.bringToFront(file(c.target), {7, 42}), c.found);
    // Slot 1 holds the position the name was brought with, unless the name was there already.
    const bool wasFirst = !c.before.isEmpty() && c.before.first() == c.target;
    // In "FoundInSlotOne" the zeros from the filling stay. In "FoundLower" the name "c" comes up
    // from slot 3 and carries 7 and 42.
    EXPECT_EQ(table.slot(1).view.topLine, wasFirst ? 0 : 7);
    EXPECT_EQ(table.slot(1).view.caretPos, wasFirst ? 0 : 42);

    QStringList names;
    for (int n = 1; n <= kPadCount; ++n) {
        const QString full = table.slot(n).fileName;
        // Cuts off the folder and its slash; an empty slot stays an empty string.
        names << full.mid(full.isEmpty() ? 0 : dir.path().size() + 1);
    }
    // Drops just the free slots at the end. A gap between two pads stays in the list and fails the
    // comparison.
    while (!names.isEmpty() && names.back().isEmpty())
        names.removeLast();
    EXPECT_EQ(names, c.after);
}

const QStringList kTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// In "SlotTenIsNeverCompared" the order would be the same had "10" been found; the return value
// false is what shows that the last slot was passed over. In
// "MissingFileReplacesEarlierMissingEntry" the search stops at "lost", which gives up its slot, so
// "a" and "b" keep their order behind "gone".
INSTANTIATE_TEST_SUITE_P(
    Cases, BringToFrontTest,
    ::testing::Values(
        BringCase{"IntoEmptyTable", {}, "a", {"a"}, false},
        BringCase{"FoundInSlotOne", {"a", "b"}, "a", {"a", "b"}, true},
        BringCase{"FoundLower", {"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}, true},
        BringCase{"FoundBySpellingWithDotDot",
                  {"a", "sub/b"},
                  "sub/../sub/./b",
                  {"sub/../sub/./b", "a"},
                  true},
        BringCase{"NewNameIntoFullTableDropsSlotTen",
                  kTen,
                  "new",
                  {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                  false},
        BringCase{"SlotTenIsNeverCompared",
                  kTen,
                  "10",
                  {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                  false},
        BringCase{"MissingFileStopsAtFirstFreeSlot", {"a", "b"}, "-gone", {"gone", "a", "b"}, true},
        BringCase{"MissingFileReplacesEarlierMissingEntry",
                  {"a", "-lost", "b"},
                  "-gone",
                  {"gone", "a", "b"},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PadTable, StoreAndRemoveKeepOrder) {
    QTemporaryDir dir;
    PadTable table(systemFileSystem());
    QStringList names;
    // Brought in reverse, so "a" ends in slot 1, "b" in slot 2 and "c" in slot 3.
    for (const char* n : {"c", "b", "a"}) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        table.bringToFront(dir.filePath(n), ViewPosition{});
    }
    // Storing a position must not move the pad: "b" is still expected in slot 2.
    table.storePosition(dir.filePath("b"), {3, 30});
    EXPECT_EQ(table.slot(2).view.topLine, 3);
    EXPECT_EQ(table.slot(2).view.caretPos, 30);

    // The pads below move up one slot with their positions, so caret 30 follows "b" into slot 1
    // and slot 3 becomes free.
    table.removePad(1);
    EXPECT_EQ(table.slot(1).fileName, dir.filePath("b"));
    EXPECT_EQ(table.slot(1).view.caretPos, 30);
    EXPECT_EQ(table.slot(2).fileName, dir.filePath("c"));
    EXPECT_FALSE(table.inUse(3));
    EXPECT_EQ(table.slot(10).view.topLine, 0);
}

TEST(PadTable, WhatAPadsTextLacksMovesWithItsSlot) {
    QTemporaryDir dir;
    PadTable table(systemFileSystem());
    for (const char* n : {"c", "b", "a"}) {
        QFile f(dir.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        table.bringToFront(dir.filePath(n), ViewPosition{});
    }
    RtfNotKeptKinds footnotes;
    footnotes.add(RtfNotKept::Footnotes);
    table.storeNotKept(dir.filePath("b"), footnotes);
    table.storeNotKept(dir.filePath("missing"), footnotes); // matches a free slot: no pad's
    EXPECT_EQ(table.slot(2).notKept, footnotes);
    EXPECT_TRUE(table.slot(1).notKept.empty());
    EXPECT_TRUE(table.slot(3).notKept.empty());
    // Slot 4 is the first free one, where the kinds stored for "missing" would end up if they were
    // kept.
    EXPECT_TRUE(table.slot(4).notKept.empty());

    table.bringToFront(dir.filePath("b"), {1, 2});
    EXPECT_EQ(table.slot(1).notKept, footnotes) << "brought to the front, still the same pad";
    table.bringToFront(dir.filePath("b"), {3, 4});
    EXPECT_EQ(table.slot(1).notKept, footnotes) << "already first";
    // The order is now "a", "b", "c", so the kinds must have gone down to slot 2 with "b" and not
    // stayed in slot 1.
    table.bringToFront(dir.filePath("a"), {});
    EXPECT_TRUE(table.slot(1).notKept.empty());
    EXPECT_EQ(table.slot(2).notKept, footnotes);

    // Looks through the whole table afterwards, since the kinds could linger in the slot that "c"
    // moves into or in one that was freed.
    table.removePad(2);
    for (int n = 1; n <= kPadCount; ++n)
        EXPECT_TRUE(table.slot(n).notKept.empty()) << n;
}

} // namespace
