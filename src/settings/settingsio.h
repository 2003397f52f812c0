// Reading the stored settings when the window is first shown, and writing them at exit, by
// walking the settings table group by group: a value that is missing or of the wrong type ends
// its group silently, and the fields the rest of the group would have set keep their values.
#pragma once

#include "settings/options.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Prompter;
class SettingsStore;
struct CommandLineOptions;

inline const QString kVersionText = QStringLiteral("(Quillet) Version 1.2");

// What reading found beyond the option fields, for the window to apply.
struct StoredWindow {
    std::optional<QRect> placement; // corrected to the screen
    std::optional<int> lWidth;      // width of the left side of the split window
    std::optional<bool> normal;     // false: open maximized
    QStringList history;            // stored names, oldest first
    bool fontFromRegistry = false;
    int maxLength; // in force for both editors
};

struct WindowMetrics {
    QSize screen; // the primary screen in pixels
    int toolBarHeight = 0;
    int statusBarHeight = 0;
};

// The stored Maximum File Size alone, or the initial one: the command line's files are measured
// against it before the rest of the settings is read.
int readMaxLength(SettingsStore& store);

StoredWindow readSettings(SettingsStore& store, Options& options, FileDialogState& dialogs,
                          const CommandLineOptions& commandLine, const WindowMetrics& metrics);

// The four numbers as stored, any 32-bit values a hand-edited file holds: nothing is computed
// from them (not even a QRect's right edge) before they are brought within the screen.
struct StoredPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The smallest window and the corrections a stored placement gets against the screen.
QRect correctPlacement(StoredPlacement stored, int& lWidth, bool toolBar, bool statusBar,
                       const WindowMetrics& metrics);

struct WindowState {
    QRect normalGeometry;
    bool normal = true;
    int lWidth = 200;
    QString programDir;
    QString editorFontName;
    int editorFontSize = 8;
    bool fontFromRegistry = false;
    QString chosenFontName; // chosen in this run, empty when none
    int chosenFontSize = 0;
    QStringList history; // eight entries, newest first
    int maxLength = 0;
};

// askToSaveFont asks "Do you want to save Font changes?"; true for Yes.
void writeSettings(SettingsStore& store, const Options& options, const FileDialogState& dialogs,
                   const WindowState& window, const std::function<bool()>& askToSaveFont);
// The font question at exit, as the window asks it for writeSettings: true for Yes.
bool askToSaveFontChanges(Prompter& prompter);
