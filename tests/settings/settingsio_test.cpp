// Reading the stored settings at start and writing them at exit, through a real store file.
#include "platform/filesystem.h"
#include "settings/commandline.h"
#include "settings/options.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "support/storedsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes settings to a real store file in a temporary folder and reads them back into options,
// dialog state and window data. Some tests edit the file's text in between, to show how far a
// group is read when a line is missing or damaged. Table-driven tests check how window placement,
// tab width and maximum length are brought into range. The last part runs the writing side at
// exit: what is stored regardless of the options, what needs SaveOnExit, and when the font
// question is asked.
const WindowMetrics kScreen{QSize(1024, 768), 32, 20};

class SettingsIo : public ::testing::Test {
  protected:
    // A fresh folder for each test, removed with the fixture, so no test sees another's stored
    // settings.
    QTemporaryDir dir;
    QString file() const { return settingsFileIn(dir.path()); }

    // A complete group 1 as an earlier run with the option set stored would leave it.
    static void fullGroupOne(SettingsStore& s) {
        // Several values differ from the defaults, such as tab width 4 against 8 and ShowFileList
        // false against true. A default found after reading therefore shows that the stored value
        // was not reached.
        s.writeBool("ShowToolBar", false);
        s.writeBool("ShowStatusBar", true);
        s.writeInteger("Left", 10);
        s.writeInteger("Top", 20);
        s.writeInteger("Height", 400);
        s.writeInteger("Width", 600);
        s.writeInteger("LWidth", 150);
        s.writeBool("AutoIndentOn", true);
        s.writeBool("SpacesForTabs", false);
        s.writeBool("FollowOpenPath", false);
        s.writeBool("FollowSaveAsPath", false);
        s.writeBool("FindtoTop", false);
        s.writeBool("ShowTHints", false);
        s.writeBool("ShowFileList", false);
        s.writeInteger("tabspacewidth", 4);
        s.writeBool("CreateBackups", true);
        s.writeString("Version", kVersionText);
        s.writeString("OpenFileFilter", "C|*.c");
        s.writeString("SaveFileFilter", "H|*.h");
        s.writeString("SaveFileDefExt", "c");
        s.writeBool("wsNormal", false);
        s.writeInteger("PrintControlCopy", 0);
        s.writeBool("ShowFileTabs", false);
    }

    struct Read {
        Options options;
        FileDialogState dialogs;
        StoredWindow window;
    };

    // Starts from default options and dialogs, which readSettings() changes in place, so a value
    // it does not reach keeps its default.
    Read read(const CommandLineOptions& commandLine = {}) {
        Read r;
        SettingsStore store(systemFileSystem(), file());
        // The result is not asserted, since the first-run test comes here with no file stored.
        store.open();
        r.window = readSettings(store, r.options, r.dialogs, commandLine, kScreen);
        store.close();
        return r;
    }
};

TEST_F(SettingsIo, FirstRunKeepsEveryDefault) {
    const Read r = read();
    const Options defaults;
    EXPECT_EQ(r.options.ShowToolBar, defaults.ShowToolBar);
    EXPECT_EQ(r.options.tabspacewidth, 8);
    EXPECT_EQ(r.options.FontName, "MS Sans Serif");
    EXPECT_EQ(r.options.FontSize, 8);
    EXPECT_EQ(r.dialogs.openFilter, kDefaultOpenFilter);
    // No placement at all, rather than an empty rectangle, tells the caller that nothing was
    // stored.
    EXPECT_FALSE(r.window.placement);
    EXPECT_FALSE(r.window.fontFromRegistry);
    EXPECT_EQ(r.window.maxLength, 256000);
}

// A hand-edited line without its type costs its own value and what its group reads after it;
// every other group is read as stored.
TEST_F(SettingsIo, OneBadLineEndsOnlyItsGroup) {
    storeSettings(file(), [](SettingsStore& s) {
        fullGroupOne(s);
        s.writeString("PrevFile1", "/kept/first.txt");
        s.writeInteger("FontSize", 11);
        s.writeString("FontName", "Courier");
        s.writeInteger("MaxLength", 100000);
    });
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // QFile refuses to open while it is already open, so it has to be closed between reading and
    // writing.
    f.close();
    // Makes sure that the replacement below finds its text; otherwise the file would stay intact
    // and the test would examine an undamaged group.
    ASSERT_TRUE(bytes.contains("\"tabspacewidth\"=dword:00000004"));
    // Drops the type in front of the number, so the line is still there but no longer holds a
    // valid value.
    bytes.replace("\"tabspacewidth\"=dword:00000004", "\"tabspacewidth\"=4");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    const Read r = read();
    EXPECT_FALSE(r.options.ShowFileList) << "read before the bad line";
    EXPECT_EQ(r.options.tabspacewidth, 8);
    EXPECT_FALSE(r.options.CreateBackups) << "its group ends there";
    EXPECT_EQ(r.dialogs.openFilter, kDefaultOpenFilter);
    // PrevFile1 lands at index 7 of the history. value() gives an empty string for an index out of
    // range, so a shorter list fails the check without a crash.
    EXPECT_EQ(r.window.history.value(7), "/kept/first.txt");
    EXPECT_EQ(r.options.FontName, "Courier");
    EXPECT_EQ(r.window.maxLength, 100000);
}

