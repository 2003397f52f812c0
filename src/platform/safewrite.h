// Replacing a file's content so that no moment loses it.
//
// The new bytes go to a temporary file in the target's own folder, named ".<name>.~qtmp-XXXXXX"
// (hidden, and recognisable as ours), which is flushed to disk, given the old file's permission
// bits (and owner, where the system allows) and renamed over the target. rename() is atomic: a
// reader, or a crash or kill at any moment, finds either the whole old content or the whole new
// one, and the worst left behind is such a temporary file.
//
// A symbolic link is written through: its final target is replaced (or created, when the link
// dangles) and the link stays a link. A hard link is not kept: the rename gives the name a new
// inode, so the file's other names keep the old content. That is the price of never exposing a
// half-written file, and we pay it.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The system calls of a safe write, one virtual each so that tests can make any one of them fail.
// They report like the system calls they stand for: -1 and errno on failure.
class SafeWriteCalls {
  public:
    virtual ~SafeWriteCalls() = default;
    // open(O_WRONLY | O_CREAT | O_EXCL): a new file or EEXIST.
    virtual int createExclusive(const QByteArray& path, mode_t mode);
    virtual ssize_t write(int fd, const char* data, size_t size);
    virtual int flush(int fd);
    virtual int changeOwner(int fd, uid_t owner, gid_t group);
    virtual int changeMode(int fd, mode_t mode);
    virtual int close(int fd);
    virtual int rename(const QByteArray& from, const QByteArray& to);
};

// The marker between a file's name and the random tail in the name of its temporary file.
inline constexpr char safeWriteTemporaryMarker[] = ".~qtmp-";

// Replaces the content of the file at path with bytes, or creates the file. A target that exists
// must be a regular file we may write; else, and on any failure, the target is left untouched, the
// temporary file removed, and CommandError "Cannot create file <path>" thrown.
void safeWriteFile(const QString& path, const QByteArray& bytes);
void safeWriteFile(const QString& path, const QByteArray& bytes, SafeWriteCalls& calls);

// Moves the file source onto path in one rename, so that there is no moment when neither exists:
// a link at path is written through, and source takes the replaced file's permission bits (and
// owner, where allowed). Across file systems it falls back to a safe write of source's bytes and
// then removes source. False on failure, with path and source left as they were.
bool moveFileOnto(const QString& source, const QString& path);
