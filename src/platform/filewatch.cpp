// The file watch over QFileSystemWatcher: the file and its folder, a burst timer, and the file
// watched anew whenever its folder changes (a rename onto it gives it a new inode).
#include "platform/filewatch.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {
class QtFileWatch final : public FileWatch {
  public:
    explicit QtFileWatch(int burstMs) {
        burst_.setSingleShot(true);
        burst_.setInterval(burstMs);
        QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &burst_, [this] {
            // A file deleted or renamed away drops out of the watcher; a file standing under the
            // name again is watched again.
            if (!watcher_.files().contains(watched()))
                addFile();
            burst_.start();
        });
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &burst_, [this] {
            // The name may now stand for another inode than the one the watcher holds.
            rewatchFile();
            burst_.start();
        });
        QObject::connect(&burst_, &QTimer::timeout, &burst_, [this] {
            if (QApplication::activeModalWidget()) {
                burst_.start();
                return;
            }
            report();
        });
    }

    void watch(const QString& path) override {
        const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
        if (path == watched()) {
            rewatchFile();
            return;
        }
        if (!watcher_.files().isEmpty())
            watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty() && watcher_.directories() != QStringList{folder})
            watcher_.removePaths(watcher_.directories());
        burst_.stop();
        setWatched(path);
        if (path.isEmpty())
            return;
        if (watcher_.directories().isEmpty())
            watcher_.addPath(folder);
        addFile();
    }

  private:
    void addFile() {
        if (!watched().isEmpty() && QFileInfo::exists(watched()))
            watcher_.addPath(watched());
    }
    void rewatchFile() {
        if (watcher_.files().contains(watched()))
            watcher_.removePath(watched());
        addFile();
    }

    QFileSystemWatcher watcher_;
    QTimer burst_;
};
} // namespace

std::unique_ptr<FileWatch> makeQtFileWatch(int burstMs) {
    return std::make_unique<QtFileWatch>(burstMs);
}
