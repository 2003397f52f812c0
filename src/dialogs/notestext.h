// The fixed help text of the notes dialog: twelve numbered notes on what the program does and
// where its limits lie. It is part of the program, never read from a file.
#pragma once

#include <QString>
#include <QStringList>

// The notes in order, each one paragraph starting with its number ("1. ").
QStringList quilletNotes();

// The notes as the dialog shows them, a blank line between two notes.
QString quilletNotesText();
