/*
 * Labels and checks the pad menu items, and runs the history and tab-strip commands, which change
 * their state first and then have the view refresh.
 */
#include "pads/padmenus.h"

#include "pads/pads.h"
#include "pads/padsview.h"
#include "pads/padtable.h"
#include "platform/filenames.h"
#include "settings/options.h"

QString padItemCaption(int k, const QString& fileName) {
    // Item 10 marks its 0, because P&10 would share the access key 1 with the first item.
    const QString prefix = k == 10 ? QStringLiteral("P1&0  ") : QStringLiteral("P&%1  ").arg(k);
    return prefix + extractFileName(fileName);
}

int checkedPadItem(const PadTable& table, const QString& currentFile) {
    for (int k = 1; k <= kPadCount; ++k) {
        if (table.inUse(k) && table.sameFile(table.slot(k).fileName, currentFile))
            return k;
    }
    return 0;
}

void Pads::openHistoryEntry(int k) {
    if (padsFull()) {
        announcePadsFull(); // even for a file that is loaded already
        return;
    }
    const QString target = history_.entry(k);
    // Comes before the switch replaces the text; false means untitled text is still unsettled.
    if (!stashCurrentPad())
        return;
    selectPadTab(target);
    switchToPad(target, ViewPosition{});
}

void Pads::restoreHistoryEntry(const QString& stored) {
    const QString name = qualifiedFileName(stored);
    if (!name.isEmpty())
        recordSavedFile(name);
}

void Pads::clearHistory() {
    history_.clear();
    d_.view.historyChanged();
}

void Pads::ShowFileTabs1Click() {
    d_.options.ShowFileTabs = !d_.options.ShowFileTabs;
    // With slot 1 free the strip stays hidden; addPadTab shows it with the next new tab.
    tabs_.shown = d_.options.ShowFileTabs && table_.inUse(1);
    d_.view.padTabsChanged();
    d_.view.updateFormatRect();
}
