// Reading keeps the file's bytes after a NUL; writing goes through the safe write, so a failed
// store leaves the old set file as it was.
#include "typing/templateset.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFileInfo>

// Converts between a set file's bytes and a list of lines, keeps the set in use and chooses the
// folder for sets. parseTemplateSet() and templateSetBytes() are counterparts, with openEnd and
// tail carrying what the lines alone cannot. TemplateSetFile notes the file's identity and
// modification time after each load, create or store. store() compares them with the disk and,
// when they differ, reads the file again before it changes a line, so edits made elsewhere are
// kept.
TemplateSet emptyTemplateSet() {
    TemplateSet set;
    for (int i = 0; i < kTemplateLetters; ++i)
        set.lines.append(QString(QChar(u'A' + i)) + u'=');
    return set;
}

TemplateSet parseTemplateSet(const QByteArray& bytes) {
    TemplateSet set;
    const qsizetype nul = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    // The tail begins with the NUL itself, so appending it to the lines puts it back whole.
    if (nul >= 0)
        set.tail = bytes.mid(nul);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        set.lines.append(text.mid(start, end - start));
        if (end == text.size()) {
            set.openEnd = true;
            break;
        }
        start = end + 1;
        // "\r\n" is stepped over as one line end; otherwise an empty line would appear between
        // every two lines of such a file.
        if (text.at(end) == u'\r' && start < text.size() && text.at(start) == u'\n')
            ++start;
    }
    return set;
}

QByteArray templateSetBytes(const TemplateSet& set) {
    QByteArray bytes;
    for (qsizetype i = 0; i < set.lines.size(); ++i) {
        bytes += set.lines.at(i).toUtf8();
        const bool last = i + 1 == set.lines.size();
        // Lines are written with "\r\n" whatever the file used before. Only an open last line
        // followed by a tail goes without, as a line end there would come between the text and its
        // NUL.
        if (!(last && set.openEnd && !set.tail.isEmpty()))
            bytes += "\r\n";
    }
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
    // The first two characters, such as "C=", identify the line, as its index may differ in a file
    // read again.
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
                fresh.lines.append(key);
                // openEnd described the old last line; the line just added gets a line end of its
                // own.
                fresh.openEnd = false;
            }
            set_ = fresh;
            index = int(at);
        } catch (const CommandError&) {
            // Gone: the list held in memory is written in its place. There but unreadable:
            // writing would lose what it holds, so the recording stays in the list instead.
            if (fs.fileExists(path_)) {
                set_.lines[index] = key + codes;
                // The remembered identity and time are left as they were, so the next store()
                // tries to read the file again.
                throw CommandError(QStringLiteral("Cannot store the template in %1: the set "
                                                  "there cannot be read, and writing it would "
                                                  "lose what it holds")
                                       .arg(path_));
            }
        }
    }
    // The list changes before the write, so a write that fails still leaves the codes in memory.
    set_.lines[index] = key + codes;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    fs.writeFile(path_, templateSetBytes(set_));
    // Without this, the program's own write would look like an outside change at the next store.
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
