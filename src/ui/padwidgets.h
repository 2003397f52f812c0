// Mirrors the pad table and the tab strip model onto the menu items and the tab bar.
#pragma once

#include <array>

class QAction;
class PadTabBar;
class History;
class PadTable;
struct PadTabs;

using PadItems = std::array<QAction*, 10>;

// Caption "P&k  name" and the full name as hint, for the Pads menu and pop-up pad items.
void refreshPadCaptions(const PadTable& table, const PadItems& padsMenu, const PadItems& popup);
// Caption "&k  name" and the full name as hint, for the history items of the File menu.
void refreshHistoryCaptions(const History& history, const std::array<QAction*, 8>& items);
void syncTabBar(PadTabBar& bar, const PadTabs& tabs);
