// The file-name tab strip as data: one row per tab with the pad's full name, in the order the
// pads were first loaded. The window mirrors it onto its tab bar.
#pragma once

#include <QStringList>

inline constexpr int kMaxTabs = 10;

struct PadTabs {
    QStringList rows; // full names, row i is tab i
    int index = -1;   // selected tab, -1 for none
    bool shown = false;

    int count() const { return int(rows.size()); }
};
