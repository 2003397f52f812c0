// The Options menu's check marks and captions, worked out when the menu opens, and the Maximum
// File Size command.
#pragma once

#include <QString>
#include <optional>

struct Options;
class Prompter;

struct OptionsMenuState {
    bool AutoIndent1 = false;
    bool AutoIndent1Enabled = true;
    bool CreateBackups1 = false;
    bool FollowOpen1 = false;
    bool FollowSaveAs1 = false;
    bool InsertSpaces1 = false;
    bool SetSpaces1Visible = false;
    QString SetSpaces1Caption;
    bool PrinterControlCopies1 = false;
    bool FindsToTop = false;
    bool ShowFilelist1 = false;
    bool ShowFileTabs1 = false;
    bool ShowToolBar1 = false;
    bool ShowHints1 = false;
    bool ShowStatus1 = false;
    bool SaveOnExit1 = false;
};

OptionsMenuState optionsMenuState(const Options& options, bool leftSideActive);

inline constexpr int kMinMaxLength = 64000;
inline constexpr int kMaxMaxLength = 5000000;

// Asks for the largest file to load, clamped to 64000..5000000; nothing when cancelled. Throws
// CommandError for a number too large for 32 bits.
std::optional<int> askMaxFileSize(Prompter& prompter, int current);
