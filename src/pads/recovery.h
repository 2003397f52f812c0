// Text that cannot be kept where it belongs (untitled text at an exit answered with Esc, a pad
// whose swap file cannot be written) goes to a file of its own in the per-user state folder,
// $XDG_STATE_HOME/Quillet/recovery (~/.local/state/... by default), readable by its owner only.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class FileSystem;

QString recoveryFolder();

// Writes bytes to a new file named after the pad (its file name, or "untitled") and the moment,
// and returns its full name. Throws CommandError when it cannot be written.
QString keepInRecoveryFile(FileSystem& fs, const QString& padName, const QByteArray& bytes,
                           const QDateTime& now);
