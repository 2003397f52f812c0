// File-name splitting and the same-file rule.
#include "platform/filenames.h"

#include "platform/filesystem.h"

#include <QStringDecoder>

namespace {
constexpr QChar separator = u'/';
}

QString extractFileName(const QString& name) {
    // Without a separator lastIndexOf gives -1, so the whole name is returned.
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
    // A dot before the last separator belongs to a folder: "/a.d/notes" has no extension.
    if (dot < 0 || dot < name.lastIndexOf(separator))
        return {};
    return name.mid(dot);
}

bool isRichTextName(const QString& name) {
    return upperCaseAscii(extractFileExt(name)) == QLatin1String(".RTF");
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
    // An empty name stays empty; joined, it would turn into the folder itself.
    if (name.isEmpty())
        return name;
    const QString whole = name.startsWith(separator) ? name : joinFileName(dir, name);
    QStringList kept;
    for (const QString& step : whole.split(separator)) {
        if (!step.isEmpty() && step != QLatin1String("."))
            kept << step;
    }
    // Splitting dropped the leading separator with the empty steps, so it is put back: "./a//b"
    // against "/d" gives "/d/a/b".
    return separator + kept.join(separator);
}

std::optional<QString> decodedFileName(const QByteArray& raw) {
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a next
    // call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString name = utf8(raw);
    if (utf8.hasError())
        return std::nullopt;
    return name;
}

QString printableFileName(const QByteArray& raw) {
    QString shown;
    for (qsizetype i = 0; i < raw.size();) {
        // The longest valid UTF-8 sequence here, or one byte to escape.
        qsizetype length = 1;
        const uchar lead = uchar(raw[i]);
        // Only C2 to F4 can begin a longer sequence in valid UTF-8. Other bytes from 80 up keep
        // length 1 and are escaped below.
        if (lead >= 0xC2 && lead <= 0xF4)
            length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80) {
            // The lead byte only suggests a length; decoding the piece decides whether the bytes
            // after it fit.
            const std::optional<QString> piece =
                i + length <= raw.size() ? decodedFileName(raw.mid(i, length)) : std::nullopt;
            if (length > 1 && piece) {
                shown += *piece;
            } else {
                shown += QStringLiteral("\\x") +
                         QString::number(lead, 16).toUpper().rightJustified(2, u'0');
                // Only the lead byte is used up, so the scan resumes at the very next byte and
                // loses no readable text: E2 82 41 shows as \xE2\x82A.
                length = 1;
            }
        } else {
            shown += QChar(lead);
        }
        i += length;
    }
    return shown;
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
