// The note bar above the sides: hidden at rest, it says while a template is recorded how the
// recording goes on and ends, and then takes a line's room from the right side.
#pragma once

class Editor;
class QLabel;
class QWidget;

// The bar at rest: hidden, its text the note about the read-only left side.
void putNoteBarAtRest(QWidget& bar, QLabel& text);
// The recording's note, shown.
void showRecordingNote(QWidget& bar, QLabel& text);
// The shown bar takes a line's room: a caret below the right side's first line scrolls it one
// line, so that the caret's line stays in view.
void makeRoomForNoteBar(Editor& right);
