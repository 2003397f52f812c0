// The window's menus as built: every item's caption, access key and key, the menus under
// their captions in the menu bar, each menu's items in order, and the Options menu as the
// settings table's items.
#include "settings/optionsmenu.h"
#include "windowshell.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <ostream>

namespace {

// Compares the built menus and tool bar with tables and lists written out by hand. Caption rows
// check items one at a time, set comparisons make sure that no item lacks a row, and the list
// tests check which items each menu holds and in what order. The Options menu is also compared
// with the settings table it is meant to mirror. Items are matched by object name throughout, so a
// new or renamed item has to be changed in both the caption table and its menu's list.
struct CaptionRow {
    // Does double duty: it labels the row in test output and is the object name the item must
    // have.
    const char* name;
    PickAction pick;
    // The text exactly as set, with the ampersand that Qt puts before the access key, so moving an
    // access key fails the row too.
    const char* caption;
    // The shortcut in Qt's portable text, or empty when the item has none.
    const char* key;
};

void PrintTo(const CaptionRow& row, std::ostream* out) {
    *out << row.name;
}

// Exit1 shows how caption and key differ: "Alt+F4" follows a tab in the caption, so the menu
// displays it in the key column, yet the action has no shortcut and its key is empty. ELEMENT rows
// index from 0 while the names count from 1, so MenuFile1 is element 0. The OPTION rows name a
// settings field instead of a ui member.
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

    {OPTION(LineNumbers1, &Options::ViewLineNumbers), "Line &Numbers", ""},
    {OPTION(HighlightLine1, &Options::ViewCurrentLine), "Highlight &Current Line", ""},
    {OPTION(SyntaxColours1, &Options::ViewSyntaxColours), "&Syntax Colours", ""},
    {OPTION(MatchingBrackets1, &Options::ViewMatchingBrackets), "Matching &Brackets", ""},
    {OPTION(ShowWhitespace1, &Options::ViewWhitespace), "Show &Whitespace", ""},
    {ITEM(ZoomIn1), "Zoom &In", "Ctrl++"},
    {ITEM(ZoomOut1), "Zoom &Out", "Ctrl+-"},
    {ITEM(ResetZoom1), "&Reset Zoom", "Ctrl+0"},
    {OPTION(DesktopColours1, &Options::ViewDesktopColours), "&Desktop Colours", ""},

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

TEST_P(ShellCaptions, ItemShowsItsCaptionAndKey) {
    const CaptionRow& row = GetParam();
    QAction* action = row.pick(ui);
    // Stops this row before the null pointer is used; the other rows still run.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName(), QLatin1String(row.name));
    EXPECT_EQ(action->text(), QString::fromLatin1(row.caption));
    // shortcut() gives the first key only, so a second key on the same item is not covered by this
    // check.
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QLatin1String(row.key));
}

// GoogleTest wants the names from this generator to be unique and made of letters, digits and
// underscores, which matters when adding a row.
INSTANTIATE_TEST_SUITE_P(EveryItem, ShellCaptions, testing::ValuesIn(captionRows),
                         rowName<CaptionRow>);

// Comparing sets works both ways: an item without a row fails, and so does a row whose item is
// gone. The object names are the link, so an unnamed item that is not a separator would fail as an
// empty string.
TEST_F(MainWindowShell, EveryItemHasACaptionRow) {
    QSet<QString> rows;
    for (const CaptionRow& row : captionRows)
        rows.insert(QLatin1String(row.name));
    QSet<QString> items;
    for (QAction* action : ui.allActions()) {
        // Separators have no caption to check and therefore no row.
        if (!action->isSeparator())
            items.insert(action->objectName());
    }
    EXPECT_EQ(items, rows);
}

// Guards the tests that loop over allActions: an item missing from that list would escape them
// unnoticed. The check goes one way only, so the list may hold actions that are not shown
// anywhere.
TEST_F(MainWindowShell, AllActionsHoldsWhateverAMenuOrTheToolBarShows) {
    const QList<QAction*> all = ui.allActions();
    QList<QAction*> shown;
    // A std::function because the lambda calls itself by name to go down into submenus, which an
    // auto variable would not allow.
    std::function<void(QWidget*)> collect = [&](QWidget* holder) {
        for (QAction* action : holder->actions()) {
            // An action that opens a menu is replaced by that menu's contents. Separators inside
            // menus are kept, so allActions must hold those as well, unlike the tool bar's
            // separators, which are skipped below.
            if (QMenu* menu = action->menu())
                collect(menu);
            else
                shown.append(action);
        }
    };
    collect(window.menuBar());
    // The pop-up is not part of the menu bar, so the walk above does not reach it.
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
    // Lists and not sets, so the order of the items counts as well as their presence.
    QStringList items;
    for (QAction* action : ui.Options1->actions()) {
        if (!action->isSeparator())
            items << action->objectName();
    }
    QStringList entries;
    for (const SettingEntry* entry : optionsMenuItems()) {
        entries << QString::fromLatin1(entry->item.name);
        // Looks the item up by its settings field and expects the name just added, which ties each
        // field to its own item; two entries with swapped fields would pass the list comparison
        // but fail here.
        EXPECT_EQ(ui.optionItem(entry->field)->objectName(), entries.back());
    }
    EXPECT_EQ(items, entries);
}

