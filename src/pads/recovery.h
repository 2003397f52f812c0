// Text that cannot be kept where it belongs (untitled text at an exit answered with Esc, a pad
// whose swap file cannot be written) goes to a file of its own in the per-user state folder,
// $XDG_STATE_HOME/Quillet/recovery (~/.local/state/... by default), a folder of ours alone.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class FileSystem;

// Where recovery files go (the folder may not exist yet).
QString recoveryFolder();

// Writes bytes to a new file named after the pad (its file name, or "untitled") and the moment,
// at a name nothing stands at yet, and returns its full name. It grants nobody more than the
// pad's file does (untitled text: its owner alone). Throws CommandError when it cannot be
// written.
QString keepInRecoveryFile(const QString& padName, const QByteArray& bytes, const QDateTime& now);
// Writes bytes over this run's recovery file at path, or to a new one when path is no longer a
// file of ours in the recovery folder; returns the name written.
QString rewriteRecoveryFile(FileSystem& fs, const QString& path, const QByteArray& bytes,
                            const QDateTime& now);
