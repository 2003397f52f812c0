// The Options menu's items and states, walked from the settings table.
#include "settings/optionsmenu.h"

#include "platform/integers.h"
#include "platform/numberprompt.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// A check shows a yes-or-no option, or a number that is on unless it is 0.
bool isOn(const SettingEntry& entry, const Options& options) {
    // An entry is bound to one kind of field, and get_if gives null for the other kinds, so each
    // is tried in turn. PrintControlCopy takes the number branch: 1 shows a check, 0 none.
    if (const auto* flag = std::get_if<bool Options::*>(&entry.field))
        return options.**flag;
    if (const auto* number = std::get_if<int Options::*>(&entry.field))
        return options.**number != 0;
    throw std::logic_error("a checked Options item shows an option of the program");
}

QString tabWidthCaption(const Options& o) {
    return o.SpacesForTabs ? QStringLiteral("   Tab &Width... (%1 spaces)").arg(o.tabspacewidth)
                           : QStringLiteral("   Tab &Width...");
}

std::vector<const SettingEntry*> itemsByPlace(ItemMenu menu) {
    std::vector<const SettingEntry*> items;
    for (const SettingEntry& e : settingsTable())
        if (e.item.name && e.item.menu == menu)
            items.push_back(&e);
    // The table stands in another order than the menu: ShowToolBar is its first entry but has
    // place 14.
    std::ranges::sort(items, {}, [](const SettingEntry* e) { return e->item.place; });
    return items;
}

} // namespace

std::span<const SettingEntry* const> optionsMenuItems() {
    // Built at the first call and kept for the rest of the run, so the returned span stays valid.
    static const std::vector<const SettingEntry*> items = itemsByPlace(ItemMenu::Options);
    return items;
}

std::span<const SettingEntry* const> viewMenuItems() {
    static const std::vector<const SettingEntry*> items = itemsByPlace(ItemMenu::View);
    return items;
}

const SettingEntry& optionsMenuItem(int k) {
    const std::span<const SettingEntry* const> items = optionsMenuItems();
    // The test comes before the subtraction, since k = 0 would otherwise turn into a huge index.
    // With 17 items, k = 17 reads items[16] and k = 18 throws.
    if (k < 1 || k > int(items.size()))
        throw std::out_of_range("no such item in the Options menu");
    return *items[size_t(k - 1)];
}

const SettingEntry& viewMenuItem(int k) {
    const std::span<const SettingEntry* const> items = viewMenuItems();
    if (k < 1 || k > int(items.size()))
        throw std::out_of_range("no such item in the View menu");
    return *items[size_t(k - 1)];
}

OptionItemState optionItemState(const SettingEntry& entry, const Options& options,
                                bool leftSideActive) {
    OptionItemState s;
    // A role that sets nothing here leaves the optionals empty, which tells the caller to leave
    // the item as it stands.
    switch (entry.item.role) {
    case ItemRole::None:
    case ItemRole::Ask:
        break;
    case ItemRole::Check:
    case ItemRole::Flip:
        s.checked = isOn(entry, options);
        break;
    case ItemRole::TabWidth:
        s.visible = options.SpacesForTabs;
        s.caption = tabWidthCaption(options);
        break;
    }
    // This applies whatever the role: the Autoindent item gets both a check and an enabled state.
    if (entry.item.offWhileLeftSide)
        s.enabled = !leftSideActive;
    return s;
}

std::optional<bool> toggleOption(Options& options, const SettingEntry& entry) {
    bool Options::*const* field = std::get_if<bool Options::*>(&entry.field);
    // Both tests are needed: AutoIndentOn is a bool too, but its Check role means that a click
    // must do more than flip it here.
    if (entry.item.role != ItemRole::Flip || !field)
        return std::nullopt;
    options.** field = !(options.**field);
    return options.**field;
}

std::optional<int> askMaxFileSize(NumberPrompt& prompt, int current) {
    const QString number = prompt.enterNumber({QStringLiteral("Max. File Size"),
                                               QStringLiteral("(Between 64000 and 5000000)"),
                                               QString::number(current)});
    if (number.isEmpty())
        return std::nullopt;
    // The clamp follows the parsing, so 100 becomes 64000 and 9000000 becomes 5000000.
    return std::clamp(parseInteger(number), kMinMaxLength, kMaxMaxLength);
}
