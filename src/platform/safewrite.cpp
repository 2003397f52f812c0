// The routines that write a user's file and its companions: temporary file, flush, rename. See
// safewrite.h.
#include "platform/safewrite.h"

#include "platform/commanderror.h"
#include "platform/safewritesteps.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace safewrite;

int SafeWriteCalls::createExclusive(const QByteArray& path, mode_t mode) {
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int SafeWriteCalls::openInPlace(const QByteArray& path, int access) {
    // Non-blocking, so that a pipe put in the file's place is refused instead of waited on.
    return ::open(path.constData(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

ssize_t SafeWriteCalls::write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int SafeWriteCalls::reserve(int fd, off_t size) {
    return size == 0 ? 0 : ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
}

int SafeWriteCalls::resize(int fd, off_t size) {
    return ::ftruncate(fd, size);
}

int SafeWriteCalls::flush(int fd) {
    return ::fsync(fd);
}

int SafeWriteCalls::changeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int SafeWriteCalls::setAttribute(int fd, const char* name, const QByteArray& value) {
    return ::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0);
}

int SafeWriteCalls::removeAttribute(int fd, const char* name) {
    return ::fremovexattr(fd, name);
}

int SafeWriteCalls::changeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int SafeWriteCalls::close(int fd) {
    return ::close(fd);
}

int SafeWriteCalls::rename(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData());
}

namespace {
// A user's file must keep every attribute; a companion may fall back to its owner alone.
enum class Role { UserFile, Companion };

[[noreturn]] void refuse(const QString& path, int error) {
    if (error == notRegularFile)
        throw CommandError::cannotCreate(path, QStringLiteral("Not a regular file"));
    throw CommandError::cannotCreate(path, error);
}

QByteArray randomTail() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tail(6, Qt::Uninitialized);
    for (char& c : tail)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return tail;
}

// The bits the new file ends with: like's, never wider; a companion stays readable and writable
// by its owner, keeps no set-ID bit, and is its owner's alone when an attribute did not come.
mode_t finalMode(const struct stat& like, Kept kept, Role role, bool attributesCopied) {
    mode_t mode = bitsNeverWider(like, kept);
    if (role == Role::Companion) {
        mode = (mode & 0777) | 0600;
        if (!attributesCopied)
            mode &= 0700;
    }
    return mode;
}

// Writes bytes to a new temporary file beside target and renames it onto target, which is
// replaced as a name. like is the file whose owner, attributes and bits the result takes (at the
// name likeName), or null for a new file with the system's defaults.
void replaceByRename(const QString& shown, const QByteArray& target, const struct stat* like,
                     const QByteArray& likeName, Role role, const QByteArray& bytes,
                     SafeWriteCalls& calls) {
    const QByteArray folder = folderOf(target);
    const QByteArray name = lastPart(target);
    removeStaleTemporaries(folder, name);
    const QByteArray stem = temporaryStem(folder, name);

    // Owner-only until the owner, attributes and bits are in place; a new file gets 0666 less
    // the umask (or its folder's default ACL) from the system itself.
    const mode_t createMode = like ? 0600 : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + randomTail();
        fd = calls.createExclusive(temporary, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        // The folder refuses a new file, but the file itself may still take writes.
        if (role == Role::UserFile && like && (error == EACCES || error == EPERM)) {
            const int inPlace = writeInPlace(calls, target, *like, bytes);
            if (inPlace != 0)
                refuse(shown, inPlace);
            return;
        }
        refuse(shown, error);
    }
    // Held until the descriptor closes: a later write does not take this file for a stale one.
    ::flock(fd, LOCK_EX | LOCK_NB);

    const auto abandon = [&](int error, bool closeFirst) {
        if (closeFirst)
            calls.close(fd);
        ::unlink(temporary.constData());
        refuse(shown, error);
    };
    mode_t mode = 0;
    if (like) {
        const Kept kept = keepOwner(calls, fd, *like);
        const int attributes = copyAttributes(calls, likeName, fd);
        if (attributes != 0 && role == Role::UserFile)
            abandon(attributes, true); // rather no save than a file open to more people
        mode = finalMode(*like, kept, role, attributes == 0);
    }
    if (!writeAll(calls, fd, bytes) || !flushFile(calls, fd))
        abandon(errno, true);
    // After the owner change and the writes, which both clear set-ID bits.
    if (like && calls.changeMode(fd, mode) != 0)
        abandon(errno, true);
    // Linux releases the descriptor even when close reports EINTR; the data is flushed by then.
    if (calls.close(fd) != 0 && errno != EINTR)
        abandon(errno, false);
    if (calls.rename(temporary, target) != 0)
        abandon(errno, false);
    flushFolder(folder);
}
} // namespace

void safeWriteFile(const QString& path, const QByteArray& bytes) {
    SafeWriteCalls system;
    safeWriteFile(path, bytes, system);
}

void safeWriteFile(const QString& path, const QByteArray& bytes, SafeWriteCalls& calls) {
    if (path.isEmpty())
        refuse(path, ENOENT);
    QByteArray target = QFile::encodeName(path);
    if (!followLinks(target))
        refuse(path, errno);
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        refuse(path, errno);
    // A folder, device or pipe is never swapped for a regular file.
    if (replacing && !mayReplace(target, old))
        refuse(path, errno);
    replaceByRename(path, target, replacing ? &old : nullptr, target, Role::UserFile, bytes, calls);
}

QString safeWriteNewFile(const QString& stem, const QByteArray& bytes, mode_t mode) {
    const QByteArray first = QFile::encodeName(stem);
    if (first.isEmpty() || lastPart(first).isEmpty())
        refuse(stem, ENOENT);
    const QByteArray folder = folderOf(first);
    removeStaleTemporaries(folder, lastPart(first));
    const QByteArray prefix = temporaryStem(folder, lastPart(first));
    SafeWriteCalls calls;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + randomTail();
        fd = calls.createExclusive(temporary, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        refuse(stem, errno);
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (!writeAll(calls, fd, bytes) || !flushFile(calls, fd) || calls.changeMode(fd, mode) != 0) {
        const int error = errno;
        calls.close(fd);
        ::unlink(temporary.constData());
        refuse(stem, error);
    }
    calls.close(fd);
    for (int n = 1; n < 1000; ++n) {
        const QByteArray target = n == 1 ? first : first + '-' + QByteArray::number(n);
        // Never over anything: a name that is taken, by a link too, goes to the next one.
        int moved = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                                RENAME_NOREPLACE);
        if (moved != 0 && errno == EINVAL) { // a file system without it: link() never replaces
            moved = ::link(temporary.constData(), target.constData());
            if (moved == 0)
                ::unlink(temporary.constData());
        }
        if (moved == 0) {
            flushFolder(folder);
            return QFile::decodeName(target);
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    ::unlink(temporary.constData());
    refuse(stem, error);
}

void safeWriteCompanion(const QString& path, const QByteArray& bytes, const QString& forFile) {
    SafeWriteCalls system;
    safeWriteCompanion(path, bytes, forFile, system);
}

void safeWriteCompanion(const QString& path, const QByteArray& bytes, const QString& forFile,
                        SafeWriteCalls& calls) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        refuse(path, ENOENT);
    if (lastPart(name).isEmpty())
        refuse(path, EISDIR);
    // Never followed: a link or pipe planted here is replaced, only a folder stands in the way.
    struct stat present;
    if (::lstat(name.constData(), &present) == 0) {
        if (S_ISDIR(present.st_mode))
            refuse(path, EISDIR);
    } else if (errno != ENOENT) {
        refuse(path, errno);
    }
    // The file itself is reached through its links, as when it is saved.
    const QByteArray file = QFile::encodeName(forFile);
    struct stat like;
    const bool hasFile =
        !file.isEmpty() && ::stat(file.constData(), &like) == 0 && S_ISREG(like.st_mode);
    replaceByRename(path, name, hasFile ? &like : nullptr, file, Role::Companion, bytes, calls);
}
