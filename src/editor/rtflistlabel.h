// How a list paragraph's indents pass through RTF. A file gives a list paragraph a hanging
// first line (\fi below zero) as room for its label, and word processors start the text at
// \li, after the label's tab. Qt draws a list's label in the margin left of the text instead,
// so the reader starts every line at \li and keeps the room in a property of the block, and
// the writer gives it back as \fi. Lists made here get the room word processors use.
#pragma once

#include <QTextFormat>

namespace rtflist {

inline constexpr int LabelRoomProperty = QTextFormat::UserProperty + 0x5254; // twips
inline constexpr int DefaultLabelRoomTwips = 360;

} // namespace rtflist
