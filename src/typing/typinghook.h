// What happens to a key typed into the right side before the editor acts on it. For now the
// Insert key, which switches between inserting and overwriting; the typing aids and the template
// recorder take their keys here too.
#pragma once

#include "editor/editor.h"
#include "typing/typingstate.h"

#include <functional>

class TypingHook final : public KeyHook {
  public:
    // showStatus refreshes the status bar after InsertMode changed.
    TypingHook(TypingState& state, std::function<void()> showStatus);

    bool keyPressed(Editor& editor, QKeyEvent& event) override;

  private:
    TypingState& state_;
    std::function<void()> showStatus_;
};
