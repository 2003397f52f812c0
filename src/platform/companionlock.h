// Which run of the program owns a swap or recovery file: the one that wrote or took it, for as
// long as it lives. Ownership is an flock on a hidden lock file beside the companion
// (".notes.txt.~QZ.lock"); the system drops it when the process ends, however it ends, so a
// kill or a crash never leaves a file owned by nobody alive.
#pragma once

#include <QString>

enum class CompanionOwner { Nobody, ThisRun, AnotherRun };

CompanionOwner companionOwner(const QString& companion);
// False when another live run owns it. A lock that cannot be made (a folder we may not write)
// does not stand in the way: the companion's own write then fails by itself.
bool takeCompanion(const QString& companion, const QString& forFile);
// Lets go of a companion this run owns, removing its lock file.
void releaseCompanion(const QString& companion);
