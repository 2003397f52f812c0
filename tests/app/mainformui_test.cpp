// The main window's widget shell as a user meets it before any command has run: captions,
// access keys and keys of every item, the state of every control, hints, accessibility and
// the layout of the tool bar, the split window and the status bar.
#include "app/mainformui.h"

#include "editor/editor.h"
#include "settings/optionsmenu.h"
#include "ui/padtabbar.h"

#include <QAbstractScrollArea>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Delivers a key press through the application's shortcut map, as a real key press does.
// Exported by Qt GUI for its own test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

// Readable failures: table rows by their names.

namespace {

using PickAction = std::function<QAction*(const MainFormUi&)>;
using PickWidget = std::function<QWidget*(const MainFormUi&)>;

// Fills the first two fields of a row at once: the member's spelling as a string, and a lambda
// that reads that member. The captureless lambda converts to whichever std::function the row
// declares, so the macro serves actions, widgets and menus alike. Renaming a member therefore
// renames the expected object name in the caption rows too.
#define ITEM(member) #member, [](const MainFormUi& u) { return u.member; }
// An array element has no identifier to turn into a string, so the name is passed already quoted,
// unlike in ITEM and OPTION. Names count from one and indexes from zero: "MenuFile1" goes with
// index 0 and "PFile10menu" with index 9.
#define ELEMENT(name, array, index) name, [](const MainFormUi& u) { return u.array[index]; }
// An Options item, found by the setting it shows.
#define OPTION(name, field) #name, [](const MainFormUi& u) { return u.optionItem(field); }

// Googletest makes a new fixture object for each test, so a test may trigger, show, rename or
// resize things without putting them back.
class MainWindowShell : public testing::Test {
  protected:
    // The shell is built on a window that is not shown yet. Tests that read captions or flags can
    // stop here; those that read visibility, focus or geometry have to call showActive() first.
    MainWindowShell() { ui.build(&window); }

