// The two sides as the pads keep them: which one has the focus, the split opening and closing,
// and the tab that follows the side in use.
#include "padsfixture.h"

namespace {

class Sides : public PadsFixture {
  protected:
    QString a, b;

    void SetUp() override {
        PadsFixture::SetUp();
        options.ShowFileTabs = true;
        a = makeFile("a.txt", numberedLines(300, "a"));
        b = makeFile("b.txt", numberedLines(300, "b"));
        showFile(a);
        showFile(b);
    }
    // The split opens on the right side's pad, whose text the left side is given.
    void openSplit() {
        pads.splitOpened();
        left.setText(right.text());
    }
    // The left side takes the focus and shows a.
    void showAOnTheLeft() {
        openSplit();
        pads.sideEntered(true);
        showFile(a);
    }
};

TEST_F(Sides, TheOpenedSplitShowsTheRightPadUntilClosed) {
    ASSERT_FALSE(pads.splitOpen());
    pads.splitOpened();
    EXPECT_TRUE(pads.splitOpen());
    EXPECT_EQ(pads.leftFile(), b);
    pads.splitClosed();
    EXPECT_FALSE(pads.splitOpen());
    EXPECT_TRUE(pads.leftFile().isEmpty());
    EXPECT_EQ(pads.currentFile(), b) << "the right side keeps its pad";
}

TEST_F(Sides, EnteringASideSelectsItsPadsTab) {
    showAOnTheLeft();
    ASSERT_EQ(pads.tabs().rows, (QStringList{a, b}));
    ASSERT_EQ(pads.leftFile(), a);
    ASSERT_EQ(pads.currentFile(), b);
    pads.sideEntered(false);
    EXPECT_FALSE(pads.leftSideActive());
    EXPECT_EQ(pads.tabs().index, 1);
    pads.sideEntered(true);
    EXPECT_TRUE(pads.leftSideActive());
    EXPECT_EQ(pads.tabs().index, 0);
}

TEST_F(Sides, ClosingTheSplitKeepsTheLeftPadsPositionForItsReturn) {
    showAOnTheLeft();
    Pads::restoreView(left, 120, left.lineIndex(125));
    pads.splitClosed();
    const PadSlot& slot = pads.table().slot(pads.table().findSlot(a));
    EXPECT_EQ(slot.view.topLine, 120);
    EXPECT_EQ(slot.view.caretPos, left.lineIndex(125));
}

TEST_F(Sides, ClosingTheSplitOnTheRightPadLeavesItsSlotAlone) {
    openSplit();
    const ViewPosition before = pads.table().slot(pads.table().findSlot(b)).view;
    Pads::restoreView(left, 120, left.lineIndex(125));
    pads.splitClosed();
    const ViewPosition after = pads.table().slot(pads.table().findSlot(b)).view;
    EXPECT_EQ(after.topLine, before.topLine) << "the right side's view is the pad's own";
    EXPECT_EQ(after.caretPos, before.caretPos);
}

TEST_F(Sides, SwitchingFileSidesSelectsTheTabOfThePadNowOnTheActiveSide) {
    showAOnTheLeft();
    ASSERT_EQ(pads.tabs().index, 0);
    ASSERT_FALSE(pads.switchSideLocations()) << "two files: only their sides can switch";
    ASSERT_TRUE(pads.switchFileSides());
    EXPECT_EQ(pads.leftFile(), b);
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(pads.tabs().index, 1);
}

} // namespace
