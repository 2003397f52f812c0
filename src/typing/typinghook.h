// What happens to a key typed into the right side before the editor acts on it: first the key
// steps (Delete marks the text modified, Insert switches between inserting and overwriting),
// then the character steps (Tab, Shift+Tab and Enter through TranslateKey). The template
// recorder takes its keys here too, and the characters an input method commits.
#pragma once

#include "editor/editor.h"
#include "typing/typingstate.h"

#include <functional>

struct Options;
class TemplateRecorder;

class TypingHook final : public KeyHook {
  public:
    // showStatus refreshes the status bar (Modified, INS/OVR); showCaretPos the caret position
    // display. The options are read at every key, so changes take effect at once.
    TypingHook(TypingState& state, const Options& options, std::function<void()> showStatus,
               std::function<void()> showCaretPos = {});

    bool keyPressed(Editor& editor, QKeyEvent& event) override;
    // Composed characters are typed characters to the recorder, in the order they came.
    void textCommitted(Editor& editor, const QString& text) override;

    // While state.Recording, keys are also stored in recorder; ESC calls endRecording instead.
    void setRecorder(TemplateRecorder* recorder, std::function<void()> endRecording);

  private:
    // Each returns true when it swallowed the key.
    bool RichEdit1KeyDown(Editor& editor, const QKeyEvent& event);
    bool RichEdit1KeyPress(Editor& editor, const QKeyEvent& event);

    TypingState& state_;
    const Options& options_;
    std::function<void()> showStatus_;
    std::function<void()> showCaretPos_;
    TemplateRecorder* recorder_ = nullptr;
    std::function<void()> endRecording_;
};
