// The left side's stored width: kept within the window when read at start, and stored at exit
// from the left side as the user left it.
#include "shownwindow.h"

#include <QSplitter>

namespace {

// Each test stores the window's placement from an earlier run first.
class SplitWidth : public ShownWindow {
  protected:
    // SetUp runs after this constructor, so turning atSetUp off here leaves each test time to
    // write the settings file before startWindow reads it.
    SplitWidth() {
        start.settings = true;
        start.atSetUp = false;
    }

    // Must come before startWindow, which reads the file once, ahead of the showing.
    void storePlacement(int width, int lWidth) {
        storeSettings([&](SettingsStore& s) {
            s.writeBool("ShowToolBar", true);
            s.writeBool("ShowStatusBar", true);
            s.writeInteger("Left", 10);
            s.writeInteger("Top", 20);
            s.writeInteger("Height", 400);
            s.writeInteger("Width", width);
            s.writeInteger("LWidth", lWidth);
        });
    }
    // Opens a store of its own on the file, so the value is what was written there and not what
    // the window still holds in memory.
    int storedLWidth() const {
        SettingsStore store(systemFileSystem(), settingsFile());
        store.open();
        const int value = store.readInteger("LWidth");
        store.close();
        return value;
    }
};

// Both bounds are inclusive; equal ones, as 150 and 150, demand an exact width.
struct WidthCase {
    const char* name;
    int stored;
    int shownAtLeast;
    int shownAtMost;
};

class StoredLeftWidth : public SplitWidth, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(StoredLeftWidth, OpensWithinTheWindow) {
    const WidthCase& c = GetParam();
    storePlacement(600, c.stored);
    startWindow();
    // The stored width shows only once the split is open.
    ui.Split1->trigger();
    const int width = left.width();
    EXPECT_GE(width, c.shownAtLeast);
    EXPECT_LE(width, c.shownAtMost);
    EXPECT_GE(right.width(), 40) << "the right side keeps its minimum";
}

// A stored 2 must come out at 35 to 40. A stored 5000 must come out at 40 to 565 in the 600-pixel
// window.
INSTANTIATE_TEST_SUITE_P(Widths, StoredLeftWidth,
                         ::testing::Values(WidthCase{"AsStored", 150, 150, 150},
                                           WidthCase{"TooNarrowIsRaised", 2, 35, 40},
                                           WidthCase{"WiderThanTheWindowIsLowered", 5000, 40,
                                                     600 - 35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitWidth, ExitStoresTheWidthTheUserLeft) {
    storePlacement(600, 150);
    startWindow();
    ui.Split1->trigger();
    QSplitter& divider = *ui.Splitter1;
    // The 3 left out is the divider's own width: 240 + 3 + (width - 243) is the full width, so the
    // splitter has no reason to rescale the sizes.
    divider.setSizes({240, divider.width() - 243});
    // Closing writes the settings, so the file is read after it.
    form.close();
    EXPECT_EQ(storedLWidth(), 240);
}

} // namespace
