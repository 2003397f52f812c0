// What a pad remembers of its file as it last read or wrote it: which file stood under the name
// (device and inode), its size and its modification time. A file whose stamp differs was changed
// by another program since.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class FileSystem;

struct FileStamp {
    QString identity; // empty: no file stood under the name
    std::optional<qint64> size;
    std::optional<QDateTime> modified;

    bool exists() const { return !identity.isEmpty(); }
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampFile(const FileSystem& fs, const QString& name);

// True when the file now on disk is not the one stamped. A file that is gone counts as changed
// when one stood there at the stamp: saving would bring back what another program removed. Where
// none stood, a name still empty is no change, and a file that appeared is one.
bool changedSince(const FileStamp& stamped, const FileStamp& now);
