// Go To Line and Go To Last Line on one side's editor.
#pragma once

#include <QString>
#include <optional>

class Editor;
class NumberPrompt;

// Asks for a line number and brings that line to the top of the view with the caret at its
// start. Returns the text for the caret position panel, or nothing when the user cancelled.
// Throws CommandError when the number does not fit a 32-bit integer.
std::optional<QString> goToLine(Editor& editor, NumberPrompt& prompt, bool findToTop);

// Brings line n (1-based) to the top; returns the caret position panel text.
QString goToLineNumber(Editor& editor, int n, bool findToTop);
