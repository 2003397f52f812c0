// The About command and the box's hidden gesture (a double-click on the name soon after it shows),
// which asks for the edited-file history to go. The history is emptied not at once but when the
// File menu next opens, and only once for each request.
#pragma once

class DialogPrompts;
class History;

class AboutGesture {
  public:
    // Shows the About box with the program's version line and keeps a request its gesture made.
    void About1Click(DialogPrompts& dialogs);
    // The File menu opens: empties the history if a showing asked for it since the last opening.
    // True when it did, so that the menu's history items follow.
    bool File1Opening(History& history);

  private:
    bool ClearHistoryRequested = false;
};