    // Shows and activates the window, then runs the pending events. Child widgets report
    // themselves invisible until their window is shown, and layout sizes and focus settle while
    // the events are processed, so measuring before this call would give meaningless numbers.
    void showActive() {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so ui goes first, while the window it was built on
    // still exists.
    QMainWindow window;
    MainFormUi ui;
};

// Joins the fixture with a table row as test parameter. WithParamInterface is used because
// MainWindowShell already derives from testing::Test; TestWithParam would bring in a second Test
// base. Each alias made from this template uses its own row type and is thus a distinct fixture
// class, as googletest requires of each suite.
template <typename Row>
class MainWindowTable : public MainWindowShell, public testing::WithParamInterface<Row> {};

// Turns a row's name into the suffix of its test, so the New1 caption row runs as
// EveryItem/ShellCaptions.ItemShowsItsCaptionAndKey/New1. Googletest accepts only letters, digits
// and underscores here and rejects duplicates within one instantiation, so a new row needs a
// unique name of that form. It works for names held as const char* and as std::string.
template <typename Row> std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------

struct CaptionRow {
    // Serves twice: as the test's name and as the object name the item must carry.
    const char* name;
    PickAction pick;
    // Compared with the raw text, including the ampersand that marks the access key.
    const char* caption;
    // In Qt's portable notation; an empty string means the item has no shortcut.
    const char* key;
};

// Googletest finds this overload through the row's type. Without it, a failure would print the
// struct as raw bytes.
void PrintTo(const CaptionRow& row, std::ostream* out) {
    *out << row.name;
}

// Captions and keys are written out here as literals, not read from the program's own tables, so a
// change there shows up as a failure. Exit1 has an empty key although its caption mentions one:
// the part after the tab is text drawn in the menu's key column, not a shortcut of the action.
// FlipFiles2 and FlipLocations2 show no key, while FlipFiles1 and FlipLocations1 have F12 and F6.
const CaptionRow captionRows[] = {
    {ITEM(New1), "&New", "Ctrl+N"},
    {ITEM(Open1), "&Open...", "Ctrl+O"},
    {ITEM(Save1), "&Save", "Ctrl+S"},
    {ITEM(SaveAs1), "Save &As...", ""},
    {ITEM(SaveAll1), "Sa&ve All", ""},
    {ITEM(Close1), "&Close", ""},
    {ITEM(CloseAll1), "C&lose All", ""},
    {ITEM(FlipFiles1), "Switch &File Sides", "F12"},
    {ELEMENT("MenuFile1", MenuFile, 0), "&1", ""},
    {ELEMENT("MenuFile2", MenuFile, 1), "&2", ""},
    {ELEMENT("MenuFile3", MenuFile, 2), "&3", ""},
    {ELEMENT("MenuFile4", MenuFile, 3), "&4", ""},
    {ELEMENT("MenuFile5", MenuFile, 4), "&5", ""},
    {ELEMENT("MenuFile6", MenuFile, 5), "&6", ""},
    {ELEMENT("MenuFile7", MenuFile, 6), "&7", ""},
    {ELEMENT("MenuFile8", MenuFile, 7), "&8", ""},
    {ITEM(PrintSetup1), "Print Set&up...", ""},
    {ITEM(Print1), "&Print...", "Ctrl+P"},
    {ITEM(Exit1), "E&xit\tAlt+F4", ""},

    {ITEM(Undo1), "&Undo", "Ctrl+Z"},
    {ITEM(Cut1), "Cu&t", "Ctrl+X"},
    {ITEM(Copy1), "&Copy", "Ctrl+C"},
    {ITEM(Paste1), "&Paste", "Ctrl+V"},
    {ITEM(SelectAll1), "Se&lect All", "Ctrl+A"},
    {ITEM(Find1), "&Find...", "Ctrl+F"},
    {ITEM(FindNext1), "Find &Again", "F3"},
    {ITEM(Replace1), "&Replace...", "Ctrl+R"},
    {ITEM(SelectedPrev1), "Selected Pre&vious", "F2"},
    {ITEM(SelectedNext1), "Selected &Next", "F4"},
    {ITEM(Matching1), "Go To &Matching ( ){ }[ ]", "F7"},
    {ITEM(GoToLine1), "&Go To Line...", "Ctrl+G"},
    {ITEM(Endoffile), "G&o To Last Line", "F9"},
    {ITEM(FlipLocations1), "S&witch Side Locations", "F6"},
    {ITEM(Macro1), "Template&s...", "F5"},
    {ITEM(MacroRecord1), "Template Recor&der...", "Ctrl+T"},

    {ITEM(LeftJustify1), "&Left Justify", ""},
    {ITEM(Center1), "&Center", ""},
    {ITEM(RightJustify1), "&Right Justify", ""},
    {ITEM(Bullets1), "&Bullets", ""},
    {ITEM(Margins1), "&Margins...", ""},
    {ITEM(Font1), "Display &Font...", ""},
    {ITEM(Wordwrap1), "&WordWrap", ""},
    {ITEM(Split1), "&Split Window", "F11"},
    {ITEM(FlipSizes1), "Switch Side Si&zes", "F8"},

    {OPTION(AutoIndent1, &Options::AutoIndentOn), "A&utoindent", ""},
    {OPTION(CreateBackups1, &Options::CreateBackups), "Create &Backup Files", ""},
    {OPTION(FollowOpen1, &Options::FollowOpenPath), "Follow &Open File Path", ""},
    {OPTION(FollowSaveAs1, &Options::FollowSaveAsPath), "Follow Save &As File Path", ""},
    {OPTION(InsertSpaces1, &Options::SpacesForTabs), "&Insert Spaces for Tabs", ""},
    {OPTION(SetSpaces1, &Options::tabspacewidth), "   Tab &Width...", ""},
    {OPTION(MaxSize1, &Options::MaxLength), "Maximum File Si&ze...", ""},
    {OPTION(PrinterControlCopies1, &Options::PrintControlCopy), "Printer &Controls Copies", ""},
    {OPTION(OpenFileEdit, &FileDialogState::openFilter), "O&pen File Dialog Filters...", ""},
    {OPTION(SaveFilterEdit, &FileDialogState::saveFilter), "Sa&ve As File Dialog Filters...", ""},
    {OPTION(FindsToTop, &Options::FindtoTop), "Scroll Search &Results to line 4", ""},
    {OPTION(ShowFilelist1, &Options::ShowFileList), "Show &Edited File History List", ""},
    {OPTION(ShowFileTabs1, &Options::ShowFileTabs), "Show &Filename Tabs", ""},
    {OPTION(ShowToolBar1, &Options::ShowToolBar), "Show &Tool Bar", ""},
    {OPTION(ShowHints1, &Options::ShowTHints), "Show Tool Bar &Hints", ""},
    {OPTION(ShowStatus1, &Options::ShowStatusBar), "Show &Status Bar", ""},
    {OPTION(SaveOnExit1, &Options::SaveOnExit), "Save Settings on E&xit", ""},

    {ELEMENT("PFile1menu", PFilemenu, 0), "P&1", ""},
    {ELEMENT("PFile2menu", PFilemenu, 1), "P&2", ""},
    {ELEMENT("PFile3menu", PFilemenu, 2), "P&3", ""},
    {ELEMENT("PFile4menu", PFilemenu, 3), "P&4", ""},
    {ELEMENT("PFile5menu", PFilemenu, 4), "P&5", ""},
    {ELEMENT("PFile6menu", PFilemenu, 5), "P&6", ""},
    {ELEMENT("PFile7menu", PFilemenu, 6), "P&7", ""},
    {ELEMENT("PFile8menu", PFilemenu, 7), "P&8", ""},
    {ELEMENT("PFile9menu", PFilemenu, 8), "P&9", ""},
    {ELEMENT("PFile10menu", PFilemenu, 9), "P1&0", ""},

    {ITEM(QuilletNotes1), "&Quillet Notes", "F1"},
    {ITEM(About1), "&About Quillet", ""},

    {ITEM(Undo2), "&Undo", "Ctrl+Z"},
    {ITEM(Cut2), "Cu&t", "Ctrl+X"},
    {ITEM(Copy2), "&Copy", "Ctrl+C"},
    {ITEM(Paste2), "&Paste", "Ctrl+V"},
    {ITEM(Previous2), "Selected P&revious", "F2"},
    {ITEM(FindNext2), "Find &Again", "F3"},
    {ITEM(Next2), "Selected &Next", "F4"},
    {ITEM(Split2), "&Split Window", "F11"},
    {ITEM(FlipFiles2), "Switch &File Sides", ""},
    {ITEM(FlipLocations2), "Switch Side &Locations", ""},
    {ELEMENT("param1menu", parammenu, 0), "P&1", ""},
    {ELEMENT("param2menu", parammenu, 1), "P&2", ""},
    {ELEMENT("param3menu", parammenu, 2), "P&3", ""},
    {ELEMENT("param4menu", parammenu, 3), "P&4", ""},
    {ELEMENT("param5menu", parammenu, 4), "P&5", ""},
    {ELEMENT("param6menu", parammenu, 5), "P&6", ""},
    {ELEMENT("param7menu", parammenu, 6), "P&7", ""},
    {ELEMENT("param8menu", parammenu, 7), "P&8", ""},
    {ELEMENT("param9menu", parammenu, 8), "P&9", ""},
    {ELEMENT("param10menu", parammenu, 9), "P1&0", ""},

    // A tool-bar button's caption is its tool-tip text.
    {ITEM(NewFileButton1), "New File", ""},
    {ITEM(openbutton), "Open", ""},
    {ITEM(SaveButton), "Save File", ""},
    {ITEM(CloseButton), "Close File", ""},
    {ITEM(PrintButton), "Print", ""},
    {ITEM(CutButton), "Cut", ""},
    {ITEM(CopyButton), "Copy", ""},
    {ITEM(PasteButton), "Paste", ""},
    {ITEM(PreviousButton), "Selected Previous", ""},
    {ITEM(NextButton), "Selected Next", ""},
    {ITEM(IndentButton), "Auto Indent", ""},
    {ITEM(wordwbutton), "Word Wrap", ""},
    {ITEM(SplitButton), "Split Window", ""},
    {ITEM(BoldButton), "Bold", ""},
    {ITEM(ItalicButton), "Italic", ""},
    {ITEM(UnderlineButton), "Underline", ""},
    {ITEM(LeftJButton), "Align Left", ""},
    {ITEM(CenterJButton), "Center", ""},
    {ITEM(RightJButton), "Align Right", ""},
    {ITEM(BulletButton), "Bullets", ""},
};

using ShellCaptions = MainWindowTable<CaptionRow>;

// The pick function reaches the item through its member and the object name is then compared with
// the row's name, so a member wired to another item's action fails even if both captions happen to
// agree, as with Undo1 and Undo2.
TEST_P(ShellCaptions, ItemShowsItsCaptionAndKey) {
    const CaptionRow& row = GetParam();
    QAction* action = row.pick(ui);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName(), QLatin1String(row.name));
    EXPECT_EQ(action->text(), QString::fromLatin1(row.caption));
    // PortableText keeps the expected strings the same on each platform and in each language; the
    // native form would differ, for example on macOS.
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QLatin1String(row.key));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ShellCaptions, testing::ValuesIn(captionRows),
                         rowName<CaptionRow>);

