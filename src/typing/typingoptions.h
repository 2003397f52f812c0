// The option commands of the typing aids: Autoindent (menu item and tool-bar button), Insert
// Spaces for Tabs, and Tab Width through the number-entry dialog.
#pragma once

class NumberPrompt;
struct Options;

void AutoIndent1Click(Options& options);
void InsertSpaces1Click(Options& options);
// Asks for the width; an empty answer changes nothing, any other is pulled into 2..128. A number
// too large to convert throws CommandError and the width stays.
void SetSpaces1Click(Options& options, NumberPrompt& prompt);
