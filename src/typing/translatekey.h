// The Tab, Shift+Tab and Enter translator shared by typing and the replay of templates: spaces to
// the next tab stop, back to the previous one, and a new line that repeats the leading blanks.
#pragma once

#include <functional>

class Editor;
struct Options;
struct TypingState;

inline constexpr int kTabKey = 9;
inline constexpr int kEnterKey = 13;

// key is kTabKey or kEnterKey. Returns the key the control must still insert itself, or 0 when
// the translator has done all there is to do. Each edit it makes is one undo step.
// showCaretPos refreshes the caret position display after Shift+Tab moved the caret while the
// selection-change handler was muted.
int TranslateKey(Editor& editor, const Options& options, TypingState& state, int key,
                 bool shiftDown, const std::function<void()>& showCaretPos = {});