// Keeps the caption table complete. The two sets must be equal, so an item added to the shell
// without a row fails, and so does a row whose item is gone from allActions().
TEST_F(MainWindowShell, EveryItemHasACaptionRow) {
    QSet<QString> rows;
    for (const CaptionRow& row : captionRows)
        rows.insert(QLatin1String(row.name));
    QSet<QString> items;
    for (QAction* action : ui.allActions()) {
        // Separators have no caption to check and so need no row.
        if (!action->isSeparator())
            items.insert(action->objectName());
    }
    EXPECT_EQ(items, rows);
}

// Other tests here loop over allActions() to make claims about the whole shell, which would be
// hollow if the list missed an item. This one walks the menus and the tool bar independently and
// checks that what it finds is contained in the list. The reverse is not checked.
TEST_F(MainWindowShell, AllActionsHoldsWhateverAMenuOrTheToolBarShows) {
    const QList<QAction*> all = ui.allActions();
    QList<QAction*> shown;
    // Descends into submenus by calling itself, which needs a named std::function: an auto lambda
    // cannot refer to itself in its own initialiser. An action that opens a submenu is replaced by
    // that submenu's contents and is not collected itself.
    std::function<void(QWidget*)> collect = [&](QWidget* holder) {
        for (QAction* action : holder->actions()) {
            if (QMenu* menu = action->menu())
                collect(menu);
            else
                shown.append(action);
        }
    };
    collect(window.menuBar());
    // The pop-up hangs on no menu, so the walk from the menu bar does not reach it.
    collect(ui.PopupMenu1);
    for (QAction* action : ui.Panel1->actions()) {
        if (!action->isSeparator())
            shown.append(action);
    }
    for (QAction* action : shown)
        EXPECT_TRUE(all.contains(action)) << action->objectName().toStdString();
}

// The Options menu holds the settings table's items in their places and nothing else, each item
// the one of its entry.
TEST_F(MainWindowShell, OptionsMenuIsTheSettingsTablesItems) {
    // Collects the names in menu order and leaves separators out, since the table side of the
    // comparison holds settings only.
    QStringList items;
    for (QAction* action : ui.Options1->actions()) {
        if (!action->isSeparator())
            items << action->objectName();
    }
    QStringList entries;
    for (const SettingEntry* entry : optionsMenuItems()) {
        entries << QString::fromLatin1(entry->item.name);
        // Checks the lookup by field that the OPTION macro relies on: the action returned for an
        // entry's field must bear that same entry's name.
        EXPECT_EQ(ui.optionItem(entry->field)->objectName(), entries.back());
    }
    // List equality covers order and number as well as names, so a swapped, doubled or extra item
    // fails.
    EXPECT_EQ(items, entries);
}

// ---------------------------------------------------------------------------------------------

struct MenuRow {
    const char* name;
    // Returns a QMenu, which is not a QAction, so the rows need their own function type; the ITEM
    // lambda converts to it just as well.
    std::function<QMenu*(const MainFormUi&)> pick;
    const char* caption;
};

// Prints a menu row by its name, for the same reason as the overload for caption rows.
void PrintTo(const MenuRow& row, std::ostream* out) {
    *out << row.name;
}

// Holds the titles of the main menu with their access keys. The order of the rows is not tested;
// the test looks for each menu on its own.
const MenuRow menuRows[] = {
    {ITEM(File1), "&File"},       {ITEM(Edit1), "&Edit"}, {ITEM(Format1), "Fo&rmat"},
    {ITEM(Options1), "&Options"}, {ITEM(Pads1), "&Pads"}, {ITEM(Help1), "&Help"},
};

using ShellMenus = MainWindowTable<MenuRow>;

TEST_P(ShellMenus, MenuBarShowsTheMenuUnderItsCaption) {
    const MenuRow& row = GetParam();
    QMenu* menu = row.pick(ui);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QLatin1String(row.caption));
    // A QMenu appears in a menu bar through its menuAction(), so finding that action proves the
    // menu is attached there and does not merely exist.
    EXPECT_TRUE(window.menuBar()->actions().contains(menu->menuAction()));
}

INSTANTIATE_TEST_SUITE_P(MainMenu, ShellMenus, testing::ValuesIn(menuRows), rowName<MenuRow>);

// Writes each menu as one string of object names, so a failure shows the whole order side by side.
// Captions play no part here; the caption table covers them.
TEST_F(MainWindowShell, MenusListTheirItemsInOrder) {
    auto names = [](QMenu* menu) {
        QStringList list;
        // An action without an object name is written as "-". The pop-up has two of these, after
        // Paste2 and after Next2; the other menus list names throughout.
        for (QAction* action : menu->actions())
            list << (action->objectName().isEmpty() ? QStringLiteral("-") : action->objectName());
        return list.join(QLatin1Char(' '));
    };
    EXPECT_EQ(names(ui.File1),
              "New1 Open1 Save1 SaveAs1 SaveAll1 Close1 CloseAll1 FlipFiles1 N1 MenuFile1 "
              "MenuFile2 MenuFile3 MenuFile4 MenuFile5 MenuFile6 MenuFile7 MenuFile8 N2 "
              "PrintSetup1 Print1 N11 Exit1");
    EXPECT_EQ(names(ui.Edit1),
              "Undo1 N3 Cut1 Copy1 Paste1 SelectAll1 N4 Find1 FindNext1 Replace1 SelectedPrev1 "
              "SelectedNext1 N9 Matching1 GoToLine1 Endoffile FlipLocations1 N14 Macro1 "
              "MacroRecord1");
    EXPECT_EQ(names(ui.Format1), "LeftJustify1 Center1 RightJustify1 N5 Bullets1 N6 Margins1 "
                                 "N15 Font1 N7 Wordwrap1 Split1 FlipSizes1");
    EXPECT_EQ(names(ui.Options1),
              "AutoIndent1 CreateBackups1 FollowOpen1 FollowSaveAs1 InsertSpaces1 SetSpaces1 "
              "MaxSize1 PrinterControlCopies1 OpenFileEdit SaveFilterEdit FindsToTop "
              "ShowFilelist1 ShowFileTabs1 ShowToolBar1 ShowHints1 ShowStatus1 N13 SaveOnExit1");
    EXPECT_EQ(names(ui.Pads1), "PFile1menu PFile2menu PFile3menu PFile4menu PFile5menu "
                               "PFile6menu PFile7menu PFile8menu PFile9menu PFile10menu");
    EXPECT_EQ(names(ui.Help1), "QuilletNotes1 About1");
    EXPECT_EQ(names(ui.PopupMenu1),
              "Undo2 Cut2 Copy2 Paste2 - Previous2 FindNext2 Next2 - Split2 FlipFiles2 "
              "FlipLocations2 N12 param1menu param2menu param3menu param4menu param5menu "
              "param6menu param7menu param8menu param9menu param10menu");
    // The pop-up's own action sits in no menu, menu bar or tool bar, so the pop-up can appear only
    // when it is opened explicitly.
    EXPECT_TRUE(ui.PopupMenu1->menuAction()->associatedObjects().isEmpty());
}

