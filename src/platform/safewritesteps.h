// The steps that the safe write, the companion write and the one-rename move share.
#pragma once

#include "platform/safewrite.h"

#include <QByteArray>
#include <sys/stat.h>

namespace safewrite {
// Stands in for an errno where a file exists but is no regular file (a pipe, a device); the
// message then says "Not a regular file".
inline constexpr int notRegularFile = -1;

// Which of the replaced file's owner and group the new file could take.
struct Kept {
    bool owner = false;
    bool group = false;
};

// The name the bytes finally land on: path with its chain of symbolic links followed, also when
// the last link points at a file that does not exist yet. False, with errno set, when the chain
// cannot be followed.
bool followLinks(QByteArray& path);

// The folder holding path ("." for a bare name, "/" for a name at the root) and its last part.
QByteArray folderOf(const QByteArray& path);
QByteArray lastPart(const QByteArray& path);

// Makes a rename in folder durable; failure only weakens survival of a power cut, so it is
// ignored.
void flushFolder(const QByteArray& folder);

// True when a file of this kind and these bits may be replaced by a write: a regular file with a
// write bit that we may write. Root is refused a file without write bits, as a user expects of an
// editor. False with errno set otherwise.
bool mayReplace(const QByteArray& path, const struct stat& status);

// All bytes, again after short or interrupted writes; false with errno set.
bool writeAll(SafeWriteCalls& calls, int fd, const QByteArray& bytes);
bool flushFile(SafeWriteCalls& calls, int fd);
// The whole content of the file open at fd, read from its start; false with errno set.
bool readWhole(int fd, QByteArray& bytes);

// Gives the file open at fd the owner and group of old where the system lets us: root may give
// it to anyone, others at most to a group they belong to.
Kept keepOwner(SafeWriteCalls& calls, int fd, const struct stat& old);

// old's permission bits for the new file, granting nobody more than old did: without old's group
// the group gets no more than others had, and a set-ID bit goes with an owner or group not kept.
mode_t bitsNeverWider(const struct stat& old, Kept kept);

// Copies every extended attribute of the file at from (a name that is no link) to the file open
// at fd, ACLs included, and takes away an access ACL that fd inherited from its folder when from
// has none. File capabilities are not carried to new content, as the system drops them on any
// write, and security labels that the system refuses are left to the system's own labelling.
// 0, or the errno of the first attribute that could not be carried.
int copyAttributes(SafeWriteCalls& calls, const QByteArray& from, int fd);

// Removes the temporary files that earlier writes of the file named name in folder left behind
// when they were killed: regular files with our temporary name, owned by us, not locked by a
// writer and not touched for a while. Failures are ignored.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& name);

// The temporary name's stem for the file named name in folder: "folder/.name.~qtmp-".
QByteArray temporaryStem(const QByteArray& folder, const QByteArray& name);

// Overwrites the regular file at path (whose status was old) with bytes without a new inode.
// 0 on success, else the errno of the failing step, with the old content put back when it could
// be read beforehand.
int writeInPlace(SafeWriteCalls& calls, const QByteArray& path, const struct stat& old,
                 const QByteArray& bytes);
} // namespace safewrite
