// The program's commands, each declared once: where it stands (main-menu item, pop-up twin,
// tool-bar button) and the rules that decide, from one snapshot of the window's state, whether
// each of those places is enabled, shown, checked, what it reads and what its hint says. Pure
// data and pure functions, so every rule can be checked without a window; commandactions.h
// applies them, and nothing else sets what a place shows.
#pragma once

#include "editor/textformatting.h"
#include "settings/options.h"
#include "settings/settingstable.h"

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
    // The View menu: one row per View item of the settings table, numbered by its place, and
    // the zoom commands.
    ViewOption,
    ZoomIn,
    ZoomOut,
    ResetZoom,
    // The Options menu and the Auto Indent button: one row per item of the settings table,
    // numbered by the item's place in the menu.
    Option,
    // Pads and Help menus.
    ShowPad, // numbered 1..10
    QuilletNotes,
    About,
};

enum class Place { Menu, Popup, Button };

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
    // The Open button: its hint at start is its caption until the focus first moves between
    // the sides; from then on it names the side that has the focus.
    bool sidesSwitched = false;
    bool operator==(const CommandMemory&) const = default;
};

// A status refresh of the right side: a modified text lights the Save button unless it is
// empty; an unmodified one leaves the button as it was.
void noteModifiedMark(CommandMemory& memory, bool modified, bool empty);
// The focus moved into the other side: the left side puts the Save button out, the right side
// has the Paste button look at the clipboard (the right side's status refresh follows).
void noteSideEntered(CommandMemory& memory, bool left, bool clipboardHasText);

// The right side's format where the selection starts, as the formatting commands last showed it:
// the style buttons (whose state is the Tag that decides their next press), the alignment
// buttons and the bullet places.
struct ShownFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    bool bullet = false;
    bool operator==(const ShownFormat&) const = default;
};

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
    bool recording = false;              // a template is being recorded
    std::array<QString, 10> padFiles;    // the pad table's names, empty for a free slot
    std::array<QString, 8> historyFiles; // the edited-file history, empty for a free entry
    Options options; // the Options menu's items read theirs through the settings table
    CommandMemory memory;
    // The right side's paragraph at the caret, and its format as the formatting places show it.
    ParagraphAlignment rightAlignment = ParagraphAlignment::Left;
    ShownFormat shownFormat;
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
    // A button's "tip|long"; a menu item's status text as it stands (a full path may hold '|').
    Text hint = nullptr;
};

struct Placement {
    QString name{};    // object name; empty when the command has no such place
    QString caption{}; // menu item: caption with its access key; button: its hint "tip|long"
    QKeySequence key{};
    QKeySequence altKey{}; // a second key for the same place (Ctrl+= beside Ctrl++)
    QString icon{}; // buttons: the icon's theme name
    bool checkable = false;
    bool startsDisabled = false;
    bool startsHidden = false;
    bool startsChecked = false;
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
// The Options row made from the settings entry bound to field.
const Command& optionCommand(const SettingField& field);
const Placement& placement(const Command& command, Place place);

// What the rules say about one place; an empty optional is a property no rule governs.
struct PlaceState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> checked;
    std::optional<QString> caption;
    std::optional<QString> hint;
};

PlaceState evaluate(const Command& command, Place place, const CommandContext& c);

// Separators that come and go with the items beside them, by object name.
struct SeparatorRule {
    const char* name;
    Test visible;
};
const std::vector<SeparatorRule>& separatorRules();

bool isBracket(QChar c);
