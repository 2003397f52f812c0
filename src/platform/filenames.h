// Splitting, joining and comparing file names, the way the editor's commands see them: "/" is the
// only separator and "/" itself plays the part of a drive root.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class FileSystem;

// The part after the last '/'.
QString extractFileName(const QString& name);
// Everything up to and including the last '/'.
QString extractFilePath(const QString& name);
// extractFilePath without its trailing '/', except that the root "/" (or a '/' after another)
// keeps it.
QString extractFileDir(const QString& name);
// From the last '.' after the last '/', the '.' included; empty when there is none.
QString extractFileExt(const QString& name);

// Upper case for the letters a-z only; every other character stays as it is.
QString upperCaseAscii(const QString& text);
// A rich-text file is one named ".RTF" in any letter case.
bool isRichTextName(const QString& name);

// dir and name joined by a '/': none when dir is empty, and none added to the root "/".
QString joinFileName(const QString& dir, const QString& name);

// name made absolute against dir (itself absolute) when it is relative, "." steps and doubled
// separators dropped. Links are not resolved and ".." steps are kept, so the name still denotes
// what it denoted from dir.
QString absoluteFileName(const QString& dir, const QString& name);

// A name as the system gave it, when it is valid UTF-8; nothing otherwise, since such a name
// would not come back to the same bytes.
std::optional<QString> decodedFileName(const QByteArray& raw);
// The name's bytes for a message: valid UTF-8 as it stands, every other byte as \xNN.
QString printableFileName(const QByteArray& raw);

// Where a pad's unsaved text waits while the pad is not shown.
QString swapFileName(const QString& name);
// Where the old file is kept on its first save of a run.
QString backupFileName(const QString& name);

// True when the two names denote the same existing file, however spelt (links, "./", "..").
// Names of files that do not exist, and the empty name, all denote the same (no) file.
bool sameFile(const FileSystem& fs, const QString& a, const QString& b);
