#include "app/firstpaint.h"

#include "editor/editor.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/filesystem.h"
#include "search/gotoline.h"
#include "settings/options.h"

namespace {
// Clears a flag when the scope ends, also when the work inside throws.
struct BusyFlag {
    bool& flag;
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
};
} // namespace

void FirstPaint::FormPaint(Deps d) {
    if (!FirstPaintBusy) {
        BusyFlag busy(FirstPaintBusy);
        CommandLineOptions& r = d.requests;
        Pads& pads = d.pads;
        if (r.OpenDialogAtStart) {
            d.dialogs.openDir = d.fs.currentDir();
            d.dialogs.saveDir = d.dialogs.openDir;
            r.OpenDialogAtStart = false; // cleared first so that a failing load is not retried
            pads.OpenWithDialog();
            d.view.showRightStatus();
        } else if (pads.table().inUse(1) && pads.FirstFilePending) {
            pads.CurrentFile = pads.table().slot(1).FileName;
            pads.LoadCurrentFile(); // the table is already in order: it stays as it is
            pads.FirstFilePending = false;
            pads.reg().PadTarget = pads.CurrentFile;
            pads.SelectPadTab();
            if (r.GoToEndOption)
                goToLastLine(d.right);
            else if (r.GoToLineOption)
                placeLineAtTop(d.right, r.GoToLineNumber);
            d.view.showRightStatus();
        }
    }
    if (!FirstPaintBusy && !StartupFocusDone) {
        StartupFocusDone = true;
        d.right.lineScroll(1);
        d.right.lineScroll(-1);
        d.right.setFocus();
    }
}

bool FirstPaint::workPending(const Deps& d) const {
    return d.requests.OpenDialogAtStart || (d.pads.FirstFilePending && d.pads.table().inUse(1));
}
