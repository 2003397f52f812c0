// Captions and states of the menu items that list the pads.
#pragma once

#include <QString>
#include <array>

class PadTable;

// "P&1  main.c" ... "P&9  x", "P1&0  y"; a free slot gives the bare prefix.
QString padItemCaption(int k, const QString& fileName);

struct PadItemsState {
    std::array<bool, 10> visible{};
    int checked = 0; // 1-based slot whose item carries the check mark, 0 for none
};

// Items of used slots are shown; the first used slot that is the same file as the right
// side's pad is checked.
PadItemsState padItemsState(const PadTable& table, const QString& currentFile);
