/*
 * Writes pad text to a time-stamped file in the recovery folder, or over one written earlier. Both
 * writers get the folder from ownRecoveryFolder, which throws when there is none. A rewrite may
 * land in a new file, so the returned name is the one to pass next time.
 */
#include "pads/recovery.h"

#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/ownfile.h"
#include "platform/safewrite.h"
#include "platform/statefolder.h"

#include <cerrno>

namespace {
QString ownRecoveryFolder() {
    const QString folder = ownStateFolder(QStringLiteral("recovery"), true);
    if (folder.isEmpty()) {
        // Read at once, before building the message can change errno.
        const int error = errno;
        if (error == EPERM || error == ELOOP || error == ENOTDIR)
            throw CommandError::cannotCreate(recoveryFolder(),
                                             QStringLiteral("Not a folder of ours"));
        throw CommandError::cannotCreate(recoveryFolder(), error);
    }
    return folder;
}
} // namespace

QString recoveryFolder() {
    return stateHome() + QStringLiteral("/Quillet/recovery");
}

QString keepInRecoveryFile(const QString& padName, const QByteArray& bytes, const QDateTime& now) {
    const QString folder = ownRecoveryFolder();
    // The pad's name, cut so that the whole name stays within the 255 bytes a name may have.
    QString name = padName.isEmpty() ? QStringLiteral("untitled") : extractFileName(padName);
    // Counts UTF-8 bytes, not characters, and drops a surrogate pair whole. The dot and stamp add
    // 16 bytes, so 200 becomes 216.
    while (name.toUtf8().size() > 200)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    const QString stem =
        joinFileName(folder, name + u'.' + now.toString(QStringLiteral("yyyyMMdd-hhmmss")));
    return safeWriteNewFile(stem, bytes, padName.isEmpty() ? 0600 : privateCopyMode(padName));
}

QString rewriteRecoveryFile(FileSystem& fs, const QString& path, const QByteArray& bytes,
                            const QDateTime& now) {
    // The fallback passes no pad name, so the new file is called "untitled" with mode 0600.
    if (extractFileDir(path) != ownRecoveryFolder() ||
        fs.companionStanding(path, QString()) != Standing::Ours)
        return keepInRecoveryFile(QString(), bytes, now);
    fs.writeCompanion(path, bytes, path);
    return path;
}
