// Reading keeps every line's bytes beside its text, and the file's bytes after a NUL; writing
// goes through the safe write, so a failed store leaves the old set file as it was.
#include "typing/templateset.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

std::optional<QString> utf8Text(QByteArrayView bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QString lineText(QByteArrayView bytes) {
    return utf8Text(bytes).value_or(QString::fromLatin1(bytes));
}

QByteArrayView withoutBreak(QByteArrayView line) {
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n'))
        line.chop(1);
    return line;
}

// How text is written as a line of set so that it reads back the same: a set written one byte
// per character (it holds a line that is not UTF-8) takes it so too when every character fits
// and the bytes do not happen to read as UTF-8; otherwise UTF-8.
QByteArray lineBytes(const TemplateSet& set, const QString& text) {
    bool oneBytePerCharacter = false;
    for (const QByteArray& line : set.bytes)
        oneBytePerCharacter = oneBytePerCharacter || !utf8Text(withoutBreak(line));
    if (oneBytePerCharacter) {
        const QByteArray latin1 = text.toLatin1();
        if (lineText(latin1) == text)
            return latin1;
    }
    return text.toUtf8();
}

void appendLine(TemplateSet& set, const QString& text) {
    if (!set.bytes.isEmpty() && withoutBreak(set.bytes.back()).size() == set.bytes.back().size())
        set.bytes.back() += "\r\n";
    set.lines.append(text);
    set.bytes.append(lineBytes(set, text) + "\r\n");
}

// The line keeps its first two characters and its line break.
void setTemplate(TemplateSet& set, qsizetype index, const QString& codes) {
    const QString text = set.lines.at(index).left(2) + codes;
    const QByteArray& old = set.bytes.at(index);
    const QByteArray lineBreak = old.sliced(withoutBreak(old).size());
    set.bytes[index] = lineBytes(set, text) + lineBreak;
    set.lines[index] = text;
}

} // namespace

TemplateSet emptyTemplateSet() {
    TemplateSet set;
    for (int i = 0; i < kTemplateLetters; ++i)
        appendLine(set, QString(QChar(u'A' + i)) + u'=');
    return set;
}

TemplateSet parseTemplateSet(const QByteArray& bytes) {
    TemplateSet set;
    QByteArrayView text(bytes);
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0) {
        set.tail = bytes.mid(nul);
        text = text.first(nul);
    }
    if (text.startsWith(kByteOrderMark)) {
        set.head = kByteOrderMark.toByteArray();
        text = text.sliced(kByteOrderMark.size());
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        qsizetype next = end;
        if (next < text.size())
            next += text.sliced(next).startsWith("\r\n") ? 2 : 1;
        set.lines.append(lineText(text.sliced(start, end - start)));
        set.bytes.append(text.sliced(start, next - start).toByteArray());
        start = next;
    }
    return set;
}

QByteArray templateSetBytes(const TemplateSet& set) {
    QByteArray bytes = set.head;
    for (const QByteArray& line : set.bytes)
        bytes += line;
    return bytes + set.tail;
}

// The read comes before any member changes, so a failed one leaves the previous set in use.
void TemplateSetFile::load(const FileSystem& fs, const QString& path) {
    const QByteArray bytes = fs.readFile(path);
    path_ = path;
    set_ = parseTemplateSet(bytes);
    remember(fs);
}

void TemplateSetFile::startEmpty(const QString& path) {
    path_ = path;
    set_ = emptyTemplateSet();
    // A cleared identity matches no file: if one appears at this path before the first store,
    // changedOnDisk() reports it and it is read rather than overwritten.
    identity_.clear();
    modified_.reset();
}

void TemplateSetFile::create(FileSystem& fs, const QString& path) {
    fs.writeFile(path, templateSetBytes(emptyTemplateSet()));
    path_ = path;
    set_ = emptyTemplateSet();
    remember(fs);
}

void TemplateSetFile::store(FileSystem& fs, int index, const QString& codes) {
    if (index < 0 || index >= set_.lines.size())
        return;
    const QString key = set_.lines.at(index).left(2);
    if (changedOnDisk(fs)) {
        try {
            TemplateSet fresh = parseTemplateSet(fs.readFile(path_));
            qsizetype at = -1;
            for (qsizetype i = 0; i < fresh.lines.size() && at < 0; ++i)
                if (fresh.lines.at(i).left(2) == key)
                    at = i;
            if (at < 0) {
                at = fresh.lines.size();
                appendLine(fresh, key);
            }
            set_ = fresh;
            index = int(at);
        } catch (const CommandError&) {
            // Gone: the list held in memory is written in its place. There but unreadable:
            // writing would lose what it holds, so the recording stays in the list instead.
            if (fs.fileExists(path_)) {
                setTemplate(set_, index, codes);
                throw CommandError(QStringLiteral("Cannot store the template in %1: the set "
                                                  "there cannot be read, and writing it would "
                                                  "lose what it holds")
                                       .arg(path_));
            }
        }
    }
    setTemplate(set_, index, codes);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    fs.writeFile(path_, templateSetBytes(set_));
    remember(fs);
}

bool TemplateSetFile::changedOnDisk(const FileSystem& fs) const {
    const QString identity = fs.identity(path_);
    // With no identity there is nothing to read again, and store() writes the list it holds.
    if (identity.isEmpty())
        return false;
    return identity != identity_ || fs.modificationTime(path_) != modified_;
}

void TemplateSetFile::remember(const FileSystem& fs) {
    identity_ = fs.identity(path_);
    modified_ = fs.modificationTime(path_);
}

// Uses the program's folder when it is writable and outside /usr, and otherwise one under the
// user's data folder. Both results end in '/', since file names are appended directly.
QString templateFolder(const QString& programDir, bool programDirWritable, const QString& dataHome,
                       const QString& home) {
    QString dir = QDir::cleanPath(programDir);
    // The slash in the prefix matters: "/usr/bin" counts as a system folder, "/usrdata" does not.
    const bool system = dir == u"/usr" || dir.startsWith(u"/usr/");
    if (!dir.isEmpty() && programDirWritable && !system)
        return dir.endsWith(u'/') ? dir : dir + u'/';
    // An empty or relative dataHome is passed over for .local/share under home.
    const QString base =
        QDir::isAbsolutePath(dataHome) ? dataHome : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Vantorix/Quillet")) + u'/';
}

// Collects the facts from the system and leaves the choice to the other overload. An unset
// variable arrives there as an empty string.
QString templateFolder(const QString& programDir) {
    const QFileInfo info(programDir);
    return templateFolder(programDir, info.isDir() && info.isWritable(),
                          qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}
