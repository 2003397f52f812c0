// Switching word wrap on the right side: wrapped at the window's edge with a vertical scroll bar
// only, or unwrapped with both.
#pragma once

class Editor;
class PadsView;

// The Word Wrap menu item and button. The editor keeps its text, whatever its length, and its
// Modified flag; afterwards it has the focus, the caret at the start of the text, and the view
// refreshes the caret position and the format rectangle.
void Wordwrap1Click(Editor& right, PadsView& view);
// The right side as the window starts: wrapped (+W) or not, with its scroll bars to match.
void setStartWordWrap(Editor& right, bool wrap);
