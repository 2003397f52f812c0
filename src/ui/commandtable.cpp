// The command table: one row per command with its places and its rules. To add a command, add
// its id to CommandId, one row here, and one handler line in MainForm::wireCommands. The Options
// menu's rows are made from the settings table's items (settings/optionsmenu.h).
#include "ui/commands.h"

#include "pads/history.h"
#include "pads/padmenus.h"
#include "settings/optionsmenu.h"

namespace {

using C = const CommandContext&;

// The rules, named for what they say. k is the row's number for the numbered commands.
bool rightActive(C c, int) {
    // Turns the window's snapshot into what the command places show. The small functions ahead of
    // buildTable are rules and their helpers: a rule reads the context and the row's number,
    // changes nothing and sits in its row as a plain function pointer. buildTable lays the rows
    // out once, those made from the settings table included, and commandTable hands out that one
    // vector from then on. The rules run later, when evaluate calls them for a refresh or a key
    // press. Rules that index an array with k - 1 may only stand on rows numbered from 1.
    return !c.leftActive;
}
bool selected(C c, int) {
    return c.selLength != 0;
}
// selLength belongs to the active side, so the side test is what makes the selection the right
// side's.
bool rightSelected(C c, int k) {
    return rightActive(c, k) && selected(c, k);
}
bool rightCanUndo(C c, int k) {
    return rightActive(c, k) && c.canUndo;
}
// The snapshot's rightModified describes the right editor even while the left side is active, so
// the side has to be tested as well.
bool rightModified(C c, int k) {
    return rightActive(c, k) && c.rightModified;
}
// Goes by the remembered mark, not by rightModified. Once the left side has taken the focus the
// mark is out, and coming back to the right side leaves the button dark until noteModifiedMark
// sees a modified text that is not empty.
bool saveButtonLit(C c, int k) {
    return rightActive(c, k) && c.memory.saveLit;
}
// Print1 at the File menu's opening and PrintButton at a status refresh ask the same thing.
bool rightHoldsText(C c, int k) {
    return rightActive(c, k) && c.rightHasLines;
}
bool holdsText(C c, int) {
    return c.hasLines;
}
bool canFindAgain(C c, int) {
    return c.hasLines && c.lastFindTextSet;
}
bool lastFindTextSet(C c, int) {
    return c.lastFindTextSet;
}
// Uses the snapshot's current clipboard flag; the Paste button has its own rule below.
bool clipboardHolds(C c, int k) {
    return rightActive(c, k) && c.clipboardHasText;
}
// The button follows the clipboard as it was last looked at, so it can differ from Paste1 and
// Paste2 until the next look.
bool pasteButtonLit(C c, int k) {
    return rightActive(c, k) && c.memory.pasteLit;
}
bool plainMode(C c, int) {
    return c.plainMode;
}
// selectedChar has a meaning only when exactly one character is selected, so the length is tested
// before it. A selected "(" passes, while "()" with its length of 2 does not.
bool oneBracketSelected(C c, int) {
    return c.plainMode && c.selLength == 1 && isBracket(c.selectedChar);
}
// Only the Templates item uses this. The recording item asks for the right side alone, so it stays
// enabled while a template is being recorded.
bool templatesFree(C c, int k) {
    return rightActive(c, k) && !c.recording;
}
bool recording(C c, int) {
    return c.recording;
}
// Index 1 is pad 2. The other slots are not looked at, so the rule relies on slot 2 being in use
// whenever more than one pad is.
bool twoPads(C c, int) {
    return !c.padFiles[1].isEmpty();
}
// The empty names are ruled out here because two unnamed sides would otherwise compare equal and
// pass as showing one file.
bool bothSidesNamed(C c) {
    return c.splitOpen && !c.currentFile.isEmpty() && !c.lFilename.isEmpty();
}
// This rule and sidesShowOneFile cannot both hold, so Switch File Sides and Switch Side Locations
// do not appear together. With the split closed or a side unnamed both are false and both items
// are hidden.
bool sidesShowTwoFiles(C c, int) {
    return bothSidesNamed(c) && c.currentFile != c.lFilename;
}
bool sidesShowOneFile(C c, int) {
    return bothSidesNamed(c) && c.currentFile == c.lFilename;
}
// The history lists from entry 1 up to the first free entry.
bool historyListed(C c, int k) {
    if (!c.options.ShowFileList)
        return false;
    // Entries 1 to k must all be filled. With entries 1, 2 and 4 filled and 3 free, k = 2 passes,
    // k = 3 stops at i = 2, and k = 4 stops there as well although its own entry has a name. k
    // must not exceed the 8 entries of the array.
    for (int i = 0; i < k; ++i) {
        if (c.historyFiles[i].isEmpty())
            return false;
    }
    return true;
}
// "&1  name", with the full name as the status text.
QString historyCaption(C c, int k) {
    // evaluate asks for the caption whether or not the row is visible, so History::caption is also
    // called with the empty name of a free entry.
    return History::caption(k, c.historyFiles[k - 1]);
}
QString historyFile(C c, int k) {
    return c.historyFiles[k - 1];
}
// Pad 1 is index 0 and pad 10 is index 9.
bool padUsed(C c, int k) {
    return !c.padFiles[k - 1].isEmpty();
}
// "P&1  name", with the full name as the status text.
QString padCaption(C c, int k) {
    // As with the history, free slots are captioned too, with an empty name, while padUsed keeps
    // their items hidden.
    return padItemCaption(k, c.padFiles[k - 1]);
}
QString padFile(C c, int k) {
    return c.padFiles[k - 1];
}
// "Open" at start, then the side the button opens on.
QString openButtonHint(C c, int) {
    // The start text has no bar, unlike the two later ones, where the bar ends the tip and leaves
    // the long part empty.
    if (!c.memory.sidesSwitched)
        return QStringLiteral("Open");
    return c.leftActive ? QStringLiteral("Open (Left Side)|") : QStringLiteral("Open File|");
}
// Rows are numbered from 1, so the starting value 0 of checkedPad checks no item.
bool padShownOnTheRight(C c, int k) {
    return c.memory.checkedPad == k;
}
// Looks at the right side whichever side is active. The formatting buttons therefore stay in view
// while the left side has the focus, and only their enabled rule turns them off.
bool richRight(C c, int) {
    return !c.rightPlainMode;
}
bool splitOpen(C c, int) {
    return c.splitOpen;
}
// Used for Wordwrap's enabling only; its check mark goes on showing rightWraps while the split is
// open.
bool splitClosed(C c, int) {
    return !c.splitOpen;
}
bool rightWraps(C c, int) {
    return c.rightWraps;
}
// Follows the right side's mode even when the left side is active. The plain-mode text is also the
// caption the item is built with.
QString fontCaption(C c, int) {
    return c.rightPlainMode ? QStringLiteral("Display &Font...") : QStringLiteral("&Font...");
}

// The alignment items follow the paragraph at the caret when the menu opens; the buttons show
// what the formatting commands last showed.
bool alignedLeft(C c, int) {
    return c.rightAlignment == ParagraphAlignment::Left;
}
bool centred(C c, int) {
    return c.rightAlignment == ParagraphAlignment::Center;
}
bool alignedRight(C c, int) {
    return c.rightAlignment == ParagraphAlignment::Right;
}
bool shownLeft(C c, int) {
    return c.shownFormat.alignment == ParagraphAlignment::Left;
}
bool shownCentred(C c, int) {
    return c.shownFormat.alignment == ParagraphAlignment::Center;
}
bool shownRight(C c, int) {
    return c.shownFormat.alignment == ParagraphAlignment::Right;
}
bool shownBullet(C c, int) {
    return c.shownFormat.bullet;
}
bool shownBold(C c, int) {
    return c.shownFormat.bold;
}
bool shownItalic(C c, int) {
    return c.shownFormat.italic;
}
bool shownUnderline(C c, int) {
    return c.shownFormat.underline;
}

// The formatting places of rich-text mode, which the left side's focus disables, showing one
// side of the format.
constexpr Rules richFormatting(Test shows) {
    // Caption and hint stay null, so these places keep the texts they were built with. The given
    // check rule serves the whole row unless a place has its own, as the menu items of the three
    // alignment commands do.
    return {.enabled = rightActive, .visible = richRight, .checked = shows};
}

// An Options item shows what the settings table says of it for the options of the moment.
OptionItemState optionState(C c, int k) {
    // The whole state is worked out again for each property asked for, so nothing is kept between
    // rules and no order among them matters. k is the item's place in the Options menu.
    return optionItemState(optionsMenuItem(k), c.options, c.leftActive);
}
bool optionChecked(C c, int k) {
    // value() throws when the property is absent. optionRow installs this rule, like the three
    // below, only where the settings table gave the property for default options, so whether an
    // item has a property must not depend on the options or on the active side.
    return optionState(c, k).checked.value();
}
bool optionShown(C c, int k) {
    return optionState(c, k).visible.value();
}
bool optionEnabled(C c, int k) {
    return optionState(c, k).enabled.value();
}
QString optionCaption(C c, int k) {
    return optionState(c, k).caption.value();
}
// The View items only check: each shows its choice.
bool viewChecked(C c, int k) {
    // View items are numbered by their own menu. Place 3 there and place 3 in the Options menu are
    // different entries, so optionChecked would look up the wrong one.
    return optionItemState(viewMenuItem(k), c.options, c.leftActive).checked.value();
}

// The tool-bar places of Options items.
Placement optionButton(const SettingEntry& e) {
    // The entry is recognised by the field it is bound to, not by its name or place, so moving the
    // item within the menu keeps the button with it.
    if (e.field == SettingField(&Options::AutoIndentOn))
        return {.name = QStringLiteral("IndentButton"),
                .caption = QStringLiteral("Auto Indent|"),
                .icon = QStringLiteral("format-indent-more"),
                .checkable = true};
    // An empty placement has an empty name, which marks the command as having no button.
    return {};
}

// An item's row governs what its state gives (any options tell which properties those are);
// every place of the row shows the same.
Command optionRow(const SettingEntry& e) {
    // Only the presence of each property is read from this state; its values are dropped, and the
    // rules ask again with the real options.
    const OptionItemState governed = optionItemState(e, Options{}, false);
    // k has to be the item's place, because the rules find the item by it and optionCommand finds
    // the row by it.
    Command row{.id = e.item.menu == ItemMenu::View ? CommandId::ViewOption : CommandId::Option,
                .k = e.item.place,
                .menu = {.name = QString::fromLatin1(e.item.name),
                         .caption = QString::fromLatin1(e.item.caption),
                         .checkable = governed.checked.has_value()},
                .button = optionButton(e)};
    // A property the item does not govern keeps a null rule, so a refresh leaves it as it was.
    if (governed.enabled)
        row.rules.enabled = optionEnabled;
    if (governed.visible)
        row.rules.visible = optionShown;
    // The check rule is the only one chosen by menu. The other three look items up in the Options
    // menu, so a View item that came to govern one of those properties would need a rule of its
    // own.
    if (governed.checked)
        row.rules.checked = e.item.menu == ItemMenu::View ? viewChecked : optionChecked;
    if (governed.caption)
        row.rules.caption = optionCaption;
    return row;
}

// The pattern holds one %1: "MenuFile%1" with 3 gives "MenuFile3", and "param%1menu" with 10 gives
// "param10menu".
QString numbered(const char* pattern, int k) {
    return QString::fromLatin1(pattern).arg(k);
}

// "P&1" ... "P&9", "P1&0": the access key is the last digit.
QString padStartCaption(int k) {
    // Ten needs its own text: the pattern would give "P&10", whose access key 1 is already that of
    // pad 1.
    return k < 10 ? numbered("P&%1", k) : QStringLiteral("P1&0");
}

std::vector<Command> buildTable() {
    // Each key is named once so that a menu item and its pop-up twin carry equal sequences;
    // prepareKey finds the places of a key by comparing those values.
    const QKeySequence Ctrl_N(Qt::CTRL | Qt::Key_N), Ctrl_O(Qt::CTRL | Qt::Key_O),
        Ctrl_S(Qt::CTRL | Qt::Key_S), Ctrl_P(Qt::CTRL | Qt::Key_P), Ctrl_Z(Qt::CTRL | Qt::Key_Z),
        Ctrl_X(Qt::CTRL | Qt::Key_X), Ctrl_C(Qt::CTRL | Qt::Key_C), Ctrl_V(Qt::CTRL | Qt::Key_V),
        Ctrl_A(Qt::CTRL | Qt::Key_A), Ctrl_F(Qt::CTRL | Qt::Key_F), Ctrl_R(Qt::CTRL | Qt::Key_R),
        Ctrl_G(Qt::CTRL | Qt::Key_G), Ctrl_T(Qt::CTRL | Qt::Key_T);
    using Id = CommandId;
    // The texts are read as Latin-1, so a literal with UTF-8 characters beyond ASCII would come
    // out garbled.
    auto s = [](const char* text) { return QString::fromLatin1(text); };

    // These are the File rows ahead of the history list. A property without a rule is left alone
    // by a refresh, so Open1 stays enabled on either side while New and Close need the right one.
    // Save has no shared rule: its menu item asks for the modified state itself and its button for
    // the remembered mark.
    std::vector<Command> t = {
        // File menu.
        {.id = Id::New,
         .menu = {.name = s("New1"), .caption = s("&New"), .key = Ctrl_N},
         .button = {.name = s("NewFileButton1"),
                    .caption = s("New File|"),
                    .icon = s("document-new")},
         .rules = {.enabled = rightActive}},
        {.id = Id::Open,
         .menu = {.name = s("Open1"), .caption = s("&Open..."), .key = Ctrl_O},
         .button = {.name = s("openbutton"),
                    .caption = s("Open"),
                    .icon = s("document-open"),
                    .rules = {.hint = openButtonHint}}},
        {.id = Id::Save,
         .menu = {.name = s("Save1"),
                  .caption = s("&Save"),
                  .key = Ctrl_S,
                  .rules = {.enabled = rightModified}},
         .button = {.name = s("SaveButton"),
                    .caption = s("Save File|"),
                    .icon = s("document-save"),
                    .startsDisabled = true,
                    .rules = {.enabled = saveButtonLit}}},
        {.id = Id::SaveAs,
         .menu = {.name = s("SaveAs1"), .caption = s("Save &As...")},
         .rules = {.enabled = rightHoldsText}},
        {.id = Id::SaveAll,
         .menu = {.name = s("SaveAll1"), .caption = s("Sa&ve All")},
         .rules = {.visible = twoPads}},
        {.id = Id::Close,
         .menu = {.name = s("Close1"), .caption = s("&Close")},
         .button = {.name = s("CloseButton"),
                    .caption = s("Close File|"),
                    .icon = s("window-close")},
         .rules = {.enabled = rightActive}},
        {.id = Id::CloseAll,
         .menu = {.name = s("CloseAll1"), .caption = s("C&lose All")},
         .rules = {.enabled = rightActive, .visible = twoPads}},
        {.id = Id::FlipFiles,
         .menu = {.name = s("FlipFiles1"), .caption = s("Switch &File Sides"), .key = Qt::Key_F12},
         .popup = {.name = s("FlipFiles2"), .caption = s("Switch &File Sides")},
         .rules = {.visible = sidesShowTwoFiles}},
    };
    // The bound must match the size of historyFiles, which the rules index with k - 1. The
    // captions "&1" to "&8" stand only until the first refresh puts the file names in.
    for (int k = 1; k <= 8; ++k)
        t.push_back(
            {.id = Id::OpenHistory,
             .k = k,
             .menu = {.name = numbered("MenuFile%1", k), .caption = numbered("&%1", k)},
             .rules = {.visible = historyListed, .caption = historyCaption, .hint = historyFile}});
    // The rows after the history list are gathered apart so that the table keeps the menu's order.
    // The start flags hold only until the first refresh where a rule governs the same property;
    // LeftJButton starts checked because ShownFormat begins with left alignment. Exit's Alt+F4 is
    // caption text after a tab, not a key, so isCommandKey does not know it. Copy asks only for a
    // selection and so works on either side, while Cut also needs the right side.
    const std::vector<Command> rest = {
        {.id = Id::PrintSetup,
         .menu = {.name = s("PrintSetup1"), .caption = s("Print Set&up...")},
         .rules = {.enabled = rightActive}},
        {.id = Id::Print,
         .menu = {.name = s("Print1"), .caption = s("&Print..."), .key = Ctrl_P},
         .button = {.name = s("PrintButton"),
                    .caption = s("Print|"),
                    .icon = s("document-print"),
                    .startsDisabled = true},
         .rules = {.enabled = rightHoldsText}},
        // Alt+F4 is only shown: the window manager closes the window, which runs the same close.
        {.id = Id::Exit, .menu = {.name = s("Exit1"), .caption = s("E&xit\tAlt+F4")}},

        // Edit menu.
        {.id = Id::Undo,
         .menu = {.name = s("Undo1"), .caption = s("&Undo"), .key = Ctrl_Z},
         .popup = {.name = s("Undo2"), .caption = s("&Undo"), .key = Ctrl_Z},
         .rules = {.enabled = rightCanUndo}},
        {.id = Id::Cut,
         .menu = {.name = s("Cut1"), .caption = s("Cu&t"), .key = Ctrl_X},
         .popup = {.name = s("Cut2"), .caption = s("Cu&t"), .key = Ctrl_X, .startsDisabled = true},
         .button = {.name = s("CutButton"),
                    .caption = s("Cut|"),
                    .icon = s("edit-cut"),
                    .startsDisabled = true},
         .rules = {.enabled = rightSelected}},
        {.id = Id::Copy,
         .menu = {.name = s("Copy1"), .caption = s("&Copy"), .key = Ctrl_C},
         .popup =
             {.name = s("Copy2"), .caption = s("&Copy"), .key = Ctrl_C, .startsDisabled = true},
         .button = {.name = s("CopyButton"),
                    .caption = s("Copy|"),
                    .icon = s("edit-copy"),
                    .startsDisabled = true},
         .rules = {.enabled = selected}},
        {.id = Id::Paste,
         .menu = {.name = s("Paste1"), .caption = s("&Paste"), .key = Ctrl_V},
         .popup =
             {.name = s("Paste2"), .caption = s("&Paste"), .key = Ctrl_V, .startsDisabled = true},
         .button = {.name = s("PasteButton"),
                    .caption = s("Paste|"),
                    .icon = s("edit-paste"),
                    .startsDisabled = true,
                    .rules = {.enabled = pasteButtonLit}},
         .rules = {.enabled = clipboardHolds}},
        {.id = Id::SelectAll,
         .menu = {.name = s("SelectAll1"), .caption = s("Se&lect All"), .key = Ctrl_A},
         .rules = {.enabled = rightActive}},
        {.id = Id::Find,
         .menu = {.name = s("Find1"), .caption = s("&Find..."), .key = Ctrl_F},
         .rules = {.enabled = holdsText}},
        // The pop-up's Find Again does not ask for text, only for something to find.
        {.id = Id::FindNext,
         .menu = {.name = s("FindNext1"),
                  .caption = s("Find &Again"),
                  .key = Qt::Key_F3,
                  .rules = {.enabled = canFindAgain}},
         .popup = {.name = s("FindNext2"),
                   .caption = s("Find &Again"),
                   .key = Qt::Key_F3,
                   .rules = {.enabled = lastFindTextSet}}},
        {.id = Id::Replace,
         .menu = {.name = s("Replace1"), .caption = s("&Replace..."), .key = Ctrl_R},
         .rules = {.enabled = [](C c, int k) { return rightActive(c, k) && c.hasLines; }}},
        {.id = Id::SelectedPrev,
         .menu = {.name = s("SelectedPrev1"),
                  .caption = s("Selected Pre&vious"),
                  .key = Qt::Key_F2},
         .popup = {.name = s("Previous2"),
                   .caption = s("Selected P&revious"),
                   .key = Qt::Key_F2,
                   .startsDisabled = true},
         .button = {.name = s("PreviousButton"),
                    .caption = s("Selected Previous|"),
                    .icon = s("go-previous"),
                    .startsDisabled = true},
         .rules = {.enabled = selected}},
        {.id = Id::SelectedNext,
         .menu = {.name = s("SelectedNext1"), .caption = s("Selected &Next"), .key = Qt::Key_F4},
         .popup = {.name = s("Next2"),
                   .caption = s("Selected &Next"),
                   .key = Qt::Key_F4,
                   .startsDisabled = true},
         .button = {.name = s("NextButton"),
                    .caption = s("Selected Next|"),
                    .icon = s("go-next"),
                    .startsDisabled = true},
         .rules = {.enabled = selected}},
        {.id = Id::Matching,
         .menu = {.name = s("Matching1"),
                  .caption = s("Go To &Matching ( ){ }[ ]"),
                  .key = Qt::Key_F7},
         .rules = {.enabled = oneBracketSelected, .visible = plainMode}},
        {.id = Id::GoToLine,
         .menu = {.name = s("GoToLine1"), .caption = s("&Go To Line..."), .key = Ctrl_G}},
        {.id = Id::Endoffile,
         .menu = {.name = s("Endoffile"), .caption = s("G&o To Last Line"), .key = Qt::Key_F9}},
        {.id = Id::FlipLocations,
         .menu = {.name = s("FlipLocations1"),
                  .caption = s("S&witch Side Locations"),
                  .key = Qt::Key_F6},
         .popup = {.name = s("FlipLocations2"), .caption = s("Switch Side &Locations")},
         .rules = {.visible = sidesShowOneFile}},
        {.id = Id::Macro,
         .menu = {.name = s("Macro1"), .caption = s("Template&s..."), .key = Qt::Key_F5},
         .rules = {.enabled = templatesFree}},
        {.id = Id::MacroRecord,
         .menu = {.name = s("MacroRecord1"),
                  .caption = s("Template Recor&der..."),
                  .key = Ctrl_T,
                  .checkable = true},
         .rules = {.enabled = rightActive, .checked = recording}},

        // Format menu and the formatting buttons. The alignment items' marks follow the
        // paragraph at the caret; the buttons and the Bullets item show what the formatting
        // commands last showed of the selection.
        {.id = Id::LeftJustify,
         .menu = {.name = s("LeftJustify1"),
                  .caption = s("&Left Justify"),
                  .checkable = true,
                  .rules = {.checked = alignedLeft}},
         .button = {.name = s("LeftJButton"),
                    .caption = s("Align Left|"),
                    .icon = s("format-justify-left"),
                    .checkable = true,
                    .startsHidden = true,
                    .startsChecked = true},
         .rules = richFormatting(shownLeft)},
        {.id = Id::Center,
         .menu = {.name = s("Center1"),
                  .caption = s("&Center"),
                  .checkable = true,
                  .rules = {.checked = centred}},
         .button = {.name = s("CenterJButton"),
                    .caption = s("Center|"),
                    .icon = s("format-justify-center"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownCentred)},
        {.id = Id::RightJustify,
         .menu = {.name = s("RightJustify1"),
                  .caption = s("&Right Justify"),
                  .checkable = true,
                  .rules = {.checked = alignedRight}},
         .button = {.name = s("RightJButton"),
                    .caption = s("Align Right|"),
                    .icon = s("format-justify-right"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownRight)},
        {.id = Id::Bullets,
         .menu = {.name = s("Bullets1"), .caption = s("&Bullets"), .checkable = true},
         .button = {.name = s("BulletButton"),
                    .caption = s("Bullets|"),
                    .icon = s("format-list-unordered"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownBullet)},
        {.id = Id::Margins,
         .menu = {.name = s("Margins1"), .caption = s("&Margins...")},
         .rules = {.enabled = rightActive}},
        {.id = Id::Font,
         .menu = {.name = s("Font1"), .caption = s("Display &Font...")},
         .rules = {.enabled = rightActive, .caption = fontCaption}},
        // The item's check and the button's down state show word wrap.
        {.id = Id::Wordwrap,
         .menu = {.name = s("Wordwrap1"), .caption = s("&WordWrap"), .checkable = true},
         .button = {.name = s("wordwbutton"),
                    .caption = s("Word Wrap|"),
                    .icon = s("format-justify-fill"),
                    .checkable = true},
         .rules = {.enabled = splitClosed, .checked = rightWraps}},
        {.id = Id::Split,
         .menu = {.name = s("Split1"),
                  .caption = s("&Split Window"),
                  .key = Qt::Key_F11,
                  .checkable = true},
         .popup = {.name = s("Split2"),
                   .caption = s("&Split Window"),
                   .key = Qt::Key_F11,
                   .checkable = true},
         .button = {.name = s("SplitButton"),
                    .caption = s("Split Window|"),
                    .icon = s("view-split-left-right"),
                    .checkable = true},
         .rules = {.checked = splitOpen}},
        {.id = Id::FlipSizes,
         .menu = {.name = s("FlipSizes1"),
                  .caption = s("Switch Side Si&zes"),
                  .key = Qt::Key_F8,
                  .startsHidden = true},
         .rules = {.enabled = splitOpen, .visible = splitOpen}},
        // The style buttons' down state is the style the formatting commands last showed.
        {.id = Id::Bold,
         .button = {.name = s("BoldButton"),
                    .caption = s("Bold|"),
                    .icon = s("format-text-bold"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownBold)},
        {.id = Id::Italic,
         .button = {.name = s("ItalicButton"),
                    .caption = s("Italic|"),
                    .icon = s("format-text-italic"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownItalic)},
        {.id = Id::Underline,
         .button = {.name = s("UnderlineButton"),
                    .caption = s("Underline|"),
                    .icon = s("format-text-underline"),
                    .checkable = true,
                    .startsHidden = true},
         .rules = richFormatting(shownUnderline)},
    };
    // Adding rows may move those already in t, so the address of a row may be kept only once the
    // finished table is in commandTable.
    t.insert(t.end(), rest.begin(), rest.end());

    // The View menu: its choices, in their order, and the zoom of plain pads.
    for (const SettingEntry* item : viewMenuItems())
        t.push_back(optionRow(*item));
    // Both keys are recorded by create, so either one brings the item up to date before it acts.
    // The zoom rows have no rules, and a refresh leaves whatever state they have.
    t.push_back({.id = Id::ZoomIn,
                 .menu = {.name = s("ZoomIn1"),
                          .caption = s("Zoom &In"),
                          .key = QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          .altKey = QKeySequence(Qt::CTRL | Qt::Key_Equal)}});
    t.push_back({.id = Id::ZoomOut,
                 .menu = {.name = s("ZoomOut1"),
                          .caption = s("Zoom &Out"),
                          .key = QKeySequence(Qt::CTRL | Qt::Key_Minus)}});
    t.push_back({.id = Id::ResetZoom,
                 .menu = {.name = s("ResetZoom1"),
                          .caption = s("&Reset Zoom"),
                          .key = QKeySequence(Qt::CTRL | Qt::Key_0)}});

    // The Options menu, in its order.
    for (const SettingEntry* item : optionsMenuItems())
        t.push_back(optionRow(*item));

    // Pads menu and the pop-up's pad items; their captions and hints follow the pad table.
    for (int k = 1; k <= 10; ++k)
        t.push_back({.id = Id::ShowPad,
                     .k = k,
                     .menu = {.name = numbered("PFile%1menu", k),
                              .caption = padStartCaption(k),
                              .checkable = true},
                     .popup = {.name = numbered("param%1menu", k),
                               .caption = padStartCaption(k),
                               .checkable = true,
                               .startsHidden = true},
                     .rules = {.visible = padUsed,
                               .checked = padShownOnTheRight,
                               .caption = padCaption,
                               .hint = padFile}});

    // Without rules these rows get an empty PlaceState and stay as built. F1 still counts as a
    // command key, and prepareKey answers with the action's own enabled state.
    t.push_back(
        {.id = Id::QuilletNotes,
         .menu = {.name = s("QuilletNotes1"), .caption = s("&Quillet Notes"), .key = Qt::Key_F1}});
    t.push_back({.id = Id::About, .menu = {.name = s("About1"), .caption = s("&About Quillet")}});
    return t;
}

} // namespace

const std::vector<Command>& commandTable() {
    // Built at the first call and kept to the end of the program, which is what lets
    // CommandActions hold row addresses and compare them. Nothing that buildTable calls may ask
    // for commandTable, as that would enter this initialisation a second time.
    static const std::vector<Command> table = buildTable();
    return table;
}

const std::vector<SeparatorRule>& separatorRules() {
    // The separators have no row number and refresh passes 0, so the history and pad rules are
    // wrapped to ask about entry 1. With 0, historyListed would run no round of its loop and
    // answer from ShowFileList alone, and padUsed would index the array at -1. adoptSeparator
    // compares these names with the object names, so a separator must be named before it is
    // adopted.
    static const std::vector<SeparatorRule> rules = {
        {"N2", [](C c, int) { return historyListed(c, 1); }},
        {"N5", richRight},
        {"N6", richRight},
        {"N12", [](C c, int) { return padUsed(c, 1); }},
    };
    return rules;
}
