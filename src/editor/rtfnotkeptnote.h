// Our note in a rich pad's swap file of what its file held that the text lost, so that the next
// run, taking the kept changes, still asks before a save over the file. The note is a group of
// our own, {\*\quilletnotkept N}, last before the closing brace; other readers skip it as an
// unknown starred group. It goes only into swap files, never into a user's file.
#pragma once

#include "editor/rtfnotkept.h"

#include <QByteArray>

// The RTF with the note of kinds added; the RTF itself when kinds is empty.
QByteArray withNotKeptNote(QByteArray rtf, RtfNotKeptKinds kinds);

// The kinds the note at the end of the RTF names, and where the note starts (-1: none).
struct NotKeptNote {
    RtfNotKeptKinds kinds;
    qsizetype at = -1;
};
NotKeptNote findNotKeptNote(const QByteArray& rtf);

// The RTF as the writer wrote it, before the note was added.
QByteArray withoutNotKeptNote(QByteArray rtf);
