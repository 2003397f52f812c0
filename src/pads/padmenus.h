// Captions and states of the menu items that list the pads.
#pragma once

#include <QString>
#include <array>

class PadTable;

// "P&1  main.c" ... "P&9  x", "P1&0  y"; a free slot gives the bare prefix.
QString padItemCaption(int k, const QString& fileName);

// The 1-based slot whose pad items carry the check mark: the first used slot that is the same
// file as the right side's pad; 0 for none.
int checkedPadItem(const PadTable& table, const QString& currentFile);
