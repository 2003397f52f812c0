// Which Edit-menu and pop-up items can act, worked out from the state at the moment a menu
// opens. Pure data in, pure data out, so the rules can be checked without a window.
#pragma once

#include <QChar>
#include <QString>
#include <array>

struct ItemState {
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool operator==(const ItemState&) const = default;
};

struct CommandContext {
    bool leftActive = false;
    bool canUndo = false; // of the right side
    int selLength = 0;    // of the active side
    QChar selectedChar;   // the one selected character when selLength is 1
    bool clipboardHasText = false;
    bool hasLines = false; // the active side holds text
    bool lastFindTextSet = false;
    bool plainMode = true;  // of the active side
    bool recording = false; // a template is being recorded
    bool splitOpen = false;
    QString currentFile;
    QString lFilename;
};

struct EditMenuState {
    ItemState Undo1, Cut1, Copy1, Paste1, SelectAll1, Find1, FindNext1, Replace1, SelectedPrev1,
        SelectedNext1, Matching1, Macro1, MacroRecord1, FlipLocations1;
};

struct PopupMenuState {
    ItemState Undo2, Cut2, Copy2, Paste2, Previous2, Next2, FindNext2, Split2, FlipFiles2,
        FlipLocations2;
};

struct FileMenuContext {
    bool twoPads = false; // slot 2 of the pad table is in use
    bool leftActive = false;
    bool hasLines = false; // the right side holds text
    bool modified = false; // of the right side
    bool splitOpen = false;
    QString currentFile;
    QString lFilename;
    std::array<bool, 8> historyUsed{};
    bool showFileList = true;
};

struct FileMenuState {
    ItemState New1, Save1, SaveAs1, SaveAll1, Close1, CloseAll1, FlipFiles1, N2, PrintSetup1,
        Print1;
    std::array<ItemState, 8> MenuFile;
};

EditMenuState editMenuState(const CommandContext& c);
FileMenuState fileMenuState(const FileMenuContext& c);
PopupMenuState popupMenuState(const CommandContext& c);
bool isBracket(QChar c);
