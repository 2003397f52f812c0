#include "typing/recordingnote.h"

#include "editor/editor.h"

#include <QLabel>

namespace {
const char* const kRecordingNote = "(Template Recording!) INSERT sets cursor location. ESC ends.";
const char* const kLeftSideNote = "NOTE: Left Side is Read Only (Save File to Update)";
} // namespace

void putNoteBarAtRest(QWidget& bar, QLabel& text) {
    bar.hide();
    text.setText(QString::fromLatin1(kLeftSideNote));
}

void showRecordingNote(QWidget& bar, QLabel& text) {
    text.setText(QString::fromLatin1(kRecordingNote));
    bar.show();
}

void makeRoomForNoteBar(Editor& right) {
    if (right.firstVisibleLine() < right.lineFromChar(right.selStart()))
        right.lineScroll(1);
}
