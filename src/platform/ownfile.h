// Files of ours beside a user's file and in our state folders. What the program reads, locks,
// writes or changes the mode of there (swap files, backups, lock files, recovery files, the
// folders that hold them) must be something this run or an earlier one made, never what
// another user left at the name: a link, a hard link to someone's file, a pipe that would hold
// an open() for ever, a device.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

enum class Standing {
    Missing, // nothing at the name
    Ours,    // a regular file of ours with one link
    NotOurs, // anything else: a link, a hard link, a pipe, a device, a folder, another's file
};

// An owner that counts as ours besides our own user: root gives a companion its file's owner,
// so for root a companion owned by that user is ours too. Other users cannot give files away.
uid_t companionOwnerOf(const QString& forFile);
inline constexpr uid_t noOtherOwner = uid_t(-1);

// A regular file with one link whose owner is our user or alsoOwner.
bool isOwnFile(const struct stat& status, uid_t alsoOwner = noOtherOwner);

// What stands at path, which is not followed.
Standing standingOf(const QByteArray& path, uid_t alsoOwner = noOtherOwner);

// Opens the file at name (relative to the folder open at dirfd, or AT_FDCWD) only when it is ours:
// it is looked at before it is opened, so no pipe or device is ever opened, then opened without
// following a link and without waiting, and looked at again through the descriptor. -1 with
// errno set otherwise: ENOENT when nothing is there, EPERM when what is there is not ours.
int openOwnFile(int dirfd, const QByteArray& name, int access, uid_t alsoOwner = noOtherOwner);

// The permission bits for a copy of file's text that we own in a folder of our own: readable
// and writable by us, and never more for anyone else than the file grants them. Without the
// file's group, or with an access ACL (whose group bits are a mask), the group gets no more
// than others have. Owner-only for a file that is not there.
mode_t privateCopyMode(const QString& file);
