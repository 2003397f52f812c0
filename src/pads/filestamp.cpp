// Taking and comparing the stamps of files on disk.
#include "pads/filestamp.h"

#include "platform/filesystem.h"

FileStamp stampFile(const FileSystem& fs, const QString& name) {
    FileStamp stamp;
    stamp.identity = fs.identity(name);
    if (!stamp.exists())
        return stamp;
    // A hidden file has no ordinary size: its identity and time still tell a change.
    stamp.size = fs.ordinaryFileSize(name);
    stamp.modified = fs.modificationTime(name);
    return stamp;
}

bool changedSince(const FileStamp& stamped, const FileStamp& now) {
    if (!stamped.exists() && !now.exists())
        return false;
    return stamped != now;
}
