// The per-user fallback folder for companions. See companiondir.h.
#include "platform/companiondir.h"

#include "platform/statefolder.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Both bits are needed to make an entry in a folder, and AT_EACCESS asks for the effective ids,
// under which the files are created.
bool mayCreateIn(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) ==
           0;
}
} // namespace

QString companionDirFor(const QString& file) {
    if (file.isEmpty())
        return {};
    const QString folder = QFileInfo(file).absolutePath();
    if (mayCreateIn(folder))
        return folder;
    // The folder is absolute, so "/home/x" gives "swap/home/x".
    const QString own = ownStateFolder(QStringLiteral("swap") + folder, true);
    if (own.isEmpty() || !mayCreateIn(own))
        return {};
    return own;
}
