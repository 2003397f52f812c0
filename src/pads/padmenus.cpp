#include "pads/padmenus.h"

#include "pads/padtable.h"
#include "platform/filenames.h"

QString padItemCaption(int k, const QString& fileName) {
    const QString prefix = k == 10 ? QStringLiteral("P1&0  ") : QStringLiteral("P&%1  ").arg(k);
    return prefix + extractFileName(fileName);
}

PadItemsState padItemsState(const PadTable& table, const QString& currentFile) {
    PadItemsState state;
    for (int k = 1; k <= kPadCount; ++k) {
        state.visible[k - 1] = table.inUse(k);
        if (state.visible[k - 1] && state.checked == 0 &&
            table.SameFile(table.slot(k).FileName, currentFile))
            state.checked = k;
    }
    return state;
}
