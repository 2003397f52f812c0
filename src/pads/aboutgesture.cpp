#include "pads/aboutgesture.h"

#include "dialogs/dialogprompts.h"
#include "pads/history.h"
#include "settings/settingsio.h"

void AboutGesture::About1Click(DialogPrompts& dialogs) {
    if (dialogs.showAbout({kVersionText}).clearHistoryRequested)
        ClearHistoryRequested = true;
}

bool AboutGesture::File1Opening(History& history) {
    if (!ClearHistoryRequested)
        return false;
    history.ClearHistory();
    ClearHistoryRequested = false;
    return true;
}
