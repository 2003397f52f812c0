// Go To Matching bracket: from a selected ( ) [ ] { } to its partner.
#pragma once

class Editor;

// When the character at the selection start is one of the six brackets, selects its partner
// (Editor::matchingBracket). Without a partner, or without a bracket there, nothing changes.
void GoToMatchingBracket(Editor& editor);