// Has its own pick type because these rows return a QMenu, while PickAction returns an action.
struct MenuRow {
    const char* name;
    std::function<QMenu*(const MainFormUi&)> pick;
    const char* caption;
};

void PrintTo(const MenuRow& row, std::ostream* out) {
    *out << row.name;
}

const MenuRow menuRows[] = {
    {ITEM(File1), "&File"},       {ITEM(Edit1), "&Edit"}, {ITEM(Format1), "Fo&rmat"},
    {ITEM(View1), "&View"},       {ITEM(Options1), "&Options"}, {ITEM(Pads1), "&Pads"},
    {ITEM(Help1), "&Help"},
};

using ShellMenus = MainWindowTable<MenuRow>;

// A menu bar holds actions and not menus, so the menu is found through its menuAction. Only its
// presence is checked, not its place among the other menus.
TEST_P(ShellMenus, MenuBarShowsTheMenuUnderItsCaption) {
    const MenuRow& row = GetParam();
    QMenu* menu = row.pick(ui);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QLatin1String(row.caption));
    EXPECT_TRUE(window.menuBar()->actions().contains(menu->menuAction()));
}

INSTANTIATE_TEST_SUITE_P(MainMenu, ShellMenus, testing::ValuesIn(menuRows), rowName<MenuRow>);

// Each menu is turned into one string, so a missing, extra or moved item or separator shows up in
// a single comparison that prints both lists in full.
TEST_F(MainWindowShell, MenusListTheirItemsInOrder) {
    auto names = [](QMenu* menu) {
        QStringList list;
        // Some separators have names, such as N1, and appear under them. An action without a name
        // becomes "-", so that its place in the order is still checked.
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
    // The settings items and the zoom commands share this menu, with N16 and N17 marking where the
    // zoom group starts and ends.
    EXPECT_EQ(names(ui.View1), "LineNumbers1 HighlightLine1 SyntaxColours1 MatchingBrackets1 "
                               "ShowWhitespace1 N16 ZoomIn1 ZoomOut1 ResetZoom1 N17 "
                               "DesktopColours1");
    // The order is spelled out here although the settings table decides it. The test against the
    // table would follow a reordering there without complaint, while this one fails until the list
    // is changed too.
    EXPECT_EQ(names(ui.Options1),
              "AutoIndent1 CreateBackups1 FollowOpen1 FollowSaveAs1 InsertSpaces1 SetSpaces1 "
              "MaxSize1 PrinterControlCopies1 OpenFileEdit SaveFilterEdit FindsToTop "
              "ShowFilelist1 ShowFileTabs1 ShowToolBar1 ShowHints1 ShowStatus1 N13 SaveOnExit1");
    EXPECT_EQ(names(ui.Pads1), "PFile1menu PFile2menu PFile3menu PFile4menu PFile5menu "
                               "PFile6menu PFile7menu PFile8menu PFile9menu PFile10menu");
    EXPECT_EQ(names(ui.Help1), "QuilletNotes1 About1");
    // The three dashes are separators without names, while the one before the param items is named
    // N12. FlipFiles2 and FlipLocations2 sit here without keys, though their main menu
    // counterparts have F12 and F6.
    EXPECT_EQ(names(ui.PopupMenu1),
              "Undo2 Cut2 Copy2 Paste2 - Previous2 FindNext2 Next2 - Split2 FlipFiles2 "
              "FlipLocations2 N12 param1menu param2menu param3menu param4menu param5menu "
              "param6menu param7menu param8menu param9menu param10menu");
    // The pop-up's own action must not have been added to any widget or menu, so the pop-up does
    // not show up as an entry in the menu bar or as a submenu.
    EXPECT_TRUE(ui.PopupMenu1->menuAction()->associatedObjects().isEmpty());
}

} // namespace
