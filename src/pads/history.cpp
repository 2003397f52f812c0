/*
 * Orders the entries by what the file system says each name stands for now, and builds captions
 * from the bare file name.
 */
#include "pads/history.h"

#include "pads/movetofront.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"

void History::putFirst(const QString& name) {
    const QString key = fs_.identity(name);
    moveToFront<QString>(entries_, name, [&](const QString& e) { return fs_.identity(e) == key; });
}

QString History::caption(int k, const QString& name) {
    return QStringLiteral("&%1  ").arg(k) + extractFileName(name);
}
