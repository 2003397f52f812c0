// Steps of the safe write: following links, what may be replaced, writing and flushing, keeping
// owner, bits and extended attributes, clearing stale temporaries, and the in-place fallback.
#include "platform/safewritesteps.h"

#include <QList>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace safewrite {
namespace {
constexpr int maxLinkHops = 40; // the kernel's own limit before ELOOP
// A temporary this young may belong to a writer that has created it but not yet locked it.
constexpr time_t staleAfterSeconds = 30;
constexpr int randomTailLength = 6;

QByteArray readLink(const QByteArray& path) {
    QByteArray buffer(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (length < buffer.size())
            return buffer.left(length);
        buffer.resize(buffer.size() * 2); // possibly cut short: try again with more room
    }
}

// The names of path's extended attributes; an empty list on a file system without them.
bool listAttributes(const QByteArray& path, QList<QByteArray>& names) {
    QByteArray buffer;
    for (;;) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        buffer.resize(size);
        const ssize_t got = ::listxattr(path.constData(), buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return false;
        buffer.truncate(got);
        break;
    }
    for (const QByteArray& name : buffer.split('\0'))
        if (!name.isEmpty())
            names << name;
    return true;
}

// False with errno set; ENODATA when the attribute went away meanwhile.
bool readAttribute(const QByteArray& path, const QByteArray& name, QByteArray& value) {
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size);
        const ssize_t got =
            ::getxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.truncate(got);
        return true;
    }
}

bool isTemporaryName(const QByteArray& entry, const QByteArray& prefix) {
    if (entry.size() != prefix.size() + randomTailLength || !entry.startsWith(prefix))
        return false;
    for (const char c : entry.mid(prefix.size()))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one temporary if it is ours and no writer holds it.
void removeIfStale(int folderFd, const QByteArray& entry) {
    struct stat named;
    if (::fstatat(folderFd, entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() ||
        named.st_mtim.tv_sec > std::time(nullptr) - staleAfterSeconds)
        return;
    // A descriptor to lock; a file we left write-only may only be opened for writing.
    int fd = ::openat(folderFd, entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(folderFd, entry.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened;
    struct stat again;
    // Locked by a writer means in use; and the name must still be the file we looked at.
    if (::fstat(fd, &opened) == 0 && sameFile(opened, named) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry.constData(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(again, named))
        ::unlinkat(folderFd, entry.constData(), 0);
    ::close(fd);
}

// Plain system calls, not the faked ones: the old content had its room on the disk before.
bool putBack(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
}
} // namespace

bool readWhole(int fd, QByteArray& bytes) {
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, got);
        at += got;
    }
}
bool followLinks(QByteArray& path) {
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat status;
        if (::lstat(path.constData(), &status) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(status.st_mode))
            return true;
        QByteArray target = readLink(path);
        if (target.isEmpty())
            return false;
        if (!target.startsWith('/')) // relative to the folder holding the link
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    errno = ELOOP;
    return false;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(slash == 0 ? 1 : slash);
}

QByteArray lastPart(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

void flushFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool mayReplace(const QByteArray& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : notRegularFile;
        return false;
    }
    // The access check alone lets root through; the write bits are the user's word.
    if ((status.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

bool writeAll(SafeWriteCalls& calls, int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) { // no progress and no error: treat as a full disk rather than spin
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

bool flushFile(SafeWriteCalls& calls, int fd) {
    int result;
    do {
        result = calls.flush(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

Kept keepOwner(SafeWriteCalls& calls, int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return {};
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return {true, true};
    if (calls.changeOwner(fd, old.st_uid, old.st_gid) == 0)
        return {true, true};
    return {now.st_uid == old.st_uid,
            now.st_gid == old.st_gid || calls.changeOwner(fd, uid_t(-1), old.st_gid) == 0};
}

mode_t bitsNeverWider(const struct stat& old, Kept kept) {
    mode_t mode = old.st_mode & 07777;
    // A set-ID bit would lend our own identity to whoever runs the file.
    if (!kept.owner)
        mode &= ~mode_t(S_ISUID);
    if (!kept.group) {
        const mode_t others = mode & 07;
        mode = (mode & ~mode_t(070 | S_ISGID)) | (((mode >> 3) & others) << 3);
    }
    return mode;
}

int copyAttributes(SafeWriteCalls& calls, const QByteArray& from, int fd) {
    static const QByteArray accessAcl("system.posix_acl_access");
    QList<QByteArray> names;
    if (!listAttributes(from, names))
        return errno;
    bool hadAccessAcl = false;
    for (const QByteArray& name : names) {
        if (name == "security.capability")
            continue;
        QByteArray value;
        if (!readAttribute(from, name, value)) {
            if (errno == ENODATA)
                continue;
            return errno;
        }
        hadAccessAcl = hadAccessAcl || name == accessAcl;
        if (calls.setAttribute(fd, name.constData(), value) != 0 && !name.startsWith("security."))
            return errno;
    }
    if (!hadAccessAcl && calls.removeAttribute(fd, accessAcl.constData()) != 0 &&
        errno != ENODATA && errno != ENOTSUP)
        return errno;
    return 0;
}

QByteArray temporaryStem(const QByteArray& folder, const QByteArray& name) {
    // Kept short enough for the longest name a folder takes (255 bytes).
    const QByteArray prefix = '.' + name.left(200) + safeWriteTemporaryMarker;
    return folder == "/" ? '/' + prefix : folder + '/' + prefix;
}

void removeStaleTemporaries(const QByteArray& folder, const QByteArray& name) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = lastPart(temporaryStem(folder, name));
    QList<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (isTemporaryName(entryName, prefix))
            found << entryName;
    }
    for (const QByteArray& entry : found)
        removeIfStale(::dirfd(dir), entry);
    ::closedir(dir);
}

int writeInPlace(SafeWriteCalls& calls, const QByteArray& path, const struct stat& old,
                 const QByteArray& bytes) {
    int fd = calls.openInPlace(path, O_RDWR);
    if (fd < 0 && errno == EACCES)
        fd = calls.openInPlace(path, O_WRONLY); // a write-only file: no old content to put back
    if (fd < 0)
        return errno;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        calls.close(fd);
        return notRegularFile;
    }
    QByteArray oldBytes;
    const bool canPutBack = (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR && readWhole(fd, oldBytes);
    // A full disk refuses before the first byte is touched; a file system that cannot reserve
    // room takes its chance with the writes.
    if (calls.reserve(fd, off_t(bytes.size())) != 0 && (errno == ENOSPC || errno == EDQUOT)) {
        const int error = errno;
        calls.close(fd);
        return error;
    }
    if (!writeAll(calls, fd, bytes) || calls.resize(fd, off_t(bytes.size())) != 0 ||
        !flushFile(calls, fd)) {
        const int error = errno;
        if (canPutBack)
            putBack(fd, oldBytes);
        calls.close(fd);
        return error;
    }
    // Writing clears set-ID bits; the owner may put them back, and nobody else may.
    if (::fstat(fd, &opened) == 0 && (opened.st_mode & 07777) != (old.st_mode & 07777))
        calls.changeMode(fd, old.st_mode & 07777);
    if (calls.close(fd) != 0 && errno != EINTR)
        return errno;
    return 0;
}
} // namespace safewrite