// ---------------------------------------------------------------------------------------------

// What differs from visible, enabled and not checkable. A hidden action reports itself
// disabled, so "enabled" is read once the row's item is shown.
struct StateRow {
    // A std::string and not a const char*, because the names of the pad rows are put together at
    // run time and the row has to own the text.
    std::string name;
    PickAction pick;
    bool visible;
    bool enabled;
    bool checkable;
    // The starting check mark; for an item that is not checkable this is false.
    bool checked;
};

void PrintTo(const StateRow& row, std::ostream* out) {
    *out << row.name;
}

// Names for the four bool columns, so that a row reads as words: "hidden, enabled, toggle, down"
// means visible false, enabled true, checkable true, checked true. To the compiler they are plain
// bools, so it will not notice two values in the wrong order; keep the order of the fields in
// StateRow.
constexpr bool shown = true, hidden = false, enabled = true, disabled = false, toggle = true,
               plain = false, down = true, up = false;

// Builds the table in a function because the pad rows come from a loop. Both the instantiation and
// the test of the unlisted items call it, so they work from the same list. LeftJButton is the one
// row that starts down, while the menu's LeftJustify1 starts unchecked.
std::vector<StateRow> stateRows() {
    std::vector<StateRow> rows = {
        {ITEM(SaveButton), shown, disabled, plain, up},
        {ITEM(PrintButton), shown, disabled, plain, up},
        {ITEM(CutButton), shown, disabled, plain, up},
        {ITEM(CopyButton), shown, disabled, plain, up},
        {ITEM(PasteButton), shown, disabled, plain, up},
        {ITEM(PreviousButton), shown, disabled, plain, up},
        {ITEM(NextButton), shown, disabled, plain, up},
        {ITEM(IndentButton), shown, enabled, toggle, up},
        {ITEM(wordwbutton), shown, enabled, toggle, up},
        {ITEM(SplitButton), shown, enabled, toggle, up},
        {ITEM(BoldButton), hidden, enabled, toggle, up},
        {ITEM(ItalicButton), hidden, enabled, toggle, up},
        {ITEM(UnderlineButton), hidden, enabled, toggle, up},
        {ITEM(LeftJButton), hidden, enabled, toggle, down},
        {ITEM(CenterJButton), hidden, enabled, toggle, up},
        {ITEM(RightJButton), hidden, enabled, toggle, up},
        {ITEM(BulletButton), hidden, enabled, toggle, up},

        {ITEM(MacroRecord1), shown, enabled, toggle, up},
        {ITEM(LeftJustify1), shown, enabled, toggle, up},
        {ITEM(Center1), shown, enabled, toggle, up},
        {ITEM(RightJustify1), shown, enabled, toggle, up},
        {ITEM(Bullets1), shown, enabled, toggle, up},
        {ITEM(Wordwrap1), shown, enabled, toggle, up},
        {ITEM(Split1), shown, enabled, toggle, up},
        {ITEM(FlipSizes1), hidden, enabled, plain, up},
        {OPTION(AutoIndent1, &Options::AutoIndentOn), shown, enabled, toggle, up},
        {OPTION(CreateBackups1, &Options::CreateBackups), shown, enabled, toggle, up},
        {OPTION(FollowOpen1, &Options::FollowOpenPath), shown, enabled, toggle, up},
        {OPTION(FollowSaveAs1, &Options::FollowSaveAsPath), shown, enabled, toggle, up},
        {OPTION(InsertSpaces1, &Options::SpacesForTabs), shown, enabled, toggle, up},
        {OPTION(PrinterControlCopies1, &Options::PrintControlCopy), shown, enabled, toggle, up},
        {OPTION(FindsToTop, &Options::FindtoTop), shown, enabled, toggle, up},
        {OPTION(ShowFilelist1, &Options::ShowFileList), shown, enabled, toggle, up},
        {OPTION(ShowFileTabs1, &Options::ShowFileTabs), shown, enabled, toggle, up},
        {OPTION(ShowToolBar1, &Options::ShowToolBar), shown, enabled, toggle, up},
        {OPTION(ShowHints1, &Options::ShowTHints), shown, enabled, toggle, up},
        {OPTION(ShowStatus1, &Options::ShowStatusBar), shown, enabled, toggle, up},
        {OPTION(SaveOnExit1, &Options::SaveOnExit), shown, enabled, toggle, up},

        {ITEM(Cut2), shown, disabled, plain, up},
        {ITEM(Copy2), shown, disabled, plain, up},
        {ITEM(Paste2), shown, disabled, plain, up},
        {ITEM(Previous2), shown, disabled, plain, up},
        {ITEM(Next2), shown, disabled, plain, up},
        {ITEM(Split2), shown, enabled, toggle, up},
        {ITEM(N12), hidden, enabled, plain, up},
    };
    // The pad items of both menus carry a check mark for the shown pad; the pop-up's start
    // hidden.
    for (int k = 0; k < 10; ++k) {
        // Shifts from index to name: k = 0 gives "PFile1menu" and "param1menu", k = 9 gives
        // "PFile10menu" and "param10menu".
        const std::string n = std::to_string(k + 1);
        // k is captured by value, since the lambda runs long after the loop has ended.
        rows.push_back({"PFile" + n + "menu", [k](const MainFormUi& u) { return u.PFilemenu[k]; },
                        shown, enabled, toggle, up});
        rows.push_back({"param" + n + "menu", [k](const MainFormUi& u) { return u.parammenu[k]; },
                        hidden, enabled, toggle, up});
    }
    return rows;
}

using ShellStates = MainWindowTable<StateRow>;

