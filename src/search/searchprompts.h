// The run's find and replace dialogs as the search commands see them: the window shows the real
// ones (search/finddialogs.h), tests drive scripted ones press by press.
#pragma once

#include "search/findlistener.h"

#include <QString>

class SearchPrompts {
  public:
    virtual ~SearchPrompts() = default;
    // The find and replace dialogs live for the whole run, each keeping its texts and options.
    // Showing opens the dialog, or brings it to the front as it stands when it is open, and
    // returns at once; its events go to the listener, which must stay valid while it is open.
    virtual void showFindDialog(FindDialogListener& listener) = 0;
    virtual void showReplaceDialog(FindDialogListener& listener) = 0;
    // Closes the find dialog if it is open, as a successful Find Next does. The listener is not
    // told: the caller asked for it.
    virtual void closeFindDialog() = 0;
    // The find dialog's find text from now on (cut to kFindTextMaxLength), shown when it is
    // next opened; the replace dialog keeps its own.
    virtual void setFindDialogText(const QString& text) = 0;
};
