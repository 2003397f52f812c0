// The first paint of the main window: the first command-line file shown at its end or at a
// requested line, or the Open dialog at start; then the right side gets the focus.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/filesystem.h"
#include "settings/commandline.h"
#include "settings/options.h"

namespace {
// Clears a flag when the scope ends, also when the work inside throws.
struct BusyFlag {
    bool& flag;
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};
} // namespace

bool Pads::FormPaint(CommandLineOptions& requests) {
    if (!firstPaintBusy_) {
        BusyFlag busy(firstPaintBusy_);
        if (requests.OpenDialogAtStart) {
            d_.dialogs.openDir = d_.fs.currentDir();
            d_.dialogs.saveDir = d_.dialogs.openDir;
            // Cleared first, so that a failing load is not retried.
            requests.OpenDialogAtStart = false;
            // A file named on the command line waits while the dialog is up; the file chosen
            // there is the one shown, and the named one stays a pad. Only when nothing is chosen
            // does the named file show at the next paint.
            const bool namedWaiting = firstFilePending_;
            const QString named = currentFile_;
            if (namedWaiting) {
                firstFilePending_ = false;
                currentFile_.clear();
            }
            openWithDialog();
            if (namedWaiting && currentFile_.isEmpty()) {
                currentFile_ = named;
                firstFilePending_ = true;
                applyFileMode();
            }
            d_.view.showRightStatus();
        } else if (firstFilePending_ && requests.ReadStandardInput) {
            // The piped text shows as untitled text; the files named stay pads.
            firstFilePending_ = false;
            currentFile_.clear();
            applyFileMode();
            d_.view.showRightStatus();
        } else if (firstFilePending_ && !table_.inUse(1)) {
            // The named file was refused (missing, too large): nothing waits, and files
            // opened from now on take their slots and tabs as usual.
            firstFilePending_ = false;
        } else if (firstFilePending_) {
            // The table is already in order: it stays as it is. The changes an earlier run
            // kept for the file are offered as Open offers them; put off, they stay as they are.
            loadWithKeptChanges(table_.slot(1).fileName, true);
            firstFilePending_ = false;
            selectPadTab(currentFile_);
            if (requests.GoToEndOption)
                d_.right.goToLastLine();
            else if (requests.GoToLineOption)
                d_.right.placeLineAtTop(requests.GoToLineNumber);
            d_.view.showRightStatus();
        }
    }
    if (firstPaintBusy_)
        return false; // the paint that runs the work decides what is left
    if (!startupFocusDone_) {
        startupFocusDone_ = true;
        d_.right.lineScroll(1);
        d_.right.lineScroll(-1);
        // At the bottom of the text the step back up can hide the caret's line.
        d_.right.ensureCaretVisible();
        if (currentFile_.isEmpty() && d_.right.isEmpty() && !firstFilePending_ &&
            !requests.ReadStandardInput)
            offerRecoveredUntitledText();
        d_.right.setFocus();
    }
    return requests.OpenDialogAtStart || (firstFilePending_ && table_.inUse(1));
}