// Reads the three flags that can be seen in the untouched shell first and changes the item only
// afterwards.
TEST_P(ShellStates, ItemStartsInItsState) {
    const StateRow& row = GetParam();
    QAction* action = row.pick(ui);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isVisible(), row.visible);
    EXPECT_EQ(action->isCheckable(), row.checkable);
    EXPECT_EQ(action->isChecked(), row.checked);
    // Has to come after the visibility check, which it would spoil. For FlipSizes1 the first check
    // sees a hidden item; once shown, the item reports enabled, which is what its row expects.
    action->setVisible(true);
    EXPECT_EQ(action->isEnabled(), row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Start, ShellStates, testing::ValuesIn(stateRows()), rowName<StateRow>);

// The other half of the state table: what has no row there must have the default state. A new item
// that starts disabled, hidden or checkable therefore needs a row, and no item can escape both
// tests as long as allActions() is complete.
TEST_F(MainWindowShell, ItemsWithoutAStateRowStartShownEnabledAndPlain) {
    QSet<QString> listed;
    for (const StateRow& row : stateRows())
        listed.insert(QString::fromStdString(row.name));
    for (QAction* action : ui.allActions()) {
        const QString name = action->objectName();
        if (listed.contains(name))
            continue;
        // Adds the item's name to failures raised until the end of this loop pass; an empty name
        // would leave the message unreadable.
        SCOPED_TRACE(name.isEmpty() ? std::string("unnamed separator") : name.toStdString());
        EXPECT_TRUE(action->isVisible());
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isCheckable());
    }
}

// LeftJButton starts down, so the first trigger has to raise it as well as press CenterJButton.
TEST_F(MainWindowShell, AlignmentChoicesAreExclusive) {
    ui.CenterJButton->trigger();
    EXPECT_FALSE(ui.LeftJButton->isChecked());
    EXPECT_TRUE(ui.CenterJButton->isChecked());
    // Triggering a lone checkable action a second time would uncheck it. In an exclusive group the
    // checked one stays down, and that is what this second trigger tells apart.
    ui.CenterJButton->trigger();
    EXPECT_TRUE(ui.CenterJButton->isChecked()) << "one alignment button is always down";

    // The menu's alignment items start with none checked, so RightJustify1 is set first to give
    // the next trigger something to clear.
    ui.RightJustify1->trigger();
    ui.LeftJustify1->trigger();
    EXPECT_TRUE(ui.LeftJustify1->isChecked());
    EXPECT_FALSE(ui.RightJustify1->isChecked());
}

// ---------------------------------------------------------------------------------------------

struct WidgetRow {
    const char* name;
    // Returns the base class QWidget, so that editors, panels and the splitter's handle fit into
    // one table.
    PickWidget pick;
    // Expected visibility once the window itself is on screen.
    bool visible;
};

void PrintTo(const WidgetRow& row, std::ostream* out) {
    *out << row.name;
}

// The divider has no member of its own and is reached through the splitter: handle(1) lies between
// the widgets at index 0 and 1, whereas Qt keeps handle(0) hidden. It is expected to be hidden
// here because RichEdit2, the side to its left, is.
const WidgetRow widgetRows[] = {
    {ITEM(Panel1), true},
    {ITEM(Panel2), false},
    {ITEM(Label1), false},
    {ITEM(TabControl1), false},
    {ITEM(Splitter1), true},
    {ITEM(RichEdit2), false},
    {ITEM(RichEdit1), true},
    {ITEM(RichEdit3), false},
    {ITEM(StatusBar1), true},
    {"divider", [](const MainFormUi& u) { return u.Splitter1->handle(1); }, false},
};

using ShellControls = MainWindowTable<WidgetRow>;

TEST_P(ShellControls, ControlShowsOnlyWhenItShould) {
    const WidgetRow& row = GetParam();
    // Without this, isVisible() would be false for each control, and the rows that expect false
    // would pass without testing anything.
    showActive();
    QWidget* widget = row.pick(ui);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->isVisible(), row.visible);
}

INSTANTIATE_TEST_SUITE_P(Start, ShellControls, testing::ValuesIn(widgetRows), rowName<WidgetRow>);

// This starting size is also the base of the status bar test, which measures growth from a width
// of 564.
TEST_F(MainWindowShell, WindowStartsAsScrivoraOfItsSize) {
    EXPECT_EQ(window.windowTitle(), "Scrivora");
    EXPECT_EQ(window.size(), QSize(564, 351));
    // A missing icon yields a null pixmap, so this checks that an image can really be produced.
    EXPECT_FALSE(window.windowIcon().pixmap(32).isNull());
}

// Checks the settings the two sides share in a loop, then those that differ: the right side
// accepts typing and the left side is read-only.
TEST_F(MainWindowShell, EditorsStartPlainUnwrappedAndOnlyTheRightSideEditable) {
    for (Editor* side : {ui.RichEdit1, ui.RichEdit2}) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_TRUE(side->plainTextMode());
        EXPECT_FALSE(side->wordWrap());
    }
    EXPECT_FALSE(ui.RichEdit1->isReadOnly());
    EXPECT_TRUE(ui.RichEdit2->isReadOnly());
    // Tab must reach the text and not move the focus to the next control.
    EXPECT_FALSE(ui.RichEdit1->tabChangesFocus());
    showActive();
    // The focus sits on the view inside the editor, not on the Editor widget itself. Qt reports a
    // focus widget for the active window only, hence showActive() just before.
    EXPECT_EQ(QApplication::focusWidget(), ui.RichEdit1->view());
}

// RichEdit3 is a child of the window without a place in its layout: indexOf() answers -1 for a
// widget the layout does not manage. Being hidden and refusing focus, it can neither cover the
// other controls nor catch keys.
TEST_F(MainWindowShell, PrintCopyStaysOutOfSightAndFocus) {
    showActive();
    EXPECT_EQ(ui.RichEdit3->parentWidget(), &window);
    EXPECT_FALSE(ui.RichEdit3->isVisible());
    EXPECT_EQ(ui.RichEdit3->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.layout()->indexOf(ui.RichEdit3), -1);
}

TEST_F(MainWindowShell, LeftSideOpensTwoHundredPixelsWideBehindAThinDivider) {
    showActive();
    // The left side starts hidden, so it is shown by hand, and the events must run before the
    // splitter has given it its width and revealed the divider.
    ui.RichEdit2->show();
    QApplication::processEvents();
    EXPECT_TRUE(ui.Splitter1->handle(1)->isVisible());
    EXPECT_EQ(ui.Splitter1->handleWidth(), 3);
    EXPECT_EQ(ui.RichEdit2->width(), 200);
    // Index 0 is the left place in a horizontal splitter, so this fixes which editor stands on
    // which side.
    EXPECT_EQ(ui.Splitter1->indexOf(ui.RichEdit2), 0);
    EXPECT_EQ(ui.Splitter1->indexOf(ui.RichEdit1), 1);
}

