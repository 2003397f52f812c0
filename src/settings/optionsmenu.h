// The Options menu as the settings table describes it: its items in menu order, each item's
// state read straight from the options, the items whose click only flips their option, and the
// Maximum File Size command. The command table makes the menu's rows from these.
#pragma once

#include "settings/options.h"
#include "settings/settingstable.h"

#include <QString>
#include <optional>
#include <span>

class NumberPrompt;

// Every entry of the settings table with an Options item, by its place: entry k - 1 is item k.
std::span<const SettingEntry* const> optionsMenuItems();
// The same for the View menu's items.
std::span<const SettingEntry* const> viewMenuItems();
// Item k of the menu, 1 first; throws std::out_of_range past the last.
const SettingEntry& optionsMenuItem(int k);
const SettingEntry& viewMenuItem(int k);

// What an item shows; a property its role does not govern is left as the item stands.
struct OptionItemState {
    std::optional<bool> checked;
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<QString> caption;
};

OptionItemState optionItemState(const SettingEntry& entry, const Options& options,
                                bool leftSideActive);

// Flips the option of a Flip item and gives its new value; nothing (and no change) for any
// other entry.
std::optional<bool> toggleOption(Options& options, const SettingEntry& entry);

// Asks for the largest file to load, clamped to 64000..5000000; nothing when cancelled. Throws
// CommandError for a number too large for 32 bits.
std::optional<int> askMaxFileSize(NumberPrompt& prompt, int current);
