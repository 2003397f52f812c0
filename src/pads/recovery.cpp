#include "pads/recovery.h"

#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFile>

QString recoveryFolder() {
    // The base directory rules say a relative value is to be ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Quillet/recovery");
}

QString keepInRecoveryFile(FileSystem& fs, const QString& padName, const QByteArray& bytes,
                           const QDateTime& now) {
    const QString folder = recoveryFolder();
    if (!QDir().mkpath(folder))
        throw CommandError::cannotCreate(folder);
    // Kept text may be anyone's private file: the folder is its owner's alone.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The pad's name, cut so that the whole name stays within the 255 bytes a name may have.
    QString name = padName.isEmpty() ? QStringLiteral("untitled") : extractFileName(padName);
    while (name.toUtf8().size() > 200)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    const QString stem =
        joinFileName(folder, name + u'.' + now.toString(QStringLiteral("yyyyMMdd-hhmmss")));
    QString path = stem;
    for (int n = 2; fs.fileExists(path); ++n)
        path = stem + u'-' + QString::number(n);
    fs.writeFile(path, bytes);
    return path;
}
