/*
 * Finds, reorders and removes pads in a fixed array of slots. Lookups compare fs_.identity keys,
 * so two spellings of one file can share a slot, while removeExact compares the stored names
 * themselves. Slot numbers start at 1 and array indexes at 0.
 */
#include "pads/padtable.h"

#include "pads/movetofront.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"

bool PadTable::sameFile(const QString& a, const QString& b) const {
    return ::sameFile(fs_, a, b);
}

int PadTable::findSlot(const QString& name) const {
    const QString key = fs_.identity(name);
    for (int n = 1; n <= kPadCount; ++n) {
        if (fs_.identity(slot(n).fileName) == key)
            return n;
    }
    return 0;
}

void PadTable::storePosition(const QString& name, ViewPosition view) {
    if (const int n = findSlot(name))
        slots_[n - 1].view = view;
}

void PadTable::storeNotKept(const QString& name, RtfNotKeptKinds kinds) {
    // A missing file's name may match a free slot, which belongs to no pad.
    if (const int n = findSlot(name); n && inUse(n))
        slots_[n - 1].notKept = kinds;
}

// The slot handed to moveToFront has empty notKept kinds, so the search catches the old ones and
// they are put back after the move.
bool PadTable::bringToFront(const QString& name, ViewPosition view) {
    const QString key = fs_.identity(name);
    RtfNotKeptKinds notKept; // the pad's own, when it is in the table already
    const bool found = moveToFront<PadSlot>(slots_, PadSlot{name, view, {}}, [&](const PadSlot& s) {
        const bool same = fs_.identity(s.fileName) == key;
        if (same)
            notKept = s.notKept;
        return same;
    });
    slots_.front().notKept = notKept;
    return found;
}

// With n = 3, slots 4 to 10 move to 3 to 9 and slot 10 becomes free.
void PadTable::removePad(int n) {
    for (int k = n - 1; k + 1 < kPadCount; ++k)
        slots_[k] = slots_[k + 1];
    slots_.back() = PadSlot{};
}

bool PadTable::removeExact(const QString& name) {
    for (int n = 1; n <= kPadCount; ++n) {
        if (slot(n).fileName == name) {
            removePad(n);
            return true;
        }
    }
    return false;
}
