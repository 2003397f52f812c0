// The program's folders under the per-user state folder ($XDG_STATE_HOME, by default
// ~/.local/state): "Quillet" and what lies below it (recovery files, swap files of read-only
// folders). The state folder itself and the folders above it are taken as they are; from
// "Quillet" down every folder is ours alone (0700), reached one part at a time from its parent
// without following a link, and one that is a link, no folder, or another user's is refused.
#pragma once

#include <QString>

// $XDG_STATE_HOME when it is an absolute name (a relative one is to be ignored), else
// ~/.local/state; empty when there is no home either.
QString stateHome();

// The full name of stateHome()/Quillet/sub (sub may be several parts, "swap/home/ann"). With
// create, missing folders are made, owner-only; a folder of ours that grants more is narrowed.
// Empty, with errno set, when a part is missing (without create), refused (EPERM for another
// user's folder, ELOOP or ENOTDIR for a link or a file) or cannot be made.
QString ownStateFolder(const QString& sub, bool create);