TEST_F(SettingsIo, CompleteGroupOneIsTakenAsStored) {
    storeSettings(file(), fullGroupOne);
    const Read r = read();
    EXPECT_FALSE(r.options.ShowToolBar);
    // QRect takes x, y, width and height, while the stored values were written with Height before
    // Width.
    EXPECT_EQ(r.window.placement, QRect(10, 20, 600, 400));
    // 150 is kept because it lies between the least left width of 35 and the window width less 35,
    // here 565.
    EXPECT_EQ(r.window.lWidth, 150);
    EXPECT_TRUE(r.options.AutoIndentOn);
    EXPECT_EQ(r.options.tabspacewidth, 4);
    EXPECT_EQ(r.dialogs.openFilter, "C|*.c");
    EXPECT_EQ(r.dialogs.saveDefExt, "c");
    EXPECT_EQ(r.window.normal, false);
    EXPECT_EQ(r.options.PrintControlCopy, 0);
    EXPECT_FALSE(r.options.ShowFileTabs);
}

TEST_F(SettingsIo, MissingValueEndsGroupOneAndLaterValuesKeepDefaults) {
    storeSettings(file(), [](SettingsStore& s) { fullGroupOne(s); });
    // ShowTHints gone: what comes before it is read, the rest keeps its defaults.
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // Covers both line endings. If neither form matched, ShowTHints would be read as the stored
    // false and the check for its default below would fail.
    text.replace("\"ShowTHints\"=dword:00000000\r\n", "")
        .replace("\"ShowTHints\"=dword:00000000\n", "");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();

    const Read r = read();
    EXPECT_FALSE(r.options.FindtoTop) << "read: before the gap";
    EXPECT_TRUE(r.options.ShowTHints);
    EXPECT_TRUE(r.options.ShowFileList);
    // Stored as 4, so 8 shows that reading stopped before it.
    EXPECT_EQ(r.options.tabspacewidth, 8);
    EXPECT_FALSE(r.options.CreateBackups);
    EXPECT_EQ(r.dialogs.openFilter, kDefaultOpenFilter);
    EXPECT_FALSE(r.window.normal);
    EXPECT_TRUE(r.options.ShowFileTabs);
}

TEST_F(SettingsIo, StringWhereANumberBelongsEndsTheGroup) {
    storeSettings(file(), [](SettingsStore& s) {
        s.writeBool("ShowToolBar", false);
        // The value is present but has the wrong type, which ends the group just as a missing
        // number does.
        s.writeString("ShowStatusBar", "yes");
        s.writeInteger("Left", 10);
    });
    const Read r = read();
    EXPECT_FALSE(r.options.ShowToolBar);
    EXPECT_TRUE(r.options.ShowStatusBar);
    EXPECT_FALSE(r.window.placement);
}

// A missing string reads as empty and does not end the group, unlike a missing number; the save
// filter after it is still taken as stored.
TEST_F(SettingsIo, VersionWithAMissingFilterGivesAnEmptyFilter) {
    storeSettings(file(), [](SettingsStore& s) {
        fullGroupOne(s);
        s.writeString("OpenFileFilter", "");
    });
    // Remove OpenFileFilter by hand-editing the file.
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    const qsizetype at = text.indexOf("\"OpenFileFilter\"");
    // Stops the test if the name is not found, before the position -1 goes into the removal.
    ASSERT_GE(at, 0);
    // Removes the whole line with its line feed: the distance from the name to the line feed, plus
    // one for the line feed itself.
    text.remove(at, text.indexOf('\n', at) - at + 1);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    const Read r = read();
    EXPECT_EQ(r.dialogs.openFilter, "");
    EXPECT_EQ(r.dialogs.saveFilter, "H|*.h");
}

