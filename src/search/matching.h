// Go To Matching bracket: from a selected ( ) [ ] { } to its partner.
#pragma once

#include <QString>

class Editor;

// When the character at the selection start is one of the six brackets, selects its partner:
// the first bracket of the other side of the same pair, counting nested pairs of the same kind,
// toward the end for an opening bracket and toward the start for a closing one. Quotes and
// comments are not known, and the other two pairs do not count. Without a partner, or without a
// bracket there, nothing changes.
void GoToMatchingBracket(Editor& editor);

// The position of the partner of the bracket at position p of text, or -1.
int matchingBracket(const QString& text, int p);
