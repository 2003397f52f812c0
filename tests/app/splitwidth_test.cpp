// The left side's stored width: kept within the window when read at start, and stored at exit
// from the left side as the user left it.
#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"
#include "settings/settingsstore.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds no form, because the settings have to be on disk before the window reads them. Each test
// seeds the file first and then builds its own form.
class SplitWidth : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString settings() const { return dir.filePath("config/Vantorix/Quillet.reg"); }

    // Writes a complete window placement, not just the width under test, so that the form opens at
    // a known size. The store is closed before returning, which lets the form open the same file
    // afterwards.
    void seedPlacement(int width, int lWidth) {
        SettingsStore store(systemFileSystem(), settings());
        ASSERT_TRUE(store.open());
        store.writeBool("ShowToolBar", true);
        store.writeBool("ShowStatusBar", true);
        store.writeInteger("Left", 10);
        store.writeInteger("Top", 20);
        store.writeInteger("Height", 400);
        store.writeInteger("Width", width);
        store.writeInteger("LWidth", lWidth);
        ASSERT_TRUE(store.close());
    }
    // Opens the file afresh, so the value comes from what was stored and not from a window's
    // memory.
    int storedLWidth() const {
        SettingsStore store(systemFileSystem(), settings());
        store.open();
        const int value = store.readInteger("LWidth");
        store.close();
        return value;
    }
};

// Both bounds are inclusive. Equal bounds, as in the 150 case, demand that exact width.
struct WidthCase {
    const char* name;
    int stored;
    int shownAtLeast;
    int shownAtMost;
};

class StoredLeftWidth : public SplitWidth, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(StoredLeftWidth, OpensWithinTheWindow) {
    const WidthCase& c = GetParam();
    seedPlacement(600, c.stored);
    MainForm form(systemFileSystem(), &prompter);
    // FormShow is given the seeded file before the window is shown, so the stored placement is in
    // force when the split opens.
    form.FormShow(settings());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ui().Split1->trigger();
    const int width = form.ui().RichEdit2->width();
    EXPECT_GE(width, c.shownAtLeast);
    EXPECT_LE(width, c.shownAtMost);
    EXPECT_GE(form.ui().RichEdit1->width(), 40) << "the right side keeps its minimum";
}

// All cases use a window 600 wide. A stored 2 has to come up as 35 to 40, and a stored 5000 has to
// come down to at most 600 - 35 = 565. The case names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Widths, StoredLeftWidth,
                         ::testing::Values(WidthCase{"AsStored", 150, 150, 150},
                                           WidthCase{"TooNarrowIsRaised", 2, 35, 40},
                                           WidthCase{"WiderThanTheWindowIsLowered", 5000, 40,
                                                     600 - 35}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitWidth, ExitStoresTheWidthTheUserLeft) {
    // The file starts with 150, so finding 240 at the end shows that the exit wrote the new width
    // over it.
    seedPlacement(600, 150);
    {
        // The form lives in an inner block, so it is closed and destroyed before the file is read
        // again.
        MainForm form(systemFileSystem(), &prompter);
        form.FormShow(settings());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.ui().Split1->trigger();
        QSplitter& divider = *form.ui().Splitter1;
        // The right size is worked out from the splitter's own width. QSplitter shares out the
        // difference when the sizes don't fit its room, which would move the left side away from
        // 240.
        divider.setSizes({240, divider.width() - 243});
        form.close();
    }
    EXPECT_EQ(storedLWidth(), 240);
}

} // namespace
