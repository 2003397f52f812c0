// The per-user fallback folder for companions. See companiondir.h.
#include "platform/companiondir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool mayCreateIn(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}

// $XDG_STATE_HOME when it is an absolute name (a relative one is to be ignored), else
// ~/.local/state.
QString stateHome() {
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (configured.startsWith(u'/'))
        return configured;
    QString home = qEnvironmentVariable("HOME");
    if (!home.startsWith(u'/')) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    return home.startsWith(u'/') ? home + QStringLiteral("/.local/state") : QString();
}

// mkdir -p with owner-only folders; true when path is a folder at the end.
bool makeOwnFolders(const QString& path) {
    QString done;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        done += u'/' + part;
        const QByteArray name = QFile::encodeName(done);
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(path).isDir();
}
} // namespace

QString companionDirFor(const QString& file) {
    if (file.isEmpty())
        return {};
    const QString folder = QFileInfo(file).absolutePath();
    if (mayCreateIn(folder))
        return folder;
    const QString state = stateHome();
    if (state.isEmpty())
        return {};
    const QString own = QDir::cleanPath(state + QStringLiteral("/Quillet/swap") + folder);
    if (!makeOwnFolders(own) || !mayCreateIn(own))
        return {};
    return own;
}
