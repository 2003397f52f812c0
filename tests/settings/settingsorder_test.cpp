// The order in which the settings are read and written, as a user can see it: where a spoilt
// value ends its group, and the file a full write leaves.
#include "platform/filehelpers.h"

#include "platform/filesystem.h"
#include "settings/commandline.h"
#include "settings/options.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "support/storedsettings.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every read here uses this fixed size, so results do not depend on the machine's own screen. The
// stored test window ends at x = 10 + 600 = 610 and y = 20 + 400 = 420, well inside 1024 by 768.
const WindowMetrics kScreen{QSize(1024, 768), 32, 20};

// What one read gave. Each member starts at its default, so a value that reading never took still
// shows its default afterwards.
struct Found {
    Options options;
    FileDialogState dialogs;
    StoredWindow window;
};

class SettingsOrder : public ::testing::Test {
  protected:
    // The test framework builds a new fixture for each test, so no test sees a file another one
    // left.
    QTemporaryDir dir;
    // Storing, reading back and comparing bytes all go through this path, so they meet in the same
    // file.
    QString file() const { return settingsFileIn(dir.path()); }

    // Opens a new store on the file, so the result comes from what was stored on disk and not from
    // the store that wrote it.
    Found read() {
        Found r;
        SettingsStore store(systemFileSystem(), file());
        store.open();
        // Options and dialogs are filled in place through their references, while the window comes
        // back as the result. This has to run between open and close.
        r.window = readSettings(store, r.options, r.dialogs, {}, kScreen);
        store.close();
        return r;
    }
};

// Group 1 as an earlier run left it, every value other than its default.
void storeGroupOne(SettingsStore& s) {
    // The contrast with the defaults is what the checks rest on: ShowToolBar is on by default, so
    // finding it off proves that the stored value was read.
    s.writeBool("ShowToolBar", false);
    s.writeBool("ShowStatusBar", false);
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
    // The filters below are taken only if Version lets them in, so the current version text is
    // stored here.
    s.writeString("Version", kVersionText);
    s.writeString("OpenFileFilter", "C|*.c");
    s.writeString("SaveFileFilter", "H|*.h");
    s.writeString("SaveFileDefExt", "c");
    s.writeBool("wsNormal", false);
    s.writeInteger("PrintControlCopy", 0);
    s.writeBool("ShowFileTabs", false);
}

// Whether reading took a stored value. The placement is taken whole once LWidth is read, and
// Version shows only through the filters it lets in.
struct Taken {
    // Must be spelt as in kGroupOneReadOrder, since the test looks up its position there.
    const char* name;
    // True if the result holds the stored value. An option that is on by default is therefore
    // tested for being off, and the reverse.
    std::function<bool(const Found&)> taken;
};

// Covers 18 of the 23 names in the group. Left, Top, Height, Width and Version have no entry
// because none of them shows by itself. Spoiling Left (index 2) is seen in LWidth (index 6), whose
// placement then stays empty. The list is built on the first call and shared by later ones.
const std::vector<Taken>& groupOneTaken() {
    static const std::vector<Taken> list = {
        {"ShowToolBar", [](const Found& r) { return !r.options.ShowToolBar; }},
        {"ShowStatusBar", [](const Found& r) { return !r.options.ShowStatusBar; }},
        {"LWidth", [](const Found& r) { return r.window.placement.has_value(); }},
        {"AutoIndentOn", [](const Found& r) { return r.options.AutoIndentOn; }},
        {"SpacesForTabs", [](const Found& r) { return !r.options.SpacesForTabs; }},
        {"FollowOpenPath", [](const Found& r) { return !r.options.FollowOpenPath; }},
        {"FollowSaveAsPath", [](const Found& r) { return !r.options.FollowSaveAsPath; }},
        {"FindtoTop", [](const Found& r) { return !r.options.FindtoTop; }},
        {"ShowTHints", [](const Found& r) { return !r.options.ShowTHints; }},
        {"ShowFileList", [](const Found& r) { return !r.options.ShowFileList; }},
        {"tabspacewidth", [](const Found& r) { return r.options.tabspacewidth == 4; }},
        {"CreateBackups", [](const Found& r) { return r.options.CreateBackups; }},
        {"OpenFileFilter", [](const Found& r) { return r.dialogs.openFilter == "C|*.c"; }},
        {"SaveFileFilter", [](const Found& r) { return r.dialogs.saveFilter == "H|*.h"; }},
        {"SaveFileDefExt", [](const Found& r) { return r.dialogs.saveDefExt == "c"; }},
        {"wsNormal", [](const Found& r) { return r.window.normal.has_value(); }},
        {"PrintControlCopy", [](const Found& r) { return r.options.PrintControlCopy == 0; }},
        {"ShowFileTabs", [](const Found& r) { return !r.options.ShowFileTabs; }},
    };
    return list;
}

