// The FileSystem of this machine, over POSIX calls.
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/safewrite.h"
#include "platform/safewritesteps.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Answers the program's file questions and carries out its file changes with direct system calls.
// Names come in as QString, are encoded to the system's bytes, and go back decoded. The questions
// about sizes, identity and patterns rest on one stat helper that accepts regular files alone,
// links followed. Reading throws a CommandError, while removing, renaming and setting times answer
// with a bool. Writes, moves and companion files are handed on to the functions that do those
// jobs, and the whole is reached through one shared object.
QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// Follows symbolic links, so a link to a regular file counts as one. An empty path is refused
// before the call and leaves status unset, so callers may read status only after true.
bool statRegular(const QByteArray& path, struct stat& status) {
    return !path.isEmpty() && ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool hasWildcard(const QByteArray& name) {
    return name.contains('*') || name.contains('?');
}

// Only '*' and '?' are wildcards in a file pattern; fnmatch's brackets and backslash must
// match themselves.
QByteArray fnmatchPattern(const QByteArray& name) {
    // For example "a[1]*.txt" becomes "a\[1\]*.txt": the brackets match themselves and the star
    // stays a wildcard. The reserve covers the worst case, a backslash before every character.
    QByteArray pattern;
    pattern.reserve(name.size() * 2);
    for (const char c : name) {
        if (c == '[' || c == ']' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Names starting with a dot are hidden files, and "." and ".." fall under the same test. An empty
// name comes from a path ending in a slash.
bool isOrdinaryName(const QByteArray& name) {
    return !name.isEmpty() && !name.startsWith('.');
}

class SystemFileSystem final : public FileSystem {
  public:
    bool fileExists(const QString& path) const override {
        struct stat status;
        return statRegular(encoded(path), status);
    }

    Standing companionStanding(const QString& path, const QString& forFile) const override {
        return standingOf(encoded(path), companionOwnerOf(forFile));
    }

    // Device and inode together, such as "2049:131", so two names of one file, by hard or symbolic
    // link, give the same text. A missing file gives an empty text, so two empty answers do not
    // mean the same file.
    QString identity(const QString& path) const override {
        struct stat status;
        if (!statRegular(encoded(path), status))
            return {};
        return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
    }

    std::vector<DirEntry> findFiles(const QString& spec) const override {
        const QByteArray full = encoded(spec);
        const qsizetype slash = full.lastIndexOf('/');
        const QByteArray folder = full.left(slash + 1); // with its '/', or empty for here
        const QByteArray name = full.mid(slash + 1);
        std::vector<DirEntry> found;
        struct stat status;
        // A plain name needs one stat instead of a walk through the folder, and gives one entry or
        // none.
        if (!hasWildcard(name)) {
            if (isOrdinaryName(name) && statRegular(full, status))
                found.push_back({QFile::decodeName(name), qint64(status.st_size)});
            return found;
        }

        DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
        if (!dir)
            return found;
        const QByteArray pattern = fnmatchPattern(name);
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray entryName(entry->d_name);
            // The name tests come first, so that the stat is spent on matching names alone.
            // Entries come in the order readdir gives them, unsorted.
            if (!isOrdinaryName(entryName) ||
                ::fnmatch(pattern.constData(), entryName.constData(), 0) != 0)
                continue;
            if (statRegular(folder + entryName, status))
                found.push_back({QFile::decodeName(entryName), qint64(status.st_size)});
        }
        ::closedir(dir);
        return found;
    }

    std::optional<qint64> ordinaryFileSize(const QString& path) const override {
        const QByteArray full = encoded(path);
        struct stat status;
        if (!isOrdinaryName(full.mid(full.lastIndexOf('/') + 1)) || !statRegular(full, status))
            return std::nullopt;
        return qint64(status.st_size);
    }

    QByteArray readFile(const QString& path) const override {
        const QByteArray name = encoded(path);
        if (name.isEmpty())
            throw CommandError::cannotOpen(path, ENOENT);
        // Non-blocking, so that a pipe named by mistake is refused instead of waiting for a writer.
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            throw CommandError::cannotOpen(path, errno);
        // Closes the descriptor and builds the error to throw. The error number comes in as an
        // argument, so it is read from errno before close can change it; 0 stands for a file of
        // the wrong kind, which has no errno.
        const auto fail = [&](int error) {
            ::close(fd);
            if (error == 0)
                return CommandError::cannotOpen(path, QStringLiteral("Not a regular file"));
            return CommandError::cannotOpen(path, error);
        };
        struct stat status;
        // Asks about the open descriptor, not the name, so the file checked is the very file read
        // even if the name is replaced meanwhile.
        if (::fstat(fd, &status) != 0)
            throw fail(errno);
        if (!S_ISREG(status.st_mode))
            throw fail(S_ISDIR(status.st_mode) ? EISDIR : 0);
        if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
            throw fail(errno);
        QByteArray bytes;
        // Saves regrowing the buffer; the loop below decides the real length.
        bytes.reserve(qsizetype(status.st_size));
        // Read to the end rather than trust the size: the file may change while we read.
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw fail(errno);
            if (got == 0)
                break;
            bytes.append(buffer, got);
        }
        ::close(fd);
        return bytes;
    }

    QByteArray readCompanion(const QString& path, const QString& forFile) const override {
        // EPERM gets a message of its own, since the system's text for it would not tell the user
        // that the file's ownership is the matter.
        const int fd = openOwnFile(AT_FDCWD, encoded(path), O_RDONLY, companionOwnerOf(forFile));
        if (fd < 0 && errno == EPERM)
            throw CommandError::cannotOpen(path, QStringLiteral("Not a file of ours"));
        if (fd < 0)
            throw CommandError::cannotOpen(path, errno);
        QByteArray bytes;
        const bool read = safewrite::readWhole(fd, bytes);
        // Saved before close, which may overwrite errno; it means something only when read is
        // false.
        const int error = errno;
        ::close(fd);
        if (!read)
            throw CommandError::cannotOpen(path, error);
        return bytes;
    }

    void writeFile(const QString& path, const QByteArray& bytes) override {
        safeWriteFile(path, bytes);
    }

    void writeCompanion(const QString& path, const QByteArray& bytes,
                        const QString& forFile) override {
        safeWriteCompanion(path, bytes, forFile);
    }

    bool removeFile(const QString& path) override {
        const QByteArray name = encoded(path);
        // unlink takes away the name itself: for a symbolic link the link goes and its target
        // stays. A folder is refused.
        return !name.isEmpty() && ::unlink(name.constData()) == 0;
    }

    bool renameFile(const QString& from, const QString& to) override {
        const QByteArray source = encoded(from);
        const QByteArray destination = encoded(to);
        // An existing destination file is replaced without asking. Between two file systems rename
        // fails, and the answer is false.
        return !source.isEmpty() && !destination.isEmpty() &&
               ::rename(source.constData(), destination.constData()) == 0;
    }

    bool moveFileOnto(const QString& source, const QString& target) override {
        // The leading :: picks the free function; without it the member would call itself without
        // end. The companion calls below need it for the same reason.
        return ::moveFileOnto(source, target);
    }

    std::optional<QDateTime> modificationTime(const QString& path) const override {
        const QByteArray name = encoded(path);
        struct stat status;
        // Any kind of file will do here, folders included, unlike the questions that ask for a
        // regular file.
        if (name.isEmpty() || ::stat(name.constData(), &status) != 0)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                              status.st_mtim.tv_nsec / 1000000);
    }

    bool setModificationTime(const QString& path, const QDateTime& when) override {
        const QByteArray name = encoded(path);
        if (name.isEmpty() || !when.isValid())
            return false;
        const qint64 ms = when.toMSecsSinceEpoch();
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT; // the access time stays
        // Rounds down, also before 1970, because tv_nsec may not be negative. For -1500 ms, (-1500
        // - 999) / 1000 gives -2 seconds, and the rest is 500 ms, or 500000000 ns; plain division
        // would give -1 and a rest of -500 ms.
        times[1].tv_sec = time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
        times[1].tv_nsec = long((ms - qint64(times[1].tv_sec) * 1000) * 1000000);
        return ::utimensat(AT_FDCWD, name.constData(), times, 0) == 0;
    }

    CompanionOwner companionOwner(const QString& companion) const override {
        return ::companionOwner(companion);
    }
    bool takeCompanion(const QString& companion) override { return ::takeCompanion(companion); }
    void releaseCompanion(const QString& companion) override { ::releaseCompanion(companion); }

    QString currentDir() const override {
        QByteArray buffer(4096, Qt::Uninitialized);
        // ERANGE means the name did not fit, so the buffer doubles, 4096 to 8192 and on, until it
        // does. Another error, such as a folder that has been removed, gives an empty name.
        while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
            if (errno != ERANGE)
                return {};
            buffer.resize(buffer.size() * 2);
        }
        // Decoded up to the terminating zero, as the buffer is usually longer than the name.
        return QFile::decodeName(buffer.constData());
    }
};
} // namespace

FileSystem& systemFileSystem() {
    // Made at the first call and shared by all callers from then on.
    static SystemFileSystem fs;
    return fs;
}
