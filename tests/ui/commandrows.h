// What the command rules' tests share: a place by its command, place and number, its state as one
// letter, a row of letters, and a snapshot made by changing the default one.
#pragma once

#include "ui/commands.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

struct PlaceRef {
    CommandId id;
    Place place;
    int k = 0;
};

// e = enabled, - = disabled, h = hidden, c = checked (and enabled). A property no rule governs
// counts as the place's state at start: shown, enabled, unchecked.
inline char letter(const PlaceState& s) {
    if (s.visible && !*s.visible)
        return 'h';
    if (s.enabled && !*s.enabled)
        return '-';
    return s.checked && *s.checked ? 'c' : 'e';
}

inline std::string row(std::initializer_list<PlaceRef> places, const CommandContext& c) {
    std::string letters;
    for (const PlaceRef& p : places)
        letters += letter(evaluate(command(p.id, p.k), p.place, c));
    return letters;
}

inline char separator(const char* name, const CommandContext& c) {
    for (const SeparatorRule& rule : separatorRules()) {
        if (std::string(rule.name) == name)
            return rule.visible(c, 0) ? 'e' : 'h';
    }
    ADD_FAILURE() << "no rule for separator " << name;
    return '?';
}

inline CommandContext ctx(const std::function<void(CommandContext&)>& change) {
    CommandContext c;
    change(c);
    return c;
}
