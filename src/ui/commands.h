// The program's commands, each declared once: where it stands (main-menu item, pop-up twin,
// tool-bar button) and the rules that decide, from one snapshot of the window's state, whether
// each of those places is enabled, shown, checked and what it reads. Pure data and pure
// functions, so every rule can be checked without a window; commandactions.h applies them.
#pragma once

#include "editor/textformatting.h"

#include <QChar>
#include <QKeySequence>
#include <QString>
#include <array>
#include <optional>
#include <vector>

enum class CommandId {
    // File menu.
    New,
    Open,
    Save,
    SaveAs,
    SaveAll,
    Close,
    CloseAll,
    FlipFiles,
    OpenHistory, // numbered 1..8
    PrintSetup,
    Print,
    Exit,
    // Edit menu.
    Undo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Find,
    FindNext,
    Replace,
    SelectedPrev,
    SelectedNext,
    Matching,
    GoToLine,
    Endoffile,
    FlipLocations,
    Macro,
    MacroRecord,
    // Format menu and the formatting buttons.
    LeftJustify,
    Center,
    RightJustify,
    Bullets,
    Margins,
    Font,
    Wordwrap,
    Split,
    FlipSizes,
    Bold,
    Italic,
    Underline,
    // Options menu and the Auto Indent button.
    AutoIndent,
    AutoIndentButton,
    CreateBackups,
    FollowOpen,
    FollowSaveAs,
    InsertSpaces,
    SetSpaces,
    MaxSize,
    PrinterControlCopies,
    OpenFileEdit,
    SaveFilterEdit,
    FindsToTop,
    ShowFilelist,
    ShowFileTabs,
    ShowToolBar,
    ShowHints,
    ShowStatus,
    SaveOnExit,
    // Pads and Help menus.
    ShowPad, // numbered 1..10
    QuilletNotes,
    About,
};

enum class Place { Menu, Popup, Button };

// The Options menu's marks as the settings report them (see MainForm::optionMarks).
struct OptionMarks {
    bool autoIndent = false;
    bool autoIndentEnabled = true;
    bool createBackups = false;
    bool followOpen = true;
    bool followSaveAs = true;
    bool insertSpaces = true;
    bool tabWidthShown = true;
    QString tabWidthCaption;
    bool printerControlsCopies = true;
    bool findsToTop = true;
    bool showFileList = true;
    bool showFileTabs = true;
    bool showToolBar = true;
    bool showHints = true;
    bool showStatusBar = true;
    bool saveOnExit = false;
    bool operator==(const OptionMarks&) const = default;
};

// What some places remember between the moments that set them, because their rule says "not
// changed here" at other moments.
struct CommandMemory {
    // SaveButton: lit by a modified, non-empty right side at a status refresh; put out by the
    // file commands that leave nothing to save and by the left side taking the focus.
    bool saveLit = false;
    // PasteButton: the clipboard as last looked at (start-up, Copy, the focus coming back to
    // the right side), not as it is now.
    bool pasteLit = false;
    // The pad items' check mark, as the last opening of a menu holding them worked it out.
    int checkedPad = 0;
    bool operator==(const CommandMemory&) const = default;
};

// A status refresh of the right side: a modified text lights the Save button unless it is
// empty; an unmodified one leaves the button as it was.
void noteModifiedMark(CommandMemory& memory, bool modified, bool empty);
// The focus moved into the other side: the left side puts the Save button out, the right side
// has the Paste button look at the clipboard (the right side's status refresh follows).
void noteSideEntered(CommandMemory& memory, bool left, bool clipboardHasText);

// One snapshot of everything a rule may read.
struct CommandContext {
    // The two sides of the split window.
    bool leftActive = false;
    bool splitOpen = false;
    QString currentFile;
    QString lFilename;
    // The active side's editor.
    int selLength = 0;
    QChar selectedChar; // the one selected character when selLength is 1
    bool hasLines = false;
    bool plainMode = true;
    // The right side's editor, whichever side is active.
    bool canUndo = false;
    bool rightModified = false;
    bool rightHasLines = false;
    bool rightPlainMode = true;
    bool rightWraps = false;
    // State kept by other modules.
    bool clipboardHasText = false; // from the clipboard cache, never read at a key
    bool lastFindTextSet = false;
    bool recording = false; // a template is being recorded
    std::array<bool, 10> padUsed{};
    std::array<bool, 8> historyUsed{};
    OptionMarks options;
    CommandMemory memory;
    // The right side's paragraph at the caret.
    ParagraphAlignment rightAlignment = ParagraphAlignment::Left;
    bool operator==(const CommandContext&) const = default;
};

// A rule reads the snapshot and the row's number (1-based for the numbered commands, else 0).
using Test = bool (*)(const CommandContext& c, int k);
using Text = QString (*)(const CommandContext& c, int k);

// An absent rule leaves that property as the place was built or as its feature sets it.
struct Rules {
    Test enabled = nullptr;
    Test visible = nullptr;
    Test checked = nullptr;
    Text caption = nullptr;
};

struct Placement {
    QString name{};    // object name; empty when the command has no such place
    QString caption{}; // menu item: caption with its access key; button: its hint "tip|long"
    QKeySequence key{};
    QString icon{}; // buttons: the icon's theme name
    bool checkable = false;
    bool startsDisabled = false;
    bool startsHidden = false;
    Rules rules{}; // each rule given here replaces the command's own for this place
};

struct Command {
    CommandId id{};
    int k = 0;
    Placement menu{};
    Placement popup{}; // runs the same handler as its main-menu twin and shows the same key
    Placement button{};
    Rules rules{}; // shared by every place
};

const std::vector<Command>& commandTable();
const Command& command(CommandId id, int k = 0);
const Placement& placement(const Command& command, Place place);

// What the rules say about one place; an empty optional is a property no rule governs.
struct PlaceState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> checked;
    std::optional<QString> caption;
};

PlaceState evaluate(const Command& command, Place place, const CommandContext& c);

// Separators that come and go with the items beside them, by object name.
struct SeparatorRule {
    const char* name;
    Test visible;
};
const std::vector<SeparatorRule>& separatorRules();

bool isBracket(QChar c);
