/*
 * Copies the pad table, the file history and the tab model onto menu items and the tab bar. Data
 * flows one way, and each function rewrites its whole set, so it can be called again after a
 * change.
 */
#include "ui/padwidgets.h"

#include "pads/history.h"
#include "pads/padmenus.h"
#include "pads/padtable.h"
#include "pads/padtabs.h"
#include "platform/filenames.h"
#include "ui/padtabbar.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTabBar>

void refreshPadCaptions(const PadTable& table, const PadItems& padsMenu, const PadItems& popup) {
    for (int k = 1; k <= kPadCount; ++k) {
        const QString& name = table.slot(k).FileName;
        for (QAction* item : {padsMenu[k - 1], popup[k - 1]}) {
            item->setText(padItemCaption(k, name));
            // A path may hold '|', so the full name is the status text as it stands.
            item->setProperty("hint", name);
            item->setStatusTip(name);
        }
    }
}

void refreshHistoryCaptions(const History& history, const std::array<QAction*, 8>& items) {
    for (int k = 1; k <= kHistoryCount; ++k) {
        const QString& name = history.entry(k);
        items[k - 1]->setText(History::caption(k, name));
        items[k - 1]->setProperty("hint", name);
        items[k - 1]->setStatusTip(name);
    }
}

void syncTabBar(PadTabBar& bar, const PadTabs& tabs) {
    // Adding and removing tabs can change the current one; with signals blocked, that is not
    // reported as the user's choice.
    const QSignalBlocker quiet(&bar);
    while (bar.count() > tabs.count())
        bar.removeTab(bar.count() - 1);
    for (int i = 0; i < tabs.count(); ++i) {
        const QString caption = extractFileName(tabs.rows.at(i));
        if (i < bar.count()) {
            bar.setTabText(i, caption);
        } else {
            bar.addTab(caption);
        }
        bar.setTabToolTip(i, tabs.rows.at(i));
    }
    // Runs after the tab count is right, since an index outside it shows no tab as selected.
    bar.showIndex(tabs.index);
    bar.setVisible(tabs.shown);
}
