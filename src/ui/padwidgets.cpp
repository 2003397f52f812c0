/*
 * Reuses the bar's tabs in place, trimming or appending at the end until they match the model's
 * rows.
 */
#include "ui/padwidgets.h"

#include "pads/padtabs.h"
#include "platform/filenames.h"
#include "ui/padtabbar.h"

#include <QSignalBlocker>
#include <QTabBar>

void syncTabBar(PadTabBar& bar, const PadTabs& tabs) {
    // Adding or removing tabs can change the current one, which would otherwise emit tabChosen.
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
    bar.showIndex(tabs.index);
    bar.setVisible(tabs.shown);
}