struct Spoilt {
    // Must be one of the names in kGroupOneReadOrder, or the test stops at its position check.
    const char* name;
    bool isString; // spoilt with a number, else with a string
};

// The positions in this list are what the test expects, so it has to change together with the
// reading order. It is not the writing order: a full write begins with the placement and stores
// ShowToolBar only after Version.
const QStringList kGroupOneReadOrder = {"ShowToolBar",
                                        "ShowStatusBar",
                                        "Left",
                                        "Top",
                                        "Height",
                                        "Width",
                                        "LWidth",
                                        "AutoIndentOn",
                                        "SpacesForTabs",
                                        "FollowOpenPath",
                                        "FollowSaveAsPath",
                                        "FindtoTop",
                                        "ShowTHints",
                                        "ShowFileList",
                                        "tabspacewidth",
                                        "CreateBackups",
                                        "Version",
                                        "OpenFileFilter",
                                        "SaveFileFilter",
                                        "SaveFileDefExt",
                                        "wsNormal",
                                        "PrintControlCopy",
                                        "ShowFileTabs"};

class GroupOneOrder : public SettingsOrder, public ::testing::WithParamInterface<Spoilt> {};

// A value must be taken exactly when it stands before the spoilt one. With tabspacewidth spoilt
// (index 14), ShowFileList (13) is still taken, while tabspacewidth itself and CreateBackups (15)
// keep their defaults.
TEST_P(GroupOneOrder, ValueOfAnotherTypeEndsTheGroupThere) {
    const Spoilt& spoilt = GetParam();
    storeSettings(file(), [&](SettingsStore& s) {
        storeGroupOne(s);
        // Writing again under the same name replaces the good value with one of the other type.
        // The rest of the group stays as stored, so only this value can end the reading.
        if (spoilt.isString)
            s.writeInteger(spoilt.name, 1);
        else
            s.writeString(spoilt.name, "x");
    });
    const Found r = read();
    const qsizetype end = kGroupOneReadOrder.indexOf(spoilt.name);
    // indexOf gives -1 for an unknown name. Every value would then be expected as not taken, and a
    // misspelt case would fail in a confusing way.
    ASSERT_GE(end, 0);
    // Both directions are checked: values before the end must have arrived, and those from the end
    // onwards must not. The comparison is strict because the spoilt value itself is not taken
    // either.
    for (const Taken& value : groupOneTaken())
        EXPECT_EQ(value.taken(r), kGroupOneReadOrder.indexOf(value.name) < end) << value.name;
}

