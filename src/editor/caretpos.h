// The caret position display: "line: column", both counted from 1, a tab counting as one column.
#pragma once

#include <QString>

class Editor;

QString caretPositionText(const Editor& editor);
