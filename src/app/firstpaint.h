// The work done when the main window is first painted: the first command-line file shown at its
// end or at a requested line, or the Open dialog; then the editor gets the focus.
#pragma once

#include "settings/commandline.h"

class Editor;
class Pads;
class PadsView;
class FileSystem;
struct FileDialogState;

class FirstPaint {
public:
    bool FirstPaintBusy = false;
    bool StartupFocusDone = false;

    struct Deps {
        Pads& pads;
        Editor& right;
        PadsView& view;
        FileSystem& fs;
        FileDialogState& dialogs;
        CommandLineOptions& requests;
    };

    // Runs on every paint of the main window; a paint arriving while a dialog of the first-paint
    // work is open does nothing.
    void FormPaint(Deps d);
    // True while a first file still waits for a paint (the Open dialog went first).
    bool workPending(const Deps& d) const;
};
