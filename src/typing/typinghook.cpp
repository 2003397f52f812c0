// Typed keys pass the key steps first, as a key goes down, then the character steps.
#include "typing/typinghook.h"

#include "settings/options.h"
#include "typing/templates.h"
#include "typing/translatekey.h"

#include <QKeyEvent>

namespace {

constexpr Qt::KeyboardModifiers kChordKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The character a key types, as far as the translator cares: Tab (Shift+Tab arrives as Backtab)
// and Enter, from the main keys or the keypad. Ctrl and Alt chords type no such character; they
// stay the control's and the shortcuts'.
int translatedKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTabKey;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterKey;
    default:
        return 0;
    }
}

} // namespace

TypingHook::TypingHook(TypingState& state, const Options& options, std::function<void()> showStatus,
                       std::function<void()> showCaretPos)
    : state_(state), options_(options), showStatus_(std::move(showStatus)),
      showCaretPos_(std::move(showCaretPos)) {
}

bool TypingHook::keyPressed(Editor& editor, QKeyEvent& event) {
    if (RichEdit1KeyDown(editor, event))
        return true;
    return RichEdit1KeyPress(editor, event);
}

void TypingHook::textCommitted(Editor& /*editor*/, const QString& text) {
    if (state_.Recording && recorder_)
        recorder_->recordText(text);
}

void TypingHook::setRecorder(TemplateRecorder* recorder, std::function<void()> endRecording) {
    recorder_ = recorder;
    endRecording_ = std::move(endRecording);
}

bool TypingHook::RichEdit1KeyDown(Editor& editor, const QKeyEvent& event) {
    const bool bareInsert =
        event.key() == Qt::Key_Insert && (event.modifiers() & kChordKeys) == Qt::NoModifier;
    // The caret mark: the key is swallowed, so neither the text nor the mode changes.
    if (state_.Recording && recorder_ && bareInsert && recorder_->recordCaretMark())
        return true;
    if (event.key() == Qt::Key_Delete && !editor.isReadOnly()) {
        // Marked also when nothing lies after the caret; the control then deletes as usual.
        if (!editor.isEmpty()) {
            editor.setModified(true);
            if (showStatus_)
                showStatus_();
        }
        return false;
    }
    // Shift+Insert pastes and Ctrl+Insert copies, as everywhere on the desktop; only the bare key
    // switches the mode, so the mark shown and what typing does never disagree.
    if (bareInsert) {
        state_.InsertMode = !state_.InsertMode;
        editor.setOverwriteMode(!state_.InsertMode);
        if (showStatus_)
            showStatus_();
        return true;
    }
    return false;
}

bool TypingHook::RichEdit1KeyPress(Editor& editor, const QKeyEvent& event) {
    if (state_.Recording && recorder_) {
        if (event.key() == Qt::Key_Escape) {
            if (endRecording_)
                endRecording_();
            return true;
        }
        recorder_->recordKey(event);
    }
    const int key = translatedKey(event);
    if (key == 0 || editor.isReadOnly())
        return false;
    const bool shiftDown =
        event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier);
    return TranslateKey(editor, options_, state_, key, shiftDown, showCaretPos_) == 0;
}