struct PlacementCase {
    const char* name;
    StoredPlacement stored;
    // The width of the left side before correction; expectedLWidth is the value after it.
    int lWidth;
    bool toolBar;
    QRect expected;
    int expectedLWidth;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, IsCorrectedToTheScreen) {
    const PlacementCase& c = GetParam();
    // A copy, because correctPlacement() writes the corrected width back into its argument, which
    // is checked after the call.
    int lWidth = c.lWidth;
    EXPECT_EQ(correctPlacement(c.stored, lWidth, c.toolBar, true, kScreen), c.expected);
    EXPECT_EQ(lWidth, c.expectedLWidth);
}

// At least half the window's width stays on screen: for 600 columns the left edge goes no further
// than 1024 - 300 = 724. The least size is 295 x 90, and the tool bar adds the 32 from kScreen,
// giving 122. The left side lies between 35 and the window width less 35, so 590 in a window of
// 600 becomes 565.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{
            "FarRightComesBack", {5000, 10, 600, 300}, 200, true, QRect(724, 10, 600, 300), 200},
        PlacementCase{
            "TooLowGrowsByTheBars", {0, 0, 600, 10}, 200, true, QRect(0, 0, 600, 122), 200},
        PlacementCase{"WithoutToolBar", {0, 0, 100, 10}, 50, false, QRect(0, 0, 295, 90), 50},
        PlacementCase{
            "NegativeEdgesAreZero", {-5, -9, 600, 300}, 200, true, QRect(0, 0, 600, 300), 200},
        PlacementCase{"LeftSideAtLeast35", {0, 0, 600, 300}, 10, true, QRect(0, 0, 600, 300), 35},
        PlacementCase{
            "LeftSideLeavesRoom", {0, 0, 600, 300}, 590, true, QRect(0, 0, 600, 300), 565},
        PlacementCase{
            "LargerThanTheScreen", {0, 0, 3000, 2000}, 200, true, QRect(0, 0, 1024, 768), 200}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtremeCase {
    const char* name;
    int left, top, width, height, lWidth; // as a hand-edited file may hold them
    QRect expected;
    int expectedLWidth;
};

