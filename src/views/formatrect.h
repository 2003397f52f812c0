// Where the text sits inside each side's editor: a two-pixel rim, and on the right side room for
// the vertical scroll bar's edge while word wrap is on.
#pragma once

class Editor;

// leftShown: the split window's left side is showing.
void UpdateFormatRect(Editor& right, Editor& left, bool leftShown);