// ---------------------------------------------------------------------------------------------

struct HintRow {
    const char* name;
    PickAction pick;
    // The whole hint as stored, with its bar if it has one; the two fields below are the parts
    // expected from it.
    const char* hint;
    const char* toolTip;
    const char* statusTip;
};

void PrintTo(const HintRow& row, std::ostream* out) {
    *out << row.name;
}

// The bar at the end matters. "New File|" gives the tool tip "New File" and an empty status tip,
// while "Open", having no bar, gives "Open" for both.
const HintRow hintRows[] = {
    {ITEM(NewFileButton1), "New File|", "New File", ""},
    {ITEM(openbutton), "Open", "Open", "Open"},
    {ITEM(SaveButton), "Save File|", "Save File", ""},
    {ITEM(CloseButton), "Close File|", "Close File", ""},
    {ITEM(PrintButton), "Print|", "Print", ""},
    {ITEM(CutButton), "Cut|", "Cut", ""},
    {ITEM(CopyButton), "Copy|", "Copy", ""},
    {ITEM(PasteButton), "Paste|", "Paste", ""},
    {ITEM(PreviousButton), "Selected Previous|", "Selected Previous", ""},
    {ITEM(NextButton), "Selected Next|", "Selected Next", ""},
    {ITEM(IndentButton), "Auto Indent|", "Auto Indent", ""},
    {ITEM(wordwbutton), "Word Wrap|", "Word Wrap", ""},
    {ITEM(SplitButton), "Split Window|", "Split Window", ""},
    {ITEM(BoldButton), "Bold|", "Bold", ""},
    {ITEM(ItalicButton), "Italic|", "Italic", ""},
    {ITEM(UnderlineButton), "Underline|", "Underline", ""},
    {ITEM(LeftJButton), "Align Left|", "Align Left", ""},
    {ITEM(CenterJButton), "Center|", "Center", ""},
    {ITEM(RightJButton), "Align Right|", "Align Right", ""},
    {ITEM(BulletButton), "Bullets|", "Bullets", ""},
};

using ShellToolBarHints = MainWindowTable<HintRow>;

TEST_P(ShellToolBarHints, ButtonCarriesItsHint) {
    const HintRow& row = GetParam();
    QAction* button = row.pick(ui);
    // hintOf() must return the full string with its bar, not just the short part that the tool tip
    // shows.
    EXPECT_EQ(hintOf(button), QLatin1String(row.hint));
    EXPECT_EQ(button->toolTip(), QLatin1String(row.toolTip));
    EXPECT_EQ(button->statusTip(), QLatin1String(row.statusTip));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ShellToolBarHints, testing::ValuesIn(hintRows),
                         rowName<HintRow>);

TEST_F(MainWindowShell, MenuItemsStartWithoutHints) {
    for (QAction* action : ui.allActions()) {
        // Tool bar buttons do carry hints and are checked against their own table.
        if (ui.Panel1->actions().contains(action))
            continue;
        EXPECT_TRUE(hintOf(action).isEmpty()) << action->objectName().toStdString();
        // The tool tip is left out on purpose of this check: when none is set, QAction derives one
        // from the caption, so it would not be empty.
        EXPECT_TRUE(action->statusTip().isEmpty()) << action->objectName().toStdString();
    }
}

struct SplitRow {
    const char* name;
    const char* hint;
    const char* toolTip;
    const char* statusTip;
};

void PrintTo(const SplitRow& row, std::ostream* out) {
    *out << row.name;
}

// Covers the ways a bar can occur. "Short|long|tail" is cut at the first bar, giving "Short" and
// "long|tail", so later bars stay part of the long half. A hint without a bar, such as a path, is
// used whole for both halves.
const SplitRow splitRows[] = {
    {"ShortPartWithEmptyLongPart", "Open (Left Side)|", "Open (Left Side)", ""},
    {"NoBarIsBothParts", "Open File", "Open File", "Open File"},
    {"OnlyTheFirstBarSplits", "Short|long|tail", "Short", "long|tail"},
    {"FullPathAsHint", "/home/ann/notes.txt", "/home/ann/notes.txt", "/home/ann/notes.txt"},
};

using ShellHintSplits = MainWindowTable<SplitRow>;

// A hint changed at run time reaches the tool tip, the status tip and what a screen reader
// says for the button.
TEST_P(ShellHintSplits, NewHintReplacesAllItsParts) {
    const SplitRow& row = GetParam();
    // openbutton starts with the hint "Open", which fills both parts. The row with an empty long
    // part thus also shows that an old status tip is cleared and not left behind.
    setHint(ui.openbutton, QLatin1String(row.hint));
    EXPECT_EQ(hintOf(ui.openbutton), QLatin1String(row.hint));
    EXPECT_EQ(ui.openbutton->toolTip(), QLatin1String(row.toolTip));
    EXPECT_EQ(ui.openbutton->statusTip(), QLatin1String(row.statusTip));
    // An action has no accessible interface of its own; the question goes to the button widget the
    // tool bar made for it, which must have followed the change.
    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(ui.Panel1->widgetForAction(ui.openbutton));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(row.toolTip));
}

INSTANTIATE_TEST_SUITE_P(SetHint, ShellHintSplits, testing::ValuesIn(splitRows), rowName<SplitRow>);

// ---------------------------------------------------------------------------------------------

struct AccessibleRow {
    const char* name;
    PickWidget pick;
    const char* accessibleName; // what a screen reader says; for a panel, after it shows "shown"
    const char* description;
};

// Prints an accessibility row by its name in failures.
void PrintTo(const AccessibleRow& row, std::ostream* out) {
    *out << row.name;
}

// The editors have fixed names and no description. A status panel is the other way round: its name
// is whatever text it shows at the moment, and the fixed description tells which panel it is.
const AccessibleRow accessibleRows[] = {
    {ITEM(RichEdit1), "Right side", ""},
    {ITEM(RichEdit2), "Left side", ""},
    {ELEMENT("PositionPanel", StatusPanels, 0), "shown", "Position"},
    {ELEMENT("ModifiedPanel", StatusPanels, 1), "shown", "Modified"},
    {ELEMENT("ModePanel", StatusPanels, 2), "shown", "Mode"},
    {ELEMENT("FilePanel", StatusPanels, 3), "shown", "File"},
};

using ShellAccessibility = MainWindowTable<AccessibleRow>;