void PrintTo(const ExtremeCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second Test base class beside the one from SettingsIo.
class ExtremePlacement : public SettingsIo, public ::testing::WithParamInterface<ExtremeCase> {};

// Any 32-bit number may stand in the file; each is brought within the screen before anything is
// computed from it (under the sanitizers, an overflow on the way ends the test program).
TEST_P(ExtremePlacement, IsCorrectedWithoutOverflow) {
    const ExtremeCase& c = GetParam();
    storeSettings(file(), [&](SettingsStore& s) {
        fullGroupOne(s); // no tool bar, a status bar: at least 295 x 90
        // Written after the complete group, so these five numbers replace its ordinary ones while
        // the rest of the group stays readable.
        s.writeInteger("Left", c.left);
        s.writeInteger("Top", c.top);
        s.writeInteger("Width", c.width);
        s.writeInteger("Height", c.height);
        s.writeInteger("LWidth", c.lWidth);
    });
    const Read r = read();
    EXPECT_EQ(r.window.placement, c.expected);
    EXPECT_EQ(r.window.lWidth, c.expectedLWidth);
}

// Sizes are settled first, then the edges from them. For the smallest sizes at the largest edges
// the window becomes 295 x 90; half of that is 147 and 45 in whole numbers, so the edges are 1024
// - 147 = 877 and 768 - 45 = 723, and the left side is 295 - 35 = 260. With the largest values the
// size is cut to the screen, which gives edges of 512 and 384.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremePlacement,
    ::testing::Values(ExtremeCase{"LargestEverywhere", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                                  QRect(512, 384, 1024, 768), 989},
                      ExtremeCase{"SmallestEverywhere", INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                  QRect(0, 0, 295, 90), 35},
                      ExtremeCase{"LargestEdgesOfANormalWindow", INT_MAX, INT_MAX, 600, 400, 150,
                                  QRect(724, 568, 600, 400), 150},
                      ExtremeCase{"SmallestEdgesWithLargestSizes", INT_MIN, INT_MIN, INT_MAX,
                                  INT_MAX, 150, QRect(0, 0, 1024, 768), 150},
                      ExtremeCase{"NegativeSizes", 10, 20, -600, -400, -5, QRect(10, 20, 295, 90),
                                  35},
                      ExtremeCase{"SmallestSizesAtLargestEdges", INT_MAX, INT_MAX, INT_MIN, INT_MIN,
                                  INT_MAX, QRect(877, 723, 295, 90), 260}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsIo, CommandLineOverridesApplyAfterTheStoredOptions) {
    storeSettings(file(), fullGroupOne); // backups on, auto indent on, spaces off, width 4
    CommandLineOptions cmd;
    // Both flags may arrive together, as the command line records them without choosing.
    cmd.BackupsOnOption = cmd.BackupsOffOption = true;
    cmd.SpacesOnOption = true;
    cmd.TabWidthOption = 3;
    const Read r = read(cmd);
    EXPECT_FALSE(r.options.CreateBackups) << "off wins over on";
    EXPECT_TRUE(r.options.SpacesForTabs);
    EXPECT_EQ(r.options.tabspacewidth, 3);
    // No auto-indent switch was given, so the stored value stands.
    EXPECT_TRUE(r.options.AutoIndentOn);
}

struct TabWidthCase {
    const char* name;
    int stored;      // 0: nothing stored
    int commandLine; // +TWn, 0 for none
    int used;
};

void PrintTo(const TabWidthCase& c, std::ostream* out) {
    *out << c.name;
}

// Combines the store-file helpers with a parameter, as ExtremePlacement does.
class TabWidthRead : public SettingsIo, public ::testing::WithParamInterface<TabWidthCase> {};

// Tab stops are 2 to 128 columns apart whatever was stored or asked for; a stored width below 1
// means the default.
TEST_P(TabWidthRead, IsPulledIntoItsRange) {
    const TabWidthCase& c = GetParam();
    // For 0 no file is written at all, so the command line is applied to the defaults of a first
    // run.
    if (c.stored != 0)
        storeSettings(file(), [&](SettingsStore& s) {
            fullGroupOne(s);
            // Replaces the 4 from the complete group; the values around it must stay, or reading
            // would end before the width.
            s.writeInteger("tabspacewidth", c.stored);
        });
    CommandLineOptions cmd;
    cmd.TabWidthOption = c.commandLine;
    EXPECT_EQ(read(cmd).options.tabspacewidth, c.used);
}

// A stored 1 is pulled up to 2, but a stored -3 counts as no width and gives the default 8. The
// command line replaces the stored width before the range is applied: 300 over a stored 4 ends as
// 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabWidthRead,
    ::testing::Values(TabWidthCase{"StoredInRange", 12, 0, 12},
                      TabWidthCase{"StoredOneBecomesTwo", 1, 0, 2},
                      TabWidthCase{"StoredNegativeIsTheDefault", -3, 0, 8},
                      TabWidthCase{"StoredHugeBecomes128", 100000, 0, 128},
                      TabWidthCase{"CommandLineOneBecomesTwo", 0, 1, 2},
                      TabWidthCase{"CommandLineHugeBecomes128", 0, 2000000000, 128},
                      TabWidthCase{"CommandLineOverStoredAndPulledIn", 4, 300, 128}),
    [](const auto& info) { return std::string(info.param.name); });

struct MaxLengthCase {
    const char* name;
    int stored;
    int used;
};

class StoredMaxLength : public SettingsIo, public ::testing::WithParamInterface<MaxLengthCase> {};

TEST_P(StoredMaxLength, IsUsedOnlyInsideItsRange) {
    // MaxLength is the one value in the file, so it has to be read even though group 1 ends at its
    // first value. GetParam() is static, which is why the lambda needs no capture.
    storeSettings(file(), [](SettingsStore& s) { s.writeInteger("MaxLength", GetParam().stored); });
    EXPECT_EQ(read().window.maxLength, GetParam().used);
}

