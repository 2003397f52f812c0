// Putting a swap file in the place of its file with one rename. See moveFileOnto in safewrite.h.
#include "platform/commanderror.h"
#include "platform/ownfile.h"
#include "platform/safewrite.h"
#include "platform/safewritesteps.h"

#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace safewrite;

bool moveFileOnto(const QString& source, const QString& path) {
    const QByteArray from = QFile::encodeName(source);
    QByteArray target = QFile::encodeName(path);
    if (from.isEmpty() || target.isEmpty())
        return false;
    // The source is opened once and changed through its descriptor, never through a link.
    const int fd = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto closeSource = qScopeGuard([fd] { ::close(fd); });
    struct stat moving;
    if (::fstat(fd, &moving) != 0 || !followLinks(target))
        return false;
    struct stat old;
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if ((!replacing && errno != ENOENT) || (replacing && !mayReplace(target, old)))
        return false;
    // A hard link to someone's file planted at the companion's name would have its bits changed
    // below and be moved into the file; root's companions have the file's owner.
    if (!isOwnFile(moving, replacing && ::geteuid() == 0 ? old.st_uid : noOtherOwner))
        return false;

    // The source takes the replaced file's owner, attributes and bits; a refusal gives it its
    // owner and bits back.
    const auto restoreSource = [&] {
        (void)::fchown(fd, moving.st_uid, moving.st_gid);
        (void)::fchmod(fd, moving.st_mode & 07777);
        return false;
    };
    if (replacing) {
        SafeWriteCalls system;
        const Kept kept = keepOwner(system, fd, old);
        if (copyAttributes(system, target, fd) != 0 || ::fchmod(fd, bitsNeverWider(old, kept)) != 0)
            return restoreSource();
    }
    // The name must still be the file prepared through the descriptor.
    struct stat named;
    if (::lstat(from.constData(), &named) != 0 || named.st_dev != moving.st_dev ||
        named.st_ino != moving.st_ino)
        return restoreSource();
    if (::rename(from.constData(), target.constData()) == 0) {
        flushFolder(folderOf(target));
        return true;
    }
    // No rename reaches into another file system, nor into a folder that refuses us; a copy
    // does, when the source may then be let go.
    const int error = errno;
    const bool folderRefuses =
        (error == EACCES || error == EPERM) &&
        ::faccessat(AT_FDCWD, folderOf(from).constData(), W_OK | X_OK, AT_EACCESS) == 0;
    if (error != EXDEV && !folderRefuses)
        return restoreSource();
    QByteArray bytes;
    if (!readWhole(fd, bytes))
        return restoreSource();
    try {
        safeWriteFile(path, bytes);
    } catch (const CommandError&) {
        return restoreSource();
    }
    ::unlink(from.constData());
    return true;
}
