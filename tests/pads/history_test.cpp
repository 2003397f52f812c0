// The edited-file history: move to front on saves, the names kept from the last run, and the
// entries chosen from the File menu.
#include "padsfixture.h"

#include "pads/history.h"

namespace {

class HistoryTest : public PadsFixture {
  protected:
    // A history on its own for the order tests; the one that Pads keeps is reached through
    // pads.history().
    History list{fs};

    static QStringList entries(const History& history) {
        QStringList names;
        for (int k = 1; k <= kHistoryCount; ++k)
            names << QFileInfo(history.entry(k)).fileName();
        return names;
    }
    // Adds the files from the highest number down, since putFirst puts each on top: fill(8) ends
    // with h1 in entry 1 and h8 in entry 8.
    void fill(int count) {
        for (int i = count; i >= 1; --i)
            list.putFirst(makeFile(QStringLiteral("h%1").arg(i), "x\n"));
    }
};

TEST_F(HistoryTest, SavingEntryFiveMovesItToTheTop) {
    fill(8);
    // h1 to h4 move down one to fill the gap h5 leaves, while h6 to h8 stay where they were.
    list.putFirst(path("h5"));
    EXPECT_EQ(entries(list), (QStringList{"h5", "h1", "h2", "h3", "h4", "h6", "h7", "h8"}));
}

TEST_F(HistoryTest, ANinthFileDropsEntryEight) {
    fill(8);
    list.putFirst(makeFile("new", "x\n"));
    EXPECT_EQ(entries(list), (QStringList{"new", "h1", "h2", "h3", "h4", "h5", "h6", "h7"}));
}

TEST_F(HistoryTest, ClearingEmptiesEveryEntryAndRefreshesTheItems) {
    for (const char* name : {"one", "two"})
        pads.restoreHistoryEntry(makeFile(name, "x\n"));
    // Counted after the two restores, so that the difference below is clearHistory's alone.
    const int refreshes = view.historyRefreshes;
    pads.clearHistory();
    EXPECT_EQ(entries(pads.history()), QStringList(kHistoryCount, QString()));
    EXPECT_EQ(view.historyRefreshes, refreshes + 1);
}

TEST_F(HistoryTest, StoredNamesOfMissingFilesAreLeftOutAtStart) {
    makeFile("one", "1");
    makeFile("three", "3");
    const QString here = QDir::currentPath();
    // The working folder belongs to the whole process, so it is set back before the checks, ahead
    // of other tests.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Fed oldest first, as the settings are read.
    for (const QString& stored : {path("three"), path("gone"), QStringLiteral("one")})
        pads.restoreHistoryEntry(stored);
    QDir::setCurrent(here);
    EXPECT_EQ(pads.history().entry(1), path("one"))
        << "a bare name is taken from the current folder";
    EXPECT_EQ(pads.history().entry(2), path("three"));
    EXPECT_TRUE(pads.history().entry(3).isEmpty());
}

TEST_F(HistoryTest, EntryOfALoadedPadShowsItFromTheTop) {
    const QString a = makeFile("a.txt", numberedLines(200, "a"));
    const QString b = makeFile("b.txt", "b\n");
    showFile(a);
    // Moves the view and the caret away from the start, so that finding both at 0 later shows that
    // the history entry does not bring back the place the pad had.
    Pads::restoreView(right, 80, right.lineIndex(80));
    showFile(b);
    pads.restoreHistoryEntry(a);
    pads.openHistoryEntry(1);
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.firstVisibleLine(), 0);
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(pads.tabs().index, 0);
}

// Ten pads fill the table. f3.txt is one of them and would need no new slot, yet the entry is
// refused just the same and f10.txt stays shown.
TEST_F(HistoryTest, FullTableRefusesEvenALoadedEntry) {
    for (int i = 1; i <= 10; ++i)
        showFile(makeFile(QStringLiteral("f%1.txt").arg(i), "x\n"));
    pads.restoreHistoryEntry(path("f3.txt"));
    pads.openHistoryEntry(1);
    EXPECT_EQ(prompter.texts(), QStringList{"Close a file before opening another."});
    EXPECT_EQ(pads.currentFile(), path("f10.txt"));
}

TEST_F(HistoryTest, TabsToggledOffAndOnShowEveryTab) {
    showFile(makeFile("a.txt", "a\n"));
    pads.ShowFileTabs1Click();
    EXPECT_FALSE(pads.tabs().shown);
    showFile(makeFile("b.txt", "b\n"));
    EXPECT_FALSE(pads.tabs().shown) << "a tab added meanwhile does not show the strip";
    pads.ShowFileTabs1Click();
    EXPECT_TRUE(pads.tabs().shown);
    EXPECT_EQ(pads.tabs().count(), 2);
}

} // namespace
