// Which run of the program owns a swap or recovery file: the one that wrote or took it, for as
// long as it lives. Ownership is an flock on a hidden lock file beside the companion
// (".notes.txt.~QZ.lock"); the system drops it when the process ends, however it ends, so a
// kill or a crash never leaves a file owned by nobody alive. A lock file is created exclusively,
// owner-only, and an existing one is used only when it is ours (see ownfile.h): whatever else
// stands at its name (a pipe, a link, a hard link to someone's file) is never opened for
// writing, waited on or changed, and keeps the companion from being ours.
#pragma once

#include <QString>

enum class CompanionOwner {
    Nobody,
    ThisRun,
    AnotherRun,
    NotOurs, // something that is not ours stands at the lock file's name
};

CompanionOwner companionOwner(const QString& companion);
// The lock file's name: ".notes.txt.~QZ.lock" beside "notes.txt.~QZ".
QString companionLockName(const QString& companion);
// False when another live run owns it or the lock's name holds something not ours. A lock that
// cannot be made (a folder we may not write) does not stand in the way: the companion's own
// write then fails by itself.
bool takeCompanion(const QString& companion);
// Lets go of a companion this run owns, removing its lock file.
void releaseCompanion(const QString& companion);
