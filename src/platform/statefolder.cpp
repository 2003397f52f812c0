// Our folders under the state folder, checked part by part. See statefolder.h.
#include "platform/statefolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// mkdir -p for the folders above ours, which are the user's as they are.
bool makeFolders(const QByteArray& path) {
    QByteArray done;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty())
            continue;
        done += '/' + part;
        if (::mkdir(done.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Opens part inside the folder at parent as one of our folders, made when asked; -1 with errno.
int openOwnFolder(int parent, const QByteArray& part, bool create) {
    if (part == "." || part == "..") {
        errno = EINVAL;
        return -1;
    }
    if (create && ::mkdirat(parent, part.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd =
        ::openat(parent, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    // Kept text may be anyone's private file: nobody else may look into these folders.
    if ((status.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
} // namespace

QString stateHome() {
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (configured.startsWith(u'/'))
        return configured;
    QString home = qEnvironmentVariable("HOME");
    if (!home.startsWith(u'/')) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    return home.startsWith(u'/') ? QDir::cleanPath(home + QStringLiteral("/.local/state"))
                                 : QString();
}

QString ownStateFolder(const QString& sub, bool create) {
    const QString home = stateHome();
    if (home.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    const QByteArray base = QFile::encodeName(home);
    if (create && !makeFolders(base))
        return {};
    int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArrayList parts{QByteArrayLiteral("Quillet")};
    for (const QByteArray& part : QFile::encodeName(sub).split('/'))
        if (!part.isEmpty())
            parts << part;
    for (const QByteArray& part : parts) {
        const int next = openOwnFolder(fd, part, create);
        const int error = errno;
        ::close(fd);
        if (next < 0) {
            errno = error;
            return {};
        }
        fd = next;
    }
    ::close(fd);
    return QDir::cleanPath(home + QStringLiteral("/Quillet/") + sub);
}
