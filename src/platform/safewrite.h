// Replacing a file's content so that no moment loses it, and writing the companions of a file
// (swap file, backup) so that nobody else's file is ever written through them.
//
// The new bytes go to a temporary file in the target's own folder, named ".<name>.~qtmp-XXXXXX"
// (hidden, and recognisable as ours), created owner-only and exclusively (never through a link),
// locked while we write it, given the old file's owner and group (where the system allows), its
// extended attributes (POSIX ACLs among them) and at last its permission bits, flushed to disk
// and renamed over the target. rename() is atomic: a reader, or a crash or kill at any moment,
// finds either the whole old content or the whole new one, and the worst left behind is such a
// temporary file, which the next write of the same name removes.
//
// A user's file is written through its symbolic link: its final target is replaced (or created,
// when the link dangles) and the link stays a link. A hard link is not kept: the rename gives the
// name a new inode, so the file's other names keep the old content. That is the price of never
// exposing a half-written file, and we pay it.
//
// The one write that is not crash-proof: a file we may write in a folder that refuses us a new
// file. It is overwritten in place, its new content ready in memory, room for it reserved first
// and the old content put back when a write fails; a crash in the middle leaves it mixed.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// The system calls of a safe write, one virtual each so that tests can make any one of them fail.
// They report like the system calls they stand for: -1 and errno on failure.
class SafeWriteCalls {
  public:
    virtual ~SafeWriteCalls() = default;
    // open(O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW): a new file or EEXIST.
    virtual int createExclusive(const QByteArray& path, mode_t mode);
    // open() of an existing file for writing in place; access is O_RDWR or O_WRONLY.
    virtual int openInPlace(const QByteArray& path, int access);
    virtual ssize_t write(int fd, const char* data, size_t size);
    // Reserves disk room for size bytes without changing the file's size (fallocate).
    virtual int reserve(int fd, off_t size);
    virtual int resize(int fd, off_t size);
    virtual int flush(int fd);
    virtual int changeOwner(int fd, uid_t owner, gid_t group);
    virtual int setAttribute(int fd, const char* name, const QByteArray& value);
    virtual int removeAttribute(int fd, const char* name);
    virtual int changeMode(int fd, mode_t mode);
    virtual int close(int fd);
    virtual int rename(const QByteArray& from, const QByteArray& to);
};

// The marker between a file's name and the random tail in the name of its temporary file.
inline constexpr char safeWriteTemporaryMarker[] = ".~qtmp-";

// Replaces the content of the user's file at path with bytes, or creates the file. A target that
// exists must be a regular file with a write bit that we may write, also for root; its extended
// attributes must all come across (else the save is refused rather than loosen its protection).
// On any failure the target is left untouched, the temporary file removed, and CommandError
// "Cannot create file <path>: <reason>" thrown.
void safeWriteFile(const QString& path, const QByteArray& bytes);
void safeWriteFile(const QString& path, const QByteArray& bytes, SafeWriteCalls& calls);

// Writes a companion of the file forFile (its swap file or backup) at path. Whatever stands at
// path is replaced as a name and never followed: a symbolic link, pipe or device there is
// replaced by the new regular file; a folder refuses the write. The companion takes forFile's
// owner and group where allowed and its permission bits and extended attributes, never granting
// more: its owner may always read and write it, it keeps no set-ID bit, and when an attribute
// cannot be copied it is its owner's alone. Without forFile on disk it gets the system's
// defaults. Throws like safeWriteFile.
void safeWriteCompanion(const QString& path, const QByteArray& bytes, const QString& forFile);
void safeWriteCompanion(const QString& path, const QByteArray& bytes, const QString& forFile,
                        SafeWriteCalls& calls);

// Writes bytes to a new file of ours at stem, or, when that name is taken by anything at all, at
// the first free one of "stem-2", "stem-3"...; nothing standing at any of them is followed or
// replaced. The bytes are written aside and flushed before the file takes its name, so a kill
// never leaves a part of them. The file gets exactly the bits mode. Returns the name written;
// throws like safeWriteFile.
QString safeWriteNewFile(const QString& stem, const QByteArray& bytes, mode_t mode);

// Moves the file source (a companion: only a regular file of ours with one link, never through
// a link, so that no one else's file is given another's bits or moved) onto path in one
// rename, so that there is no moment when neither exists: a link at path is written through, and
// source takes the replaced file's owner (where allowed), extended attributes and permission
// bits. Across file systems, or into a folder that refuses us a new file while source's own
// folder lets it go, it falls back to a safe write of source's bytes and then removes source.
// False on failure, with path as it was and source holding its bytes and bits.
bool moveFileOnto(const QString& source, const QString& path);
