// The move-to-front rule shared by the pad table and the edited-file history: a name already
// listed moves to the top and the entries above its old place move down one; a new name enters
// at the top and pushes the last entry out. The last entry itself is never compared.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

// Returns true when the item was found (already first, or among entries 2..n-1).
template <typename Entry, typename Matches>
bool moveToFront(std::span<Entry> entries, Entry item, Matches matches) {
    if (entries.empty())
        return false;
    if (matches(entries[0]))
        return true;
    Entry carry = std::exchange(entries[0], std::move(item));
    for (std::size_t k = 1; k + 1 < entries.size(); ++k) {
        if (matches(entries[k])) {
            entries[k] = std::move(carry);
            return true;
        }
        std::swap(carry, entries[k]);
    }
    entries.back() = std::move(carry);
    return false;
}
