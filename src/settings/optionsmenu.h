// The Options menu as the settings table describes it: each item's state when the menu opens,
// the items whose click only flips their option, and the Maximum File Size command.
#pragma once

#include "settings/options.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class Prompter;

// What opening the menu sets on one item; what is not given stays as it is.
struct OptionItemState {
    QString item; // the item's object name
    std::optional<bool> checked;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<QString> caption;
};

// Every item of the table with a state, in the table's order.
std::vector<OptionItemState> optionItemStates(const Options& options, bool leftSideActive);

// An item whose click only flips its option; follows names a widget to show exactly while the
// option is on (the window then refits the editors), or is empty.
struct OptionToggle {
    QString item;
    QString follows;
};

std::vector<OptionToggle> optionToggles();

// Flips the option of a toggle item and gives its new value; nothing (and no change) for any
// other item.
std::optional<bool> toggleOption(Options& options, QStringView item);

// The same states, one field per item, for callers that ask by field.
struct OptionsMenuState {
    bool AutoIndent1 = false;
    bool AutoIndent1Enabled = true;
    bool CreateBackups1 = false;
    bool FollowOpen1 = false;
    bool FollowSaveAs1 = false;
    bool InsertSpaces1 = false;
    bool SetSpaces1Visible = false;
    QString SetSpaces1Caption;
    bool PrinterControlCopies1 = false;
    bool FindsToTop = false;
    bool ShowFilelist1 = false;
    bool ShowFileTabs1 = false;
    bool ShowToolBar1 = false;
    bool ShowHints1 = false;
    bool ShowStatus1 = false;
    bool SaveOnExit1 = false;
};

OptionsMenuState optionsMenuState(const Options& options, bool leftSideActive);

// Asks for the largest file to load, clamped to 64000..5000000; nothing when cancelled. Throws
// CommandError for a number too large for 32 bits.
std::optional<int> askMaxFileSize(Prompter& prompter, int current);
