// Looking commands up in the table and working out a place's state from its rules.
#include "ui/commands.h"

#include <stdexcept>

bool isBracket(QChar c) {
    return QStringLiteral("()[]{}").contains(c);
}

void noteModifiedMark(CommandMemory& memory, bool modified, bool empty) {
    if (modified)
        memory.saveLit = !empty;
}

void noteSideEntered(CommandMemory& memory, bool left, bool clipboardHasText) {
    memory.sidesSwitched = true;
    if (left)
        memory.saveLit = false;
    else
        memory.pasteLit = clipboardHasText;
}

const Command& command(CommandId id, int k) {
    for (const Command& row : commandTable()) {
        if (row.id == id && row.k == k)
            return row;
    }
    throw std::out_of_range("no such command in the table");
}

const Command& optionCommand(const SettingField& field) {
    const SettingEntry& entry = settingEntry(field);
    if (!entry.item.name)
        throw std::out_of_range("the settings entry has no Options item");
    // The item's place in its menu is the same value optionRow stored as the row's k.
    return command(entry.item.menu == ItemMenu::View ? CommandId::ViewOption : CommandId::Option,
                   entry.item.place);
}

const Placement& placement(const Command& command, Place place) {
    switch (place) {
    case Place::Menu:
        return command.menu;
    case Place::Popup:
        return command.popup;
    case Place::Button:
        break;
    }
    return command.button;
}

namespace {
// Each property falls back on its own: PasteButton has its own enabled rule, while Paste1 and
// Paste2 take the shared one.
template <typename Rule> Rule chosen(Rule own, Rule shared) {
    return own ? own : shared;
}
} // namespace

PlaceState evaluate(const Command& command, Place place, const CommandContext& c) {
    const Rules& own = placement(command, place).rules;
    const Rules& shared = command.rules;
    PlaceState state;
    if (Test enabled = chosen(own.enabled, shared.enabled))
        state.enabled = enabled(c, command.k);
    if (Test visible = chosen(own.visible, shared.visible))
        state.visible = visible(c, command.k);
    if (Test checked = chosen(own.checked, shared.checked))
        state.checked = checked(c, command.k);
    if (Text caption = chosen(own.caption, shared.caption))
        state.caption = caption(c, command.k);
    if (Text hint = chosen(own.hint, shared.hint))
        state.hint = hint(c, command.k);
    return state;
}
