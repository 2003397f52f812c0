// Fault injection into the real safe write, step by step.
#include "support/faultyfilesystem.h"

#include "platform/safewrite.h"

#include <algorithm>
#include <cerrno>

namespace {
// Passes each step on to the real call except the one chosen to fail, which reports as a system
// call does, with -1 and errno. One object serves one write, so its flags start afresh each time.
class FaultyCalls : public SafeWriteCalls {
  public:
    explicit FaultyCalls(WriteFault fault) : fault_(fault) {}

    int createExclusive(const QByteArray& path, mode_t mode) override {
        // Fails before the real call, so no temporary file comes into being.
        if (fault_ == WriteFault::CreateTemporary)
            return failWith(EMFILE);
        return SafeWriteCalls::createExclusive(path, mode);
    }

    ssize_t write(int fd, const char* data, size_t size) override {
        // Of 1000 bytes the first call writes 500, a short write that the caller has to carry on
        // from; the next call fails with ENOSPC. The minimum of 1 matters for a single byte, whose
        // half would be 0 and no progress.
        if (fault_ == WriteFault::DiskFull) {
            if (diskFull_)
                return failWith(ENOSPC);
            diskFull_ = true; // what fits goes to disk: half of it, then nothing more
            return SafeWriteCalls::write(fd, data, std::max<size_t>(size / 2, 1));
        }
        if (fault_ == WriteFault::Interruptions) {
            // Each second call goes through, starting with a failure, and takes 1000 bytes at
            // most. For 2500 bytes that makes six calls: EINTR, 1000, EINTR, 1000, EINTR, 500. A
            // caller that retries and advances gets everything written.
            interrupted_ = !interrupted_;
            if (interrupted_)
                return failWith(EINTR);
            return SafeWriteCalls::write(fd, data, std::min<size_t>(size, 1000));
        }
        return SafeWriteCalls::write(fd, data, size);
    }

    int flush(int fd) override {
        if (fault_ == WriteFault::Flush)
            return failWith(EIO);
        return SafeWriteCalls::flush(fd);
    }

    int setAttribute(int fd, const char* name, const QByteArray& value) override {
        if (fault_ == WriteFault::SetAttribute)
            return failWith(ENOTSUP);
        return SafeWriteCalls::setAttribute(fd, name, value);
    }

    int changeMode(int fd, mode_t mode) override {
        if (fault_ == WriteFault::SetMode)
            return failWith(EPERM);
        return SafeWriteCalls::changeMode(fd, mode);
    }

    int close(int fd) override {
        // The real close comes first even when a failure is reported, or each such test would
        // leave a descriptor open.
        const int result = SafeWriteCalls::close(fd); // the descriptor is gone either way
        if (fault_ == WriteFault::Close)
            return failWith(EIO);
        return result;
    }

    int rename(const QByteArray& from, const QByteArray& to) override {
        // Nothing is moved, so both names stay as they were before the call.
        if (fault_ == WriteFault::Rename)
            return failWith(EXDEV);
        return SafeWriteCalls::rename(from, to);
    }

  private:
    static int failWith(int error) {
        errno = error;
        return -1;
    }

    WriteFault fault_;
    bool diskFull_ = false;
    bool interrupted_ = false;
};
} // namespace

// Stays in force for all later writes until the next call. Only paths with this ending are hit, so
// one file can fail while others are written as usual.
void FaultyFileSystem::failWrites(WriteFault fault, const QString& nameSuffix) {
    fault_ = fault;
    nameSuffix_ = nameSuffix;
}

bool FaultyFileSystem::fileExists(const QString& path) const {
    return real_.fileExists(path);
}

Standing FaultyFileSystem::companionStanding(const QString& path, const QString& forFile) const {
    return real_.companionStanding(path, forFile);
}

QByteArray FaultyFileSystem::readCompanion(const QString& path, const QString& forFile) const {
    return real_.readCompanion(path, forFile);
}

QString FaultyFileSystem::identity(const QString& path) const {
    return real_.identity(path);
}

std::vector<DirEntry> FaultyFileSystem::findFiles(const QString& pattern) const {
    return real_.findFiles(pattern);
}

std::optional<qint64> FaultyFileSystem::ordinaryFileSize(const QString& path) const {
    return real_.ordinaryFileSize(path);
}

QByteArray FaultyFileSystem::readFile(const QString& path) const {
    return real_.readFile(path);
}

WriteFault FaultyFileSystem::faultFor(const QString& path) const {
    // Judged by the path the caller asked to write, not by the names the single steps work on, so
    // a temporary file needs no matching name.
    return path.endsWith(nameSuffix_) ? fault_ : WriteFault::None;
}

void FaultyFileSystem::writeFile(const QString& path, const QByteArray& bytes) {
    // Built anew for each write, so a disk that was full in one write again takes its first half
    // in the next.
    FaultyCalls calls(faultFor(path));
    safeWriteFile(path, bytes, calls);
}

void FaultyFileSystem::writeCompanion(const QString& path, const QByteArray& bytes,
                                      const QString& forFile) {
    // The companion's own path decides, not forFile; a fault set for the main file leaves its
    // companion alone unless both share the ending.
    FaultyCalls calls(faultFor(path));
    safeWriteCompanion(path, bytes, forFile, calls);
}

bool FaultyFileSystem::removeFile(const QString& path) {
    return real_.removeFile(path);
}

bool FaultyFileSystem::renameFile(const QString& from, const QString& to) {
    // Goes through even under the Rename fault, which touches only the rename step inside a write
    // and moveFileOnto.
    return real_.renameFile(from, to);
}

bool FaultyFileSystem::moveFileOnto(const QString& source, const QString& target) {
    // This move does not pass through FaultyCalls, so the fault is applied here, by the target's
    // name. It returns before anything is touched, leaving source and target in place.
    if (fault_ == WriteFault::Rename && target.endsWith(nameSuffix_))
        return false;
    return real_.moveFileOnto(source, target);
}

std::optional<QDateTime> FaultyFileSystem::modificationTime(const QString& path) const {
    return real_.modificationTime(path);
}

bool FaultyFileSystem::setModificationTime(const QString& path, const QDateTime& when) {
    // Setting the time is not among the faults, so it acts on the real file even when writing that
    // path fails.
    return real_.setModificationTime(path, when);
}

QString FaultyFileSystem::currentDir() const {
    return real_.currentDir();
}
