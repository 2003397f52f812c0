/*
 * Turns pad table slots into menu captions and a check mark, and runs the history commands, which
 * pass file names through the shared register.
 */
#include "pads/padmenus.h"

#include "pads/pads.h"
#include "pads/padsview.h"
#include "pads/padtable.h"
#include "platform/filenames.h"
#include "settings/options.h"

QString padItemCaption(int k, const QString& fileName) {
    // Slot 10 takes 0 as its access key, since slot 1 already has 1.
    const QString prefix = k == 10 ? QStringLiteral("P1&0  ") : QStringLiteral("P&%1  ").arg(k);
    return prefix + extractFileName(fileName);
}

int checkedPadItem(const PadTable& table, const QString& currentFile) {
    for (int k = 1; k <= kPadCount; ++k) {
        if (table.inUse(k) && table.SameFile(table.slot(k).FileName, currentFile))
            return k;
    }
    return 0;
}

void Pads::openHistoryEntry(int k) {
    reg_.PadTarget = history_.entry(k);
    if (PadsFull()) {
        AnnouncePadsFull(); // even for a file that is loaded already
        return;
    }
    // Saving untitled text during the stash points PadTarget at the file just saved, so the chosen
    // name is kept and put back.
    const QString target = reg_.PadTarget;
    if (!StashCurrentPad())
        return;
    reg_.PadTarget = target;
    reg_.setPosition(0, 0);
    SelectPadTab();
    SwitchToPad();
}

void Pads::AddNameToHistory() {
    QualifyFileName();
    if (!reg_.PadTarget.isEmpty())
        addToHistory(reg_.PadTarget);
}

void Pads::ShowFileTabs1Click() {
    d_.options.ShowFileTabs = !d_.options.ShowFileTabs;
    // The strip stays hidden while slot 1 is free, even with the option on.
    tabs_.shown = d_.options.ShowFileTabs && table_.inUse(1);
    d_.view.padTabsChanged();
    d_.view.updateFormatRect();
}
