// The desktop's list of recently used files (recently-used.xbel), which file managers and other
// programs offer: files this program opens or saves are added to it.
#pragma once

#include <QString>

// Where the list lives: $XDG_DATA_HOME/recently-used.xbel, ~/.local/share when that is unset.
QString recentFilesPath();

// Adds a file by its absolute name, or stamps it as used again. A list that cannot be read or
// written is left as it is: the file itself was opened or saved all the same.
void addToRecentFiles(const QString& fileName);