TEST_P(ShellAccessibility, ScreenReaderNamesAndDescribesTheControl) {
    const AccessibleRow& row = GetParam();
    QWidget* widget = row.pick(ui);
    ASSERT_NE(widget, nullptr);
    // Status panels start empty, and a label's accessible name comes from its text, so the panel
    // is given a known text first. The cast yields null for an editor, which is then left as it
    // is.
    if (auto* panel = qobject_cast<QLabel*>(widget))
        panel->setText(QStringLiteral("shown"));
    // A screen reader reads an editor's text area, the view inside it.
    if (auto* editor = qobject_cast<Editor*>(widget))
        widget = editor->view();
    // Asked only after the text is set and the widget exchanged for the view, so that the answer
    // describes the final state of the right widget.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(row.accessibleName));
    EXPECT_EQ(face->text(QAccessible::Description), QLatin1String(row.description));
}

INSTANTIATE_TEST_SUITE_P(Start, ShellAccessibility, testing::ValuesIn(accessibleRows),
                         rowName<AccessibleRow>);

// A screen reader names a tool button by its tool tip, the text a sighted user hovers to see.
TEST_F(MainWindowShell, EveryToolButtonIsReadOutByItsToolTip) {
    for (QAction* action : ui.Panel1->actions()) {
        // A separator has a widget in the tool bar too, but no tool tip that should be read out.
        if (action->isSeparator())
            continue;
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(ui.Panel1->widgetForAction(action));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), action->toolTip())
            << action->objectName().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------

TEST_F(MainWindowShell, NoTwoItemsReachableInTheWindowShareAKey) {
    // Gathers the actions whose keys can compete in the window: its own, the tool bar's and those
    // in the menu bar's tree. PopupMenu1 is left out because its items repeat the main menu's keys
    // by design. An action gathered by two routes would be reported as clashing with itself if it
    // had a key.
    QList<QAction*> reachable = window.actions() + ui.Panel1->actions();
    std::function<void(QWidget*)> collect = [&](QWidget* holder) {
        for (QAction* action : holder->actions()) {
            reachable.append(action);
            if (action->menu())
                collect(action->menu());
        }
    };
    collect(window.menuBar());
    // Maps a key's portable text to the name of the item that holds it.
    QMap<QString, QString> owner;
    for (QAction* action : reachable) {
        // Goes through all shortcuts of the action, not just the primary one, so a second key on
        // an item counts as well.
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(owner.contains(text))
                << text.toStdString() << " is on both " << owner.value(text).toStdString()
                << " and " << action->objectName().toStdString();
            // Runs after a clash too, so that the remaining keys are still checked and the later
            // item becomes the holder named in a further clash.
            owner.insert(text, action->objectName());
        }
    }
    QSet<QString> tableKeys;
    for (const Command& c : commandTable()) {
        // Commands without a menu key have nothing to find in the window.
        if (!c.menu.key.isEmpty())
            tableKeys.insert(c.menu.key.toString(QKeySequence::PortableText));
    }
    // Set equality works both ways: a key in the command table that no item received fails, and so
    // does a key on an item that the table does not know.
    EXPECT_EQ(QSet<QString>(owner.keyBegin(), owner.keyEnd()), tableKeys)
        << "every key of the table reaches its item";
}

// Pairs a main menu item with the pop-up item that shows the same key, and gives that key in the
// two parts the key press function takes.
struct TwinRow {
    const char* name;
    PickAction main;
    PickAction popup;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const TwinRow& row, std::ostream* out) {
    *out << row.name;
}

// Fills the first three fields of a row: the name, taken from the main menu's item, and one pick
// function for each of the pair.
#define TWIN(main, popup)                                                                          \
#main, [](const MainFormUi& u) { return u.main; }, [](const MainFormUi& u) { return u.popup; }

const TwinRow twinRows[] = {
    {TWIN(Undo1, Undo2), Qt::Key_Z, Qt::ControlModifier},
    {TWIN(Cut1, Cut2), Qt::Key_X, Qt::ControlModifier},
    {TWIN(Copy1, Copy2), Qt::Key_C, Qt::ControlModifier},
    {TWIN(Paste1, Paste2), Qt::Key_V, Qt::ControlModifier},
    {TWIN(SelectedPrev1, Previous2), Qt::Key_F2, Qt::NoModifier},
    {TWIN(FindNext1, FindNext2), Qt::Key_F3, Qt::NoModifier},
    {TWIN(SelectedNext1, Next2), Qt::Key_F4, Qt::NoModifier},
    {TWIN(Split1, Split2), Qt::Key_F11, Qt::NoModifier},
};

using ShellPopupTwins = MainWindowTable<TwinRow>;

// The pop-up's items stay out of the key's way even when they are attached to the window as
// well, as a context menu built from the window's actions would have them.
TEST_P(ShellPopupTwins, KeyOnTheWindowRunsTheMainMenuItemOnly) {
    const TwinRow& row = GetParam();
    window.addActions(ui.PopupMenu1->actions());
    showActive();
    // Shortcuts of this kind work only in the active window, so if activation failed the counts
    // below would say nothing about the items.
    ASSERT_EQ(QApplication::activeWindow(), &window);
    QAction* main = row.main(ui);
    QAction* popup = row.popup(ui);
    // Some of these items start disabled, and a disabled action ignores its key. Enabling the main
    // item lets it run; enabling the pop-up item makes its count of zero mean something, since it
    // could have run otherwise.
    main->setEnabled(true);
    popup->setEnabled(true);
    int mainRuns = 0;
    int popupRuns = 0;
    QObject::connect(main, &QAction::triggered, [&] { ++mainRuns; });
    QObject::connect(popup, &QAction::triggered, [&] { ++popupRuns; });

    // True means that a shortcut took the key press. If both items listened for the key in this
    // window, Qt would find it ambiguous and trigger neither, so mainRuns would stay at 0.
    EXPECT_TRUE(
        qt_sendShortcutOverrideEvent(&window, 0, row.key, row.modifiers, QString(), false, 1));
    EXPECT_EQ(mainRuns, 1);
    EXPECT_EQ(popupRuns, 0);
    // The pop-up item must still hold the key so that the menu displays it, even though pressing
    // the key does not reach that item.
    EXPECT_EQ(popup->shortcut(), main->shortcut()) << "the pop-up shows the same key";
}

INSTANTIATE_TEST_SUITE_P(SameKey, ShellPopupTwins, testing::ValuesIn(twinRows), rowName<TwinRow>);

// ---------------------------------------------------------------------------------------------

