// Where the companions of a file (its swap file) may be written when its own folder refuses us.
#pragma once

#include <QString>

// The folder for a companion of file: the file's own folder when we may create files there;
// otherwise one of our own under the per-user state folder ($XDG_STATE_HOME, by default
// ~/.local/state) that mirrors the file's folder, "<state>/Quillet/swap/<file's folder>",
// each part of ours alone (see statefolder.h). Empty when neither can be had.
QString companionDirFor(const QString& file);
