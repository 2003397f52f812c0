// Typing state shared by the status bar and the key handling: insert or overwrite, and whether
// the selection-change handler is muted while the key handling moves the caret itself.
#pragma once

struct TypingState {
    bool InsertMode = true;
    bool SelChangeSuppressed = false;
    bool Recording = false; // a template is being recorded
};
