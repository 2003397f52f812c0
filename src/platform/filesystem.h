// The file operations the program needs, behind an interface so that tests can inject faults.
#pragma once

#include "platform/companionlock.h"
#include "platform/ownfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct DirEntry {
    QString name; // bare name, no directory
    qint64 size = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True for an existing regular file (or a link to one).
    virtual bool fileExists(const QString& path) const = 0;
    // What stands at the name of a companion of forFile (its swap file, backup or recovery
    // file): a companion is only ever read, moved or replaced when it is ours (see ownfile.h).
    virtual Standing companionStanding(const QString& path, const QString& forFile) const = 0;
    // Text naming the file itself (device and inode); empty when no such file exists.
    virtual QString identity(const QString& path) const = 0;
    // Ordinary (not hidden) regular files matching a name that may hold '*' and '?' in its last
    // component, in directory order.
    virtual std::vector<DirEntry> findFiles(const QString& spec) const = 0;
    // Size in bytes of an ordinary (not hidden) regular file of exactly this name, wildcard
    // characters included; nothing when there is none.
    virtual std::optional<qint64> ordinaryFileSize(const QString& path) const = 0;

    // Whole-file read; throws CommandError "Cannot open file %s: <reason>".
    virtual QByteArray readFile(const QString& path) const = 0;
    // Reads a companion of forFile that is ours, never through a link, pipe or device; throws
    // like readFile, with the reason "Not a file of ours" for anything else at the name.
    virtual QByteArray readCompanion(const QString& path, const QString& forFile) const = 0;
    // Replaces the user's file atomically (temporary file, flush, rename), keeping its owner,
    // permission bits and extended attributes and writing through a symbolic link; throws
    // CommandError "Cannot create file %s: <reason>" and leaves the old file untouched on any
    // failure. See safeWriteFile.
    virtual void writeFile(const QString& path, const QByteArray& bytes) = 0;
    // Writes a companion of forFile (its swap file or backup) at path the same way, but never
    // through whatever stands at path: a link or pipe planted there is replaced as a name. The
    // companion grants nobody more than forFile does. See safeWriteCompanion.
    virtual void writeCompanion(const QString& path, const QByteArray& bytes,
                                const QString& forFile) = 0;

    // Failures of these are reported by result only; callers ignore them silently.
    virtual bool removeFile(const QString& path) = 0;
    virtual bool renameFile(const QString& from, const QString& to) = 0;
    // Puts the file source in the place of target in one step (see moveFileOnto in safewrite.h).
    virtual bool moveFileOnto(const QString& source, const QString& target) = 0;
    virtual std::optional<QDateTime> modificationTime(const QString& path) const = 0;
    virtual bool setModificationTime(const QString& path, const QDateTime& when) = 0;

    virtual QString currentDir() const = 0;

    // Which run owns a swap or recovery file (see companionlock.h).
    virtual CompanionOwner companionOwner(const QString& companion) const = 0;
    // False when another live run owns it, or its lock's name holds something not ours.
    virtual bool takeCompanion(const QString& companion) = 0;
    virtual void releaseCompanion(const QString& companion) = 0;
};

// The real file system of this machine.
FileSystem& systemFileSystem();