// One case for each of the 23 names in the reading order. The name also becomes the test's name,
// which works because these names consist of letters only and do not repeat.
INSTANTIATE_TEST_SUITE_P(
    Values, GroupOneOrder,
    ::testing::Values(Spoilt{"ShowToolBar", false}, Spoilt{"ShowStatusBar", false},
                      Spoilt{"Left", false}, Spoilt{"Top", false}, Spoilt{"Height", false},
                      Spoilt{"Width", false}, Spoilt{"LWidth", false},
                      Spoilt{"AutoIndentOn", false}, Spoilt{"SpacesForTabs", false},
                      Spoilt{"FollowOpenPath", false}, Spoilt{"FollowSaveAsPath", false},
                      Spoilt{"FindtoTop", false}, Spoilt{"ShowTHints", false},
                      Spoilt{"ShowFileList", false}, Spoilt{"tabspacewidth", false},
                      Spoilt{"CreateBackups", false}, Spoilt{"Version", true},
                      Spoilt{"OpenFileFilter", true}, Spoilt{"SaveFileFilter", true},
                      Spoilt{"SaveFileDefExt", true}, Spoilt{"wsNormal", false},
                      Spoilt{"PrintControlCopy", false}, Spoilt{"ShowFileTabs", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a Version of the wrong type, this one is still a readable string. It keeps the filters
// and the extension at their defaults but does not end the group.
TEST_F(SettingsOrder, EmptyVersionLeavesTheFiltersAndReadsOn) {
    storeSettings(file(), [](SettingsStore& s) {
        storeGroupOne(s);
        s.writeString("Version", "");
    });
    const Found r = read();
    EXPECT_EQ(r.dialogs.openFilter, kDefaultOpenFilter);
    EXPECT_EQ(r.dialogs.saveFilter, kDefaultSaveFilter);
    EXPECT_EQ(r.dialogs.saveDefExt, "");
    // ShowFileTabs is the last value in the reading order, so finding it off shows that the whole
    // group was read.
    EXPECT_FALSE(r.options.ShowFileTabs) << "read after the filters";
}

// Reading starts at PrevFile8 and counts down. It takes 8, 7 and 6, meets the number in PrevFile5
// and stops, so PrevFile4 to PrevFile1 are not reached although they are good.
TEST_F(SettingsOrder, HistoryIsReadOldestFirstUpToASpoiltName) {
    storeSettings(file(), [](SettingsStore& s) {
        for (int k = 1; k <= 8; ++k)
            s.writeString(QStringLiteral("PrevFile%1").arg(k), QStringLiteral("/f%1").arg(k));
        // Replaces the string the loop stored under this name.
        s.writeInteger("PrevFile5", 5);
    });
    // The highest number comes first in the list that is read. Writing goes the other way: there
    // the first entry of the list goes to PrevFile1.
    EXPECT_EQ(read().window.history, (QStringList{"/f8", "/f7", "/f6"}));
}

// Only the name is spoilt, yet the size arrives. Were the name read first, the size would have
// stayed at its default of 8.
TEST_F(SettingsOrder, FontSizeIsReadBeforeFontName) {
    storeSettings(file(), [](SettingsStore& s) {
        s.writeInteger("FontSize", 12);
        s.writeInteger("FontName", 3);
    });
    const Found r = read();
    EXPECT_EQ(r.options.FontSize, 12);
    EXPECT_EQ(r.options.FontName, "MS Sans Serif");
    // The flag needs both values, so a size without a name does not set it.
    EXPECT_FALSE(r.window.fontFromRegistry);
}

// The size holds digits but is stored as a string, and it is not converted. It fails first, so the
// good name behind it is not read either.
TEST_F(SettingsOrder, SpoiltFontSizeKeepsBothFontValues) {
    storeSettings(file(), [](SettingsStore& s) {
        s.writeString("FontSize", "12");
        s.writeString("FontName", "Stored");
    });
    const Found r = read();
    EXPECT_EQ(r.options.FontSize, 8);
    EXPECT_EQ(r.options.FontName, "MS Sans Serif");
    EXPECT_FALSE(r.window.fontFromRegistry);
}

TEST_F(SettingsOrder, BothFontValuesReadMarkTheFontAsStored) {
    storeSettings(file(), [](SettingsStore& s) {
        s.writeInteger("FontSize", 12);
        s.writeString("FontName", "Stored");
    });
    const Found r = read();
    EXPECT_EQ(r.options.FontName, "Stored");
    EXPECT_EQ(r.options.FontSize, 12);
    EXPECT_TRUE(r.window.fontFromRegistry);
}

// Each View choice reads on its own: an unreadable one is off and takes no other with it.
TEST_F(SettingsOrder, ViewChoicesReadOneByOne) {
    storeSettings(file(), [](SettingsStore& s) {
        // The View choices are stored as numbers, and 1 reads as on.
        s.writeInteger("ViewLineNumbers", 1);
        // A string cannot be read as a choice. In the first group a value like this would end the
        // reading, but here ViewWhitespace after it must still be found.
        s.writeString("ViewCurrentLine", "yes");
        s.writeInteger("ViewWhitespace", 1);
    });
    const Found r = read();
    EXPECT_TRUE(r.options.ViewLineNumbers);
    EXPECT_FALSE(r.options.ViewCurrentLine) << "unreadable: off";
    EXPECT_FALSE(r.options.ViewSyntaxColours) << "missing: off";
    EXPECT_TRUE(r.options.ViewWhitespace) << "read past the unreadable one";
}

// A full exit with the option set: every value in its writing order, on a first run's file.
TEST_F(SettingsOrder, FullWriteLeavesEveryValueInItsOrder) {
    Options o;
    // This is what brings in the lines from Version to ShowFileTabs. The maximized exit below
    // leaves it unset, and its file has none of them.
    o.SaveOnExit = true;
    o.AutoIndentOn = true;
    o.ShowStatusBar = false;
    o.tabspacewidth = 4;
    o.PrintControlCopy = 0;
    o.ViewLineNumbers = true;
    o.ViewWhitespace = true;
    FileDialogState dialogs;
    dialogs.saveDefExt = "txt";
    WindowState w;
    // Appears as Left 1e, Top 28, Height 12c and Width 1f4 in hexadecimal. Height is written
    // before Width, although QRect takes the width first.
    w.normalGeometry = QRect(30, 40, 500, 300);
    w.lWidth = 180;
    w.programDir = "/opt/quillet/";
    // The stored font is the one the editor uses, not the FontName in the options, which is left
    // at its default here.
    w.editorFontName = "DejaVu Sans";
    w.editorFontSize = 10;
    // Fills PrevFile1 and PrevFile2. The other six names are still written, as empty strings.
    w.history = {"/a", "/b"};
    // 300000 is 493e0 in hexadecimal, the MaxLength line below.
    w.maxLength = 300000;
    {
        SettingsStore store(systemFileSystem(), file());
        store.open();
        writeSettings(store, o, dialogs, w, [] { return true; });
        // The file is written on close, so a failure has to stop the test before the bytes are
        // compared.
        ASSERT_TRUE(store.close());
    }
    // Compared byte for byte, so the order of the lines, the eight lower-case hex digits and the
    // plain line feeds all count. Options not set above appear with their defaults, such as
    // SpacesForTabs as 1.
    EXPECT_EQ(readBytes(file()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n"
              "\"Left\"=dword:0000001e\n"
              "\"Top\"=dword:00000028\n"
              "\"Height\"=dword:0000012c\n"
              "\"Width\"=dword:000001f4\n"
              "\"LWidth\"=dword:000000b4\n"
              "\"wsNormal\"=dword:00000001\n"
              "\"HomeDir\"=\"/opt/quillet/\"\n"
              "\"FontSize\"=dword:0000000a\n"
              "\"FontName\"=\"DejaVu Sans\"\n"
              "\"ViewLineNumbers\"=dword:00000001\n"
              "\"ViewCurrentLine\"=dword:00000000\n"
              "\"ViewSyntaxColours\"=dword:00000000\n"
              "\"ViewMatchingBrackets\"=dword:00000000\n"
              "\"ViewWhitespace\"=dword:00000001\n"
              "\"ViewDesktopColours\"=dword:00000000\n"
              "\"Version\"=\"(Quillet) Version 1.2\"\n"
              "\"AutoIndentOn\"=dword:00000001\n"
              "\"SpacesForTabs\"=dword:00000001\n"
              "\"ShowToolBar\"=dword:00000001\n"
              "\"ShowStatusBar\"=dword:00000000\n"
              "\"FollowOpenPath\"=dword:00000001\n"
              "\"FollowSaveAsPath\"=dword:00000001\n"
              "\"FindtoTop\"=dword:00000001\n"
              "\"ShowTHints\"=dword:00000001\n"
              "\"ShowFileList\"=dword:00000001\n"
              "\"tabspacewidth\"=dword:00000004\n"
              "\"CreateBackups\"=dword:00000000\n"
              "\"OpenFileFilter\"=\"All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT|Rich Text "
              "Files (*.RTF)|*.RTF\"\n"
              "\"SaveFileFilter\"=\"Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF|All "
              "Files (*.*)|*.*\"\n"
              "\"SaveFileDefExt\"=\"txt\"\n"
              "\"MaxLength\"=dword:000493e0\n"
              "\"PrintControlCopy\"=dword:00000000\n"
              "\"ShowFileTabs\"=dword:00000001\n"
              "\"PrevFile1\"=\"/a\"\n"
              "\"PrevFile2\"=\"/b\"\n"
              "\"PrevFile3\"=\"\"\n"
              "\"PrevFile4\"=\"\"\n"
              "\"PrevFile5\"=\"\"\n"
              "\"PrevFile6\"=\"\"\n"
              "\"PrevFile7\"=\"\"\n"
              "\"PrevFile8\"=\"\"\n");
}

// The font question comes in its place in the first group: a key that cannot be written ends
// the group at its first value, before anything is asked.
TEST_F(SettingsOrder, UnwritableKeyAsksNothing) {
    // With a plain file in its place the folder cannot be made, so the key cannot be opened for
    // writing.
    writeBytes(dir.filePath("Vantorix"), "a plain file where the folder belongs");
    Options o;
    o.FontName = "Stored";
    o.SaveOnExit = true;
    WindowState w;
    // A stored font and a different chosen one give the question a reason to come up. Without
    // them, a count of zero would prove little.
    w.fontFromRegistry = true;
    w.chosenFontName = "Chosen";
    w.chosenFontSize = 14;
    int questions = 0;
    SettingsStore store(systemFileSystem(), file());
    store.open();
    // The callback counts its calls and would agree, so a question asked too early shows in the
    // count.
    writeSettings(store, o, FileDialogState{}, w, [&] {
        ++questions;
        return true;
    });
    store.close();
    EXPECT_EQ(questions, 0);
}

// A window that is not in its normal state has no placement worth keeping: wsNormal is written as
// 0, and Left, Top, Height, Width and LWidth are left out.
TEST_F(SettingsOrder, MaximizedExitWithAChosenFontStoresNoPlacement) {
    Options o;
    o.FontName = "Stored";
    WindowState w;
    w.normal = false;
    w.programDir = "/p/";
    w.fontFromRegistry = true;
    w.chosenFontName = "Chosen";
    w.chosenFontSize = 14;
    {
        SettingsStore store(systemFileSystem(), file());
        store.open();
        // The answer yes makes the chosen font replace the stored one: size 14 appears as 0e, and
        // the name is Chosen.
        writeSettings(store, o, FileDialogState{}, w, [] { return true; });
        ASSERT_TRUE(store.close());
    }
    // The View choices and the eight history names are written even without SaveOnExit. An empty
    // history gives eight empty strings.
    EXPECT_EQ(readBytes(file()), "Windows Registry Editor Version 5.00\n"
                                 "\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n"
                                 "\"wsNormal\"=dword:00000000\n"
                                 "\"HomeDir\"=\"/p/\"\n"
                                 "\"FontSize\"=dword:0000000e\n"
                                 "\"FontName\"=\"Chosen\"\n"
                                 "\"ViewLineNumbers\"=dword:00000000\n"
                                 "\"ViewCurrentLine\"=dword:00000000\n"
                                 "\"ViewSyntaxColours\"=dword:00000000\n"
                                 "\"ViewMatchingBrackets\"=dword:00000000\n"
                                 "\"ViewWhitespace\"=dword:00000000\n"
                                 "\"ViewDesktopColours\"=dword:00000000\n"
                                 "\"PrevFile1\"=\"\"\n"
                                 "\"PrevFile2\"=\"\"\n"
                                 "\"PrevFile3\"=\"\"\n"
                                 "\"PrevFile4\"=\"\"\n"
                                 "\"PrevFile5\"=\"\"\n"
                                 "\"PrevFile6\"=\"\"\n"
                                 "\"PrevFile7\"=\"\"\n"
                                 "\"PrevFile8\"=\"\"\n");
}

} // namespace
