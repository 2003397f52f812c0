// Template set files (".tps"): one template per line, a letter, "=" and the template's codes,
// read and written whole; and the folder the sets live in. A store rewrites only the line
// stored: every other line keeps its bytes, whatever its encoding and line break.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class FileSystem;

inline constexpr int kTemplateLetters = 26;

// A set as the picker lists it, with the bytes each line has in its file. Each line is read as
// UTF-8 when it is valid UTF-8, else as one character per byte, so an odd line does not change
// how the others read. A NUL byte ends the text; whatever follows it is kept in tail,
// untouched, so that storing into such a set does not cut it off.
struct TemplateSet {
    QStringList lines;
    QList<QByteArray> bytes; // lines[i] as it stands in the file, with its line break if any
    QByteArray head;         // the UTF-8 byte order mark the file starts with, if any
    QByteArray tail;         // from the NUL byte on; empty when the file holds none
};

// The 26 empty templates "A=" to "Z=", each followed by CR LF.
TemplateSet emptyTemplateSet();
// Lines end at CR LF, CR or LF.
TemplateSet parseTemplateSet(const QByteArray& bytes);
QByteArray templateSetBytes(const TemplateSet& set);

// A set tied to its file, remembering which file and which version of it it was read from, so
// that a store can tell when another program changed the file in between.
class TemplateSetFile {
  public:
    // Reads path whole; throws CommandError when it cannot be read.
    void load(const FileSystem& fs, const QString& path);
    // An empty set for path, not yet written (the first store writes it).
    void startEmpty(const QString& path);
    // Writes the empty set to path at once (a new set chosen by the user).
    void create(FileSystem& fs, const QString& path);

    // Stores codes at line index: the line keeps its first two characters and its line break
    // and takes the codes after them, written so that they read back the same: one byte per
    // character in a set holding lines that are not UTF-8 when they fit, else UTF-8. When the file
    // changed on disk since it was read, it is read again first and the codes go to the line that
    // begins with the same two characters. The set is then written whole, creating the file's
    // folder when it is missing. Throws CommandError when the file cannot be written; the codes
    // stay stored in the list.
    void store(FileSystem& fs, int index, const QString& codes);

    const QString& path() const { return path_; }
    const TemplateSet& set() const { return set_; }

  private:
    bool changedOnDisk(const FileSystem& fs) const;
    void remember(const FileSystem& fs);

    QString path_;
    TemplateSet set_;
    QString identity_;
    std::optional<QDateTime> modified_;
};

// Where the sets live: programDir (with its trailing '/') when the user may write it and it is
// not a system folder under /usr; otherwise $XDG_DATA_HOME/Vantorix/Quillet/ (~/.local/share
// when that is unset or not absolute). The result ends with '/'.
QString templateFolder(const QString& programDir, bool programDirWritable, const QString& dataHome,
                       const QString& home);
// The same for this run: asks the file system and the environment.
QString templateFolder(const QString& programDir);
