// Telling our own companion files from what another user may have left at their names. See
// ownfile.h.
#include "platform/ownfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

uid_t companionOwnerOf(const QString& forFile) {
    struct stat status;
    // Only root gets a second accepted owner, that of the file itself. For other users, or when
    // the file cannot be looked up, just our own files count.
    if (::geteuid() != 0 || forFile.isEmpty() ||
        ::stat(QFile::encodeName(forFile).constData(), &status) != 0)
        return noOtherOwner;
    return status.st_uid;
}

bool isOwnFile(const struct stat& status, uid_t alsoOwner) {
    // A link count above 1 means the same file also has another name, through which a change made
    // here would show.
    return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
           (status.st_uid == ::geteuid() ||
            (alsoOwner != noOtherOwner && status.st_uid == alsoOwner));
}

Standing standingOf(const QByteArray& path, uid_t alsoOwner) {
    struct stat status;
    // lstat judges a link itself, so even a link to our own file is NotOurs. Any failed lookup
    // counts as Missing.
    if (path.isEmpty() || ::lstat(path.constData(), &status) != 0)
        return Standing::Missing;
    return isOwnFile(status, alsoOwner) ? Standing::Ours : Standing::NotOurs;
}

int openOwnFile(int dirfd, const QByteArray& name, int access, uid_t alsoOwner) {
    struct stat named;
    if (::fstatat(dirfd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!isOwnFile(named, alsoOwner)) {
        // Callers tell something foreign at the name (EPERM) from a missing name (ENOENT) by
        // errno.
        errno = EPERM;
        return -1;
    }
    // Should a pipe or link take the name after the look, O_NONBLOCK keeps the open from waiting
    // and O_NOFOLLOW makes it fail.
    const int fd =
        ::openat(dirfd, name.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The name may have been given to something else between the look and the open.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !isOwnFile(opened, alsoOwner) ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EPERM;
        return -1;
    }
    return fd;
}

mode_t privateCopyMode(const QString& file) {
    const QByteArray name = QFile::encodeName(file);
    struct stat status;
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
        return 0600;
    const mode_t bits = status.st_mode & 0666;
    const mode_t others = bits & 06;
    const bool hasAcl = ::getxattr(name.constData(), "system.posix_acl_access", nullptr, 0) >= 0;
    // Group bits carry over only when the file's group is ours and no ACL gives them another
    // meaning. Otherwise the group gets no more than others have: 0664 becomes 0644, and 0640
    // becomes 0600.
    const mode_t group =
        status.st_gid == ::getegid() && !hasAcl ? bits & 060 : bits & 060 & (others << 3);
    return 0600 | group | others;
}
