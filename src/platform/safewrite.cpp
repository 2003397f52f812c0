// The one routine that writes a user's file: temporary file, flush, rename. See safewrite.h.
#include "platform/safewrite.h"

#include "platform/commanderror.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int SafeWriteCalls::createExclusive(const QByteArray& path, mode_t mode) {
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

ssize_t SafeWriteCalls::write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int SafeWriteCalls::flush(int fd) {
    return ::fsync(fd);
}

int SafeWriteCalls::changeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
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
constexpr int maxLinkHops = 40; // the kernel's own limit before ELOOP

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

// The name the bytes finally land on: path with its chain of symbolic links followed, also when
// the last link points at a file that does not exist yet. False when the chain cannot be followed.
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
    return false;
}

QByteArray randomTail() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tail(6, Qt::Uninitialized);
    for (char& c : tail)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return tail;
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

// Makes the rename itself durable. Failure is ignored: the new content is already in place, and a
// folder that cannot be flushed (some file systems refuse) only weakens survival of a power cut.
void flushFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Keeps the owner and group of the replaced file where the system lets us: root may give the file
// to anyone, others at most to a group they belong to.
void keepOwner(SafeWriteCalls& calls, int fd, const struct stat& old) {
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (calls.changeOwner(fd, old.st_uid, old.st_gid) != 0)
        calls.changeOwner(fd, uid_t(-1), old.st_gid);
}
} // namespace

void safeWriteFile(const QString& path, const QByteArray& bytes) {
    SafeWriteCalls system;
    safeWriteFile(path, bytes, system);
}

void safeWriteFile(const QString& path, const QByteArray& bytes, SafeWriteCalls& calls) {
    const auto refuse = [&path] { throw CommandError::cannotCreate(path); };
    if (path.isEmpty())
        refuse();

    QByteArray target = QFile::encodeName(path);
    if (!followLinks(target))
        refuse();

    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        refuse();
    // A read-only file stays protected even where the folder would allow replacing it, as a user
    // expects of an editor; and a folder, device or pipe is never swapped for a regular file.
    if (replacing &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        refuse();

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    // Kept short enough for the longest name a folder takes (255 bytes).
    const QByteArray temporaryStem =
        target.left(slash + 1) + '.' + target.mid(slash + 1).left(200) + safeWriteTemporaryMarker;

    // The temporary file never grants more than the old file did; a new file gets 0666 less the
    // umask from the system itself.
    const mode_t createMode = replacing ? (old.st_mode & 0777) : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryStem + randomTail();
        fd = calls.createExclusive(temporary, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        refuse();

    const auto abandon = [&](bool closeFirst) {
        if (closeFirst)
            calls.close(fd);
        ::unlink(temporary.constData());
        refuse();
    };
    if (replacing)
        keepOwner(calls, fd, old);
    if (!writeAll(calls, fd, bytes) || !flushFile(calls, fd))
        abandon(true);
    // After the owner change, which clears set-user-ID bits.
    if (replacing && calls.changeMode(fd, old.st_mode & 07777) != 0)
        abandon(true);
    // Linux releases the descriptor even when close reports EINTR; the data is flushed by then.
    if (calls.close(fd) != 0 && errno != EINTR)
        abandon(false);
    if (calls.rename(temporary, target) != 0)
        abandon(false);
    flushFolder(folder);
}

bool moveFileOnto(const QString& source, const QString& path) {
    const QByteArray from = QFile::encodeName(source);
    QByteArray target = QFile::encodeName(path);
    struct stat moving;
    if (from.isEmpty() || target.isEmpty() || ::stat(from.constData(), &moving) != 0 ||
        !S_ISREG(moving.st_mode) || !followLinks(target))
        return false;
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing &&
        (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0))
        return false;
    // The source takes the replaced file's owner and bits; a refusal gives it its own back.
    const auto restoreSource = [&] {
        (void)::chown(from.constData(), moving.st_uid, moving.st_gid);
        (void)::chmod(from.constData(), moving.st_mode & 07777);
        return false;
    };
    if (replacing) {
        if (old.st_uid != moving.st_uid || old.st_gid != moving.st_gid) {
            if (::chown(from.constData(), old.st_uid, old.st_gid) != 0)
                (void)::chown(from.constData(), uid_t(-1), old.st_gid);
        }
        if (::chmod(from.constData(), old.st_mode & 07777) != 0)
            return restoreSource();
    }
    if (::rename(from.constData(), target.constData()) == 0) {
        const qsizetype slash = target.lastIndexOf('/');
        flushFolder(slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash));
        return true;
    }
    if (errno != EXDEV)
        return restoreSource();
    // The link leads into another file system, where no rename reaches: copy, then let go.
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return restoreSource();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return restoreSource();
    try {
        safeWriteFile(path, bytes);
    } catch (const CommandError&) {
        return restoreSource();
    }
    ::unlink(from.constData());
    return true;
}
