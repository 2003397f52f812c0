/*
 * Keeps the pads in order of last use, slot 1 in front; slots count from 1, the array from 0.
 * Lookups compare file identities, while removeExact wants the very spelling stored.
 */
#include "pads/padtable.h"

#include "pads/movetofront.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"

bool PadTable::SameFile(const QString& a, const QString& b) const {
    return sameFile(fs_, a, b);
}

int PadTable::findSlot(const QString& name) const {
    const QString key = fs_.identity(name);
    for (int n = 1; n <= kPadCount; ++n) {
        if (fs_.identity(slot(n).FileName) == key)
            return n;
    }
    return 0;
}

void PadTable::StorePadPosition(const PadRegister& reg) {
    if (const int n = findSlot(reg.PadTarget)) {
        slots_[n - 1].TopLine = reg.PadTargetTopLine;
        slots_[n - 1].CaretPos = reg.PadTargetCaretPos;
    }
}

bool PadTable::BringToFront(const PadRegister& reg) {
    const QString key = fs_.identity(reg.PadTarget);
    PadSlot entering{reg.PadTarget, reg.PadTargetTopLine, reg.PadTargetCaretPos};
    // A pad already in slot 1 keeps its stored position; one moved up or newly entered takes the
    // register's.
    return moveToFront<PadSlot>(slots_, entering,
                                [&](const PadSlot& s) { return fs_.identity(s.FileName) == key; });
}

// n must be at least 1, so findSlot's 0 may not be passed on. Removing slot 3 moves slot 4 into
// index 2, and so on.
void PadTable::RemovePad(int n) {
    for (int k = n - 1; k + 1 < kPadCount; ++k)
        slots_[k] = slots_[k + 1];
    slots_.back() = PadSlot{};
}

bool PadTable::removeExact(const QString& name) {
    for (int n = 1; n <= kPadCount; ++n) {
        if (slot(n).FileName == name) {
            RemovePad(n);
            return true;
        }
    }
    return false;
}
