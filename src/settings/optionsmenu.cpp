// The Options menu's states and toggles, walked from the settings table.
#include "settings/optionsmenu.h"

#include "platform/integers.h"
#include "platform/prompter.h"
#include "settings/options.h"
#include "settings/settingstable.h"

#include <algorithm>

namespace {

// Walks the settings table to work out what the menu items show and which of them a click flips.
// optionItemStates builds a list from a copy of the options, and optionsMenuState looks up its
// fields in that list by item name. toggleOption changes the caller's options directly, so the
// states must be asked for again afterwards. askMaxFileSize stands apart and turns a typed number
// into a size within range.
bool isOn(const SettingValue& value) {
    // An integer option counts as on for any value but 0. A string value would make the std::get
    // below throw.
    if (const int* n = std::get_if<int>(&value))
        return *n != 0;
    return std::get<bool>(value);
}

QString tabWidthCaption(const Options& o) {
    return o.SpacesForTabs ? QStringLiteral("   Tab &Width... (%1 spaces)").arg(o.tabspacewidth)
                           : QStringLiteral("   Tab &Width...");
}

} // namespace

std::vector<OptionItemState> optionItemStates(const Options& options, bool leftSideActive) {
    const SettingsRecord record{options, {}, {}};
    std::vector<OptionItemState> states;
    for (const SettingEntry& e : settingsTable()) {
        if (!e.item.name)
            continue;
        OptionItemState s{QString::fromLatin1(e.item.name), {}, {}, {}, {}};
        switch (e.item.role) {
        case ItemRole::None:
            // This continues the table loop, not just the switch, so an item without a role adds
            // no state.
            continue;
        case ItemRole::Check:
        case ItemRole::Flip:
            s.checked = isOn(valueOf(e, record));
            break;
        case ItemRole::TabWidth:
            s.visible = options.SpacesForTabs;
            s.caption = tabWidthCaption(options);
            break;
        }
        // Independent of the role, so an item can get both checked and enabled. For other items
        // enabled stays empty.
        if (e.item.offWhileLeftSide)
            s.enabled = !leftSideActive;
        states.push_back(std::move(s));
    }
    return states;
}

std::vector<OptionToggle> optionToggles() {
    std::vector<OptionToggle> toggles;
    for (const SettingEntry& e : settingsTable())
        if (e.item.role == ItemRole::Flip)
            toggles.push_back({QString::fromLatin1(e.item.name),
                               e.item.follows ? QString::fromLatin1(e.item.follows) : QString()});
    return toggles;
}

std::optional<bool> toggleOption(Options& options, QStringView item) {
    for (const SettingEntry& e : settingsTable()) {
        if (e.item.role != ItemRole::Flip || item != QLatin1StringView(e.item.name))
            continue;
        // get_if gives null unless the row's field is a bool member, so a row of another type
        // changes nothing.
        bool Options::*const* field = std::get_if<bool Options::*>(&e.field);
        if (!field)
            return std::nullopt;
        // *field is the member pointer, and options.**field is the bool it selects in the caller's
        // options.
        options.** field = !(options.**field);
        return options.**field;
    }
    return std::nullopt;
}

OptionsMenuState optionsMenuState(const Options& options, bool leftSideActive) {
    const std::vector<OptionItemState> states = optionItemStates(options, leftSideActive);
    // Each name asked for must have a table row that fills the state read: Check or Flip for
    // checked, TabWidth for visible and caption, offWhileLeftSide for enabled. The reference
    // points into states.
    const auto of = [&](const char* item) -> const OptionItemState& {
        return *std::ranges::find(states, QString::fromLatin1(item), &OptionItemState::item);
    };
    OptionsMenuState s;
    s.AutoIndent1 = *of("AutoIndent1").checked;
    s.AutoIndent1Enabled = *of("AutoIndent1").enabled;
    s.CreateBackups1 = *of("CreateBackups1").checked;
    s.FollowOpen1 = *of("FollowOpen1").checked;
    s.FollowSaveAs1 = *of("FollowSaveAs1").checked;
    s.InsertSpaces1 = *of("InsertSpaces1").checked;
    s.SetSpaces1Visible = *of("SetSpaces1").visible;
    s.SetSpaces1Caption = *of("SetSpaces1").caption;
    s.PrinterControlCopies1 = *of("PrinterControlCopies1").checked;
    s.FindsToTop = *of("FindsToTop").checked;
    s.ShowFilelist1 = *of("ShowFilelist1").checked;
    s.ShowFileTabs1 = *of("ShowFileTabs1").checked;
    s.ShowToolBar1 = *of("ShowToolBar1").checked;
    s.ShowHints1 = *of("ShowHints1").checked;
    s.ShowStatus1 = *of("ShowStatus1").checked;
    s.SaveOnExit1 = *of("SaveOnExit1").checked;
    return s;
}

std::optional<int> askMaxFileSize(Prompter& prompter, int current) {
    const QString number = prompter.enterNumber({QStringLiteral("Max. File Size"),
                                                 QStringLiteral("(Between 64000 and 5000000)"),
                                                 QString::number(current)});
    if (number.isEmpty())
        return std::nullopt;
    // A number out of range is not refused: 1000 becomes 64000 and 9000000 becomes 5000000.
    return std::clamp(parseInteger(number), kMinMaxLength, kMaxMaxLength);
}
