/*
 * Tracks companion ownership through a table of open descriptors, each holding an exclusive flock
 * on a lock file. Taking a companion adds its descriptor and releasing it removes it. A descriptor
 * stays open in between, because closing it would drop the lock.
 */
#include "platform/companionlock.h"

#include "platform/filenames.h"

#include <QFile>
#include <QHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray lockName(const QString& companion) {
    return QFile::encodeName(
        joinFileName(extractFileDir(companion),
                     QStringLiteral(".") + extractFileName(companion) + QStringLiteral(".lock")));
}

// The locks this run holds, by companion name.
QHash<QString, int>& held() {
    static QHash<QString, int> locks;
    return locks;
}

// The lock file is no wider than the file it stands for, and never executable.
mode_t lockMode(const QString& forFile) {
    struct stat status {};
    // Masking removes the execute bits: a file with mode 0755 gives 0644.
    if (::stat(QFile::encodeName(forFile).constData(), &status) == 0)
        return status.st_mode & 0666;
    return 0600;
}

} // namespace

CompanionOwner companionOwner(const QString& companion) {
    // The table comes first: flock treats a second open in the same process as a rival, so probing
    // our own lock would report another run.
    if (held().contains(companion))
        return CompanionOwner::ThisRun;
    const int fd = ::open(lockName(companion).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return CompanionOwner::Nobody;
    // A shared request conflicts only with an exclusive holder, so two runs probing at once do not
    // take each other for owners.
    const bool taken = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? CompanionOwner::AnotherRun : CompanionOwner::Nobody;
}

bool takeCompanion(const QString& companion, const QString& forFile) {
    if (held().contains(companion))
        return true;
    const mode_t mode = lockMode(forFile);
    const int fd =
        ::open(lockName(companion).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only a lock held elsewhere refuses the caller; after other errors the companion counts
        // as taken but stays out of the table.
        const bool another = errno == EWOULDBLOCK;
        ::close(fd);
        return !another;
    }
    ::fchmod(fd, mode);
    held().insert(companion, fd);
    return true;
}

void releaseCompanion(const QString& companion) {
    const auto it = held().constFind(companion);
    if (it == held().cend())
        return;
    // Removed while still locked, so no other run can take the name in between.
    ::unlink(lockName(companion).constData());
    ::close(*it);
    held().erase(it);
}
