#include "platform/companionlock.h"

#include "platform/filenames.h"
#include "platform/ownfile.h"

#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray lockName(const QString& companion) {
    return QFile::encodeName(companionLockName(companion));
}

// The locks this run holds, by companion name.
QHash<QString, int>& held() {
    static QHash<QString, int> locks;
    return locks;
}

enum class Opened { Lock, Nothing, NotOurs, Refused };

// A descriptor of the lock file: a new one, or an existing one of ours.
Opened openLock(const QByteArray& name, int& fd) {
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0600);
    if (fd >= 0)
        return Opened::Lock;
    if (errno != EEXIST)
        return Opened::Refused;
    fd = openOwnFile(AT_FDCWD, name, O_RDWR);
    if (fd >= 0)
        return Opened::Lock;
    if (errno == ENOENT)
        return Opened::Nothing; // let go of meanwhile
    return errno == EPERM ? Opened::NotOurs : Opened::Refused;
}

// True when the name still stands for the file open at fd: a run letting go removes the name
// while it holds the lock, so a lock taken on a file no longer named is nobody's.
bool stillNamed(int fd, const QByteArray& name) {
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

QString companionLockName(const QString& companion) {
    return joinFileName(extractFileDir(companion),
                        QStringLiteral(".") + extractFileName(companion) + QStringLiteral(".lock"));
}

CompanionOwner companionOwner(const QString& companion) {
    if (held().contains(companion))
        return CompanionOwner::ThisRun;
    const int fd = openOwnFile(AT_FDCWD, lockName(companion), O_RDONLY);
    if (fd < 0)
        return errno == EPERM ? CompanionOwner::NotOurs : CompanionOwner::Nobody;
    const bool taken = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? CompanionOwner::AnotherRun : CompanionOwner::Nobody;
}

bool takeCompanion(const QString& companion) {
    if (held().contains(companion))
        return true;
    const QByteArray name = lockName(companion);
    for (int attempt = 0; attempt < 10; ++attempt) {
        int fd = -1;
        switch (openLock(name, fd)) {
        case Opened::Lock:
            break;
        case Opened::Nothing:
            continue;
        case Opened::NotOurs:
            return false;
        case Opened::Refused:
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool another = errno == EWOULDBLOCK;
            ::close(fd);
            return !another;
        }
        if (!stillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, 0600); // a lock of an older run may have had its file's bits
        held().insert(companion, fd);
        return true;
    }
    return false; // the name keeps changing under us: someone else is at work there
}

void releaseCompanion(const QString& companion) {
    const auto it = held().constFind(companion);
    if (it == held().cend())
        return;
    // Removed while still locked, so no other run can take the name in between; a name given
    // to something else meanwhile is not ours to remove.
    const QByteArray name = lockName(companion);
    if (stillNamed(*it, name))
        ::unlink(name.constData());
    ::close(*it);
    held().erase(it);
}
