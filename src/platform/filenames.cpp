// File-name splitting and the same-file rule.
#include "platform/filenames.h"

#include "platform/filesystem.h"

namespace {
constexpr QChar separator = u'/';
}

QString extractFileName(const QString& name) {
    return name.mid(name.lastIndexOf(separator) + 1);
}

QString extractFilePath(const QString& name) {
    return name.left(name.lastIndexOf(separator) + 1);
}

QString extractFileDir(const QString& name) {
    qsizetype end = name.lastIndexOf(separator) + 1; // length of the path part
    // Drop the trailing separator unless it is the first character (the root) or follows another.
    if (end > 1 && name[end - 2] != separator)
        --end;
    return name.left(end);
}

QString extractFileExt(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot < name.lastIndexOf(separator))
        return {};
    return name.mid(dot);
}

QString upperCaseAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

QString joinFileName(const QString& dir, const QString& name) {
    if (dir.isEmpty())
        return name;
    if (dir == separator)
        return dir + name;
    return dir + separator + name;
}

QString absoluteFileName(const QString& dir, const QString& name) {
    if (name.isEmpty())
        return name;
    const QString whole = name.startsWith(separator) ? name : joinFileName(dir, name);
    QStringList kept;
    for (const QString& step : whole.split(separator)) {
        if (!step.isEmpty() && step != QLatin1String("."))
            kept << step;
    }
    return separator + kept.join(separator);
}

QString swapFileName(const QString& name) {
    return name + QStringLiteral(".~QZ");
}

QString backupFileName(const QString& name) {
    return name + QStringLiteral(".BAK");
}

bool sameFile(const FileSystem& fs, const QString& a, const QString& b) {
    return fs.identity(a) == fs.identity(b);
}
