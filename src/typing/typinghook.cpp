#include "typing/typinghook.h"

#include <QKeyEvent>

TypingHook::TypingHook(TypingState& state, std::function<void()> showStatus)
    : state_(state), showStatus_(std::move(showStatus)) {
}

bool TypingHook::keyPressed(Editor& editor, QKeyEvent& event) {
    // Shift+Insert pastes and Ctrl+Insert copies, as everywhere on the desktop; only the bare key
    // switches the mode, so the mark shown and what typing does never disagree.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event.key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        state_.InsertMode = !state_.InsertMode;
        editor.setOverwriteMode(!state_.InsertMode);
        if (showStatus_)
            showStatus_();
        return true;
    }
    return false;
}
