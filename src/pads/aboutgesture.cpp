/*
 * A request only sets a flag, which the next File menu opening reports and resets, so repeated
 * requests before it count once.
 */
#include "pads/aboutgesture.h"

#include "dialogs/dialogprompts.h"
#include "settings/settingsio.h"

void AboutGesture::About1Click(DialogPrompts& dialogs) {
    if (dialogs.showAbout({kVersionText}).clearHistoryRequested)
        ClearHistoryRequested = true;
}

bool AboutGesture::File1Opening() {
    if (!ClearHistoryRequested)
        return false;
    ClearHistoryRequested = false;
    return true;
}
