// Mirrors the tab strip model onto the tab bar. (The pad and history items are commands: their
// captions and hints are rules of the command table.)
#pragma once

class PadTabBar;
struct PadTabs;

void syncTabBar(PadTabBar& bar, const PadTabs& tabs);
