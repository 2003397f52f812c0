// The About command and the box's hidden gesture (a double-click on the name soon after it shows),
// which asks for the edited-file history to go. The history is emptied not at once but when the
// File menu next opens, and only once for each request.
#pragma once

class DialogPrompts;

class AboutGesture {
  public:
    // Shows the About box with the program's version line and keeps a request its gesture made.
    void About1Click(DialogPrompts& dialogs);
    // The File menu opens: true, once, when a showing asked for the history to go since the
    // last opening; the pads then empty it.
    bool File1Opening();

  private:
    bool ClearHistoryRequested = false;
};