// Both limits, 64000 and 5000000, belong to the range. A value outside falls back to the default
// 256000 and is not moved to the nearest limit as the tab width is: 63999 becomes 256000, not
// 64000.
INSTANTIATE_TEST_SUITE_P(Cases, StoredMaxLength,
                         ::testing::Values(MaxLengthCase{"Lowest", 64000, 64000},
                                           MaxLengthCase{"BelowRange", 63999, 256000},
                                           MaxLengthCase{"FormerCeiling", 2000001, 2000001},
                                           MaxLengthCase{"Highest", 5000000, 5000000},
                                           MaxLengthCase{"AboveRange", 5000001, 256000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holds the state of a run about to end. Tests change single members and call write(), more than
// once where a second exit on the same file matters.
class Writing : public SettingsIo {
  protected:
    Options options;
    FileDialogState dialogs;
    WindowState window;
    // Counts calls of the callback, so a test can tell a question that was not asked from one
    // answered with No.
    int fontQuestions = 0;

    void SetUp() override {
        window.normalGeometry = QRect(30, 40, 500, 300);
        window.lWidth = 180;
        window.programDir = "/opt/quillet/";
        window.editorFontName = "DejaVu Sans";
        window.editorFontSize = 10;
        window.history = {"/a", "/b"};
        window.maxLength = 300000;
    }
    // Plays one exit. The existing file is opened first, so values that this exit does not write
    // remain from the one before.
    void write(bool answerYes = true) {
        SettingsStore store(systemFileSystem(), file());
        store.open();
        // The question is passed in as a callback, so writeSettings() decides whether to ask and
        // the test supplies the reply.
        writeSettings(store, options, dialogs, window, [&] {
            ++fontQuestions;
            return answerYes;
        });
        // The close must succeed before a test reads the file again.
        ASSERT_TRUE(store.close());
    }
    Read reread() { return read(); }
};

TEST_F(Writing, EveryExitStoresPlacementFontAndHistoryButOptionsOnlyWhenAsked) {
    // Differs from the default but must not reach the file, because SaveOnExit is not set here.
    options.tabspacewidth = 3;
    write();
    SettingsStore store(systemFileSystem(), file());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.readInteger("Left"), 30);
    EXPECT_EQ(store.readInteger("LWidth"), 180);
    EXPECT_TRUE(store.readBool("wsNormal"));
    EXPECT_EQ(store.readString("HomeDir"), "/opt/quillet/");
    EXPECT_EQ(store.readString("FontName"), "DejaVu Sans") << "no question on a first run";
    EXPECT_EQ(fontQuestions, 0);
    EXPECT_EQ(store.readString("PrevFile1"), "/a");
    // Two names were in the history, so the third reads as empty.
    EXPECT_EQ(store.readString("PrevFile3"), "");
    // A missing number throws while a missing string reads as empty, so the two absent options are
    // checked in different ways.
    EXPECT_THROW(store.readInteger("tabspacewidth"), StoreError);
    EXPECT_TRUE(store.readString("Version").isEmpty());
}

TEST_F(Writing, SaveOnExitStoresTheOptionSet) {
    options.SaveOnExit = true;
    options.CreateBackups = true;
    dialogs.openFilter = "C|*.c";
    write();
    const Read r = reread();
    EXPECT_TRUE(r.options.CreateBackups);
    EXPECT_EQ(r.dialogs.openFilter, "C|*.c");
    // The maximum length comes from the window state, not from the option set, and has to survive
    // the same round trip.
    EXPECT_EQ(r.window.maxLength, 300000);
}

TEST_F(Writing, MaximizedWindowKeepsTheLastNormalPlacement) {
    options.SaveOnExit = true; // so that group 1 can be read back past the tool bar
    write();
    window.normal = false;
    // The size of the maximized window. It must not replace the rectangle stored by the first
    // write, although the changed normal flag is stored.
    window.normalGeometry = QRect(0, 0, 1024, 768);
    write();
    const Read r = reread();
    EXPECT_EQ(r.window.placement, QRect(30, 40, 500, 300));
    EXPECT_EQ(r.window.normal, false);
}

TEST_F(Writing, HistoryOffLeavesTheStoredNames) {
    write();
    // With the list switched off the history is skipped, neither written nor cleared, so "/a" from
    // the first exit remains and "/c" is not stored.
    options.ShowFileList = false;
    window.history = {"/c"};
    write();
    SettingsStore store(systemFileSystem(), file());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.readString("PrevFile1"), "/a");
}

TEST_F(Writing, FontChosenInARunWithStoredFontAsksFirst) {
    options.FontName = "Stored";
    // A question needs both a font that came from the store and a new choice in this run; the
    // first-run test has neither and is not asked.
    window.fontFromRegistry = true;
    window.chosenFontName = "Chosen";
    window.chosenFontSize = 14;
    write(false);
    EXPECT_EQ(fontQuestions, 1);
    {
        // The inner block ends this store before write() opens another one on the same file.
        SettingsStore store(systemFileSystem(), file());
        ASSERT_TRUE(store.open());
        // The size is missing altogether, so after a No the editor's current font is not written
        // in place of the chosen one either.
        EXPECT_THROW(store.readInteger("FontSize"), StoreError) << "No writes nothing";
    }
    write(true);
    SettingsStore store(systemFileSystem(), file());
    ASSERT_TRUE(store.open());
    // After a Yes the chosen font is stored, not the "DejaVu Sans" that SetUp() gives as the
    // editor's font.
    EXPECT_EQ(store.readString("FontName"), "Chosen");
    EXPECT_EQ(store.readInteger("FontSize"), 14);
}

} // namespace