// The tool bar's groups as the user sees them, each an unbroken row of 25-pixel buttons.
TEST_F(MainWindowShell, ToolBarButtonsStandInGroupsWithGapsBetween) {
    // Lists the groups, and the buttons within them, from left to right; the measurements below
    // rely on this order.
    const QList<QList<QAction*>> groups = {
        {ui.NewFileButton1, ui.openbutton, ui.SaveButton, ui.CloseButton},
        {ui.PrintButton},
        {ui.CutButton, ui.CopyButton, ui.PasteButton},
        {ui.PreviousButton, ui.NextButton},
        {ui.IndentButton},
        {ui.wordwbutton},
        {ui.SplitButton},
        {ui.BoldButton, ui.ItalicButton, ui.UnderlineButton},
        {ui.LeftJButton, ui.CenterJButton, ui.RightJButton},
        {ui.BulletButton},
    };
    for (const QList<QAction*>& group : groups) {
        // The formatting buttons start hidden, so they are shown here to bring each group and gap
        // into the measurement.
        for (QAction* button : group)
            button->setVisible(true);
    }
    // The 20 buttons alone need 500 pixels, and nine gaps come on top. The extra width keeps the
    // tool bar from moving its last buttons into the overflow menu, where their positions would
    // mean nothing.
    window.resize(800, 351);
    showActive();

    auto left = [&](QAction* a) { return ui.Panel1->widgetForAction(a)->geometry().left(); };
    // The distance between the left edges of two neighbours: a button's 25 pixels plus the style's
    // spacing. The two checks below allow a spacing of 0 to 2 pixels.
    const int step = left(ui.openbutton) - left(ui.NewFileButton1);
    EXPECT_GE(step, 25);
    EXPECT_LE(step, 27);
    // A negative value marks that no group has been passed yet, so the first group is not asked
    // for a gap before it.
    int previousRight = -1;
    for (const QList<QAction*>& group : groups) {
        for (int i = 0; i < group.size(); ++i) {
            QWidget* shownButton = ui.Panel1->widgetForAction(group[i]);
            SCOPED_TRACE(group[i]->objectName().toStdString());
            EXPECT_EQ(shownButton->size(), QSize(25, 25));
            if (i > 0) {
                EXPECT_EQ(left(group[i]) - left(group[i - 1]), step);
            } else if (previousRight >= 0) {
                // step - 25 is the normal spacing between neighbours, and a gap has to be wider.
                // With a step of 26, a group whose predecessor ends at 125 must start beyond 126.
                EXPECT_GT(left(group[i]) - previousRight, step - 25) << "no gap before group";
            }
        }
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge:
        // a button at 100 with a width of 25 has right() 124 and ends at 125.
        previousRight = ui.Panel1->widgetForAction(group.back())->geometry().right() + 1;
    }
}

// A separator whose group is hidden would leave a stray gap at the end of the bar, so separators
// have to follow the visibility of their buttons.
TEST_F(MainWindowShell, GapsOfHiddenGroupsHideWithThem) {
    showActive();
    const QList<QAction*> actions = ui.Panel1->actions();
    const qsizetype split = actions.indexOf(ui.SplitButton);
    // Takes in separators as well as buttons, as both have a widget in the tool bar. SplitButton
    // is the last item that shows at the start.
    for (qsizetype i = split + 1; i < actions.size(); ++i)
        EXPECT_FALSE(ui.Panel1->widgetForAction(actions[i])->isVisible()) << "item " << i;

    ui.BulletButton->setVisible(true);
    QApplication::processEvents();
    // The action just before BulletButton is the separator in front of its group. It was hidden
    // above and must now have appeared along with the button.
    QWidget* gap = ui.Panel1->widgetForAction(actions[actions.indexOf(ui.BulletButton) - 1]);
    EXPECT_TRUE(gap->isVisible());
    // Checks the place as well: the gap lies to the right of SplitButton, though the groups
    // between them are still hidden.
    EXPECT_GT(gap->geometry().left(),
              ui.Panel1->widgetForAction(ui.SplitButton)->geometry().right());
}

// Looks for a pixel that is not fully transparent, as an icon can exist and still draw nothing. A
// missing icon gives an image of height 0, the loops do not run, and drawn stays false.
TEST_F(MainWindowShell, EveryButtonShowsAnIcon) {
    for (QAction* action : ui.Panel1->actions()) {
        if (action->isSeparator())
            continue;
        const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        EXPECT_TRUE(drawn) << action->objectName().toStdString();
    }
}

TEST_F(MainWindowShell, ToolBarStaysPutAndOffersNoMenuOfItsOwn) {
    EXPECT_FALSE(ui.Panel1->isMovable());
    EXPECT_FALSE(ui.Panel1->isFloatable());
    // With this policy a right click is not passed on to the main window, whose standard menu
    // would let the user hide the tool bar behind the back of the ShowToolBar option.
    EXPECT_EQ(ui.Panel1->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(window.toolBarArea(ui.Panel1), Qt::TopToolBarArea);
}

// ---------------------------------------------------------------------------------------------

TEST_F(MainWindowShell, StatusPanelsHaveTheirWidthsAndTheLastTakesTheRest) {
    showActive();
    EXPECT_EQ(ui.StatusPanels[0]->width(), 76);
    EXPECT_EQ(ui.StatusPanels[1]->width(), 75);
    EXPECT_EQ(ui.StatusPanels[2]->width(), 40);
    const int before = ui.StatusPanels[3]->width();
    EXPECT_GT(before, 300);
    window.resize(700, 351);
    QApplication::processEvents();
    // Widening the window from 564 to 700 adds 136 pixels, and the last panel must take all of
    // them, while the first stays at 76.
    EXPECT_EQ(ui.StatusPanels[3]->width(), before + 700 - 564);
    EXPECT_EQ(ui.StatusPanels[0]->width(), 76);
    for (QLabel* panel : ui.StatusPanels)
        EXPECT_TRUE(panel->text().isEmpty());
}

// QStatusBar hides widgets added in the ordinary way while a temporary message is showing. The
// panels must stay visible all the same, and the message must not overwrite the text of the last
// one.
TEST_F(MainWindowShell, PassingStatusTipsLeaveThePanelsInPlace) {
    showActive();
    ui.StatusPanels[3]->setText(QStringLiteral("(Untitled)"));
    window.statusBar()->showMessage(QStringLiteral("/home/ann/notes.txt"));
    QApplication::processEvents();
    for (QLabel* panel : ui.StatusPanels)
        EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
    EXPECT_EQ(ui.StatusPanels[3]->text(), "(Untitled)");
}

} // namespace
