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
    if (!FirstPaintBusy) {
        BusyFlag busy(FirstPaintBusy);
        if (requests.OpenDialogAtStart) {
            d_.dialogs.openDir = d_.fs.currentDir();
            d_.dialogs.saveDir = d_.dialogs.openDir;
            // Cleared first, so that a failing load is not retried.
            requests.OpenDialogAtStart = false;
            // A file named on the command line waits while the dialog is up; the file chosen
            // there is the one shown, and the named one stays a pad. Only when nothing is chosen
            // does the named file show at the next paint.
            const bool namedWaiting = FirstFilePending;
            const QString named = CurrentFile;
            if (namedWaiting) {
                FirstFilePending = false;
                CurrentFile.clear();
            }
            OpenWithDialog();
            if (namedWaiting && CurrentFile.isEmpty()) {
                CurrentFile = named;
                FirstFilePending = true;
                ApplyFileMode();
            }
            d_.view.showRightStatus();
        } else if (FirstFilePending && requests.ReadStandardInput) {
            // The piped text shows as untitled text; the files named stay pads.
            FirstFilePending = false;
            CurrentFile.clear();
            ApplyFileMode();
            d_.view.showRightStatus();
        } else if (FirstFilePending && !table_.inUse(1)) {
            // The named file was refused (missing, too large): nothing waits, and files
            // opened from now on take their slots and tabs as usual.
            FirstFilePending = false;
        } else if (FirstFilePending) {
            // The table is already in order: it stays as it is. The changes an earlier run
            // kept for the file are offered as Open offers them; put off, they stay as they are.
            loadWithKeptChanges(table_.slot(1).FileName, true);
            FirstFilePending = false;
            reg_.PadTarget = CurrentFile;
            SelectPadTab();
            if (requests.GoToEndOption)
                d_.right.goToLastLine();
            else if (requests.GoToLineOption)
                d_.right.placeLineAtTop(requests.GoToLineNumber);
            d_.view.showRightStatus();
        }
    }
    if (FirstPaintBusy)
        return false; // the paint that runs the work decides what is left
    if (!StartupFocusDone) {
        StartupFocusDone = true;
        d_.right.lineScroll(1);
        d_.right.lineScroll(-1);
        // At the bottom of the text the step back up can hide the caret's line.
        d_.right.ensureCaretVisible();
        if (CurrentFile.isEmpty() && d_.right.isEmpty() && !FirstFilePending &&
            !requests.ReadStandardInput)
            offerRecoveredUntitledText();
        d_.right.setFocus();
    }
    return requests.OpenDialogAtStart || (FirstFilePending && table_.inUse(1));
}
