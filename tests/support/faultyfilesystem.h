// A FileSystem for tests: the real one, except that writeFile and writeCompanion can be made to
// fail at a chosen step of the safe write, the way a full disk or a failing device would make it
// fail.
#pragma once

#include "platform/filesystem.h"

enum class WriteFault {
    None,
    CreateTemporary, // the temporary file cannot be created (too many open files)
    DiskFull,        // part of the bytes are written, then the disk is full
    Flush,           // the device reports an error when the file is flushed
    SetAttribute,    // an extended attribute (an ACL) cannot be set on the new file
    SetMode,         // the permission bits cannot be set
    Close,           // close reports a deferred write error
    Rename,          // the temporary file cannot be moved over the target
    Interruptions,   // no failure: every write is cut short or interrupted by a signal
};

class FaultyFileSystem : public FileSystem {
  public:
    // Every later writeFile and writeCompanion meets fault; when nameSuffix is given, only writes
    // to names ending in it do (".~QZ" fails swap files only).
    void failWrites(WriteFault fault, const QString& nameSuffix = {});
    void clearFaults() { failWrites(WriteFault::None); }

    bool fileExists(const QString& path) const override;
    Standing companionStanding(const QString& path, const QString& forFile) const override;
    QString identity(const QString& path) const override;
    std::vector<DirEntry> findFiles(const QString& pattern) const override;
    std::optional<qint64> ordinaryFileSize(const QString& path) const override;
    QByteArray readFile(const QString& path) const override;
    QByteArray readCompanion(const QString& path, const QString& forFile) const override;
    void writeFile(const QString& path, const QByteArray& bytes) override;
    void writeCompanion(const QString& path, const QByteArray& bytes,
                        const QString& forFile) override;
    bool removeFile(const QString& path) override;
    bool renameFile(const QString& from, const QString& to) override;
    // Fails like a rename that the system refuses when the Rename fault is set.
    bool moveFileOnto(const QString& source, const QString& target) override;
    std::optional<QDateTime> modificationTime(const QString& path) const override;
    bool setModificationTime(const QString& path, const QDateTime& when) override;
    QString currentDir() const override;
    CompanionOwner companionOwner(const QString& companion) const override {
        return real_.companionOwner(companion);
    }
    bool takeCompanion(const QString& companion) override { return real_.takeCompanion(companion); }
    void releaseCompanion(const QString& companion) override { real_.releaseCompanion(companion); }

  private:
    WriteFault faultFor(const QString& path) const;

    FileSystem& real_ = systemFileSystem();
    WriteFault fault_ = WriteFault::None;
    QString nameSuffix_;
};
