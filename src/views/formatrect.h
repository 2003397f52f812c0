// Where the text sits inside each side's editor: a two-pixel rim, and on the right side room for
// the vertical scroll bar's edge while word wrap is on.
#pragma once

class Editor;
class QRect;

// leftShown: the split window's left side is showing.
void UpdateFormatRect(Editor& right, Editor& left, bool leftShown);
// The right side's rectangle with word wrap on or off.
QRect rightFormatRect(const Editor& right, bool wraps);
