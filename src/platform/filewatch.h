// Watching one file for changes that other programs make to it on disk. The pads say which file
// and decide what a change means; the watch only tells them that something may have changed,
// once for a burst of changes, from the event loop.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class FileWatch {
  public:
    virtual ~FileWatch() = default;
    // From now on changes to the file of this name are reported, in place of the one watched
    // before; an empty name watches nothing. Naming the same file again watches whatever file
    // stands under the name now.
    virtual void watch(const QString& path) = 0;
    const QString& watched() const { return watched_; }

    // What runs when the watched file may have changed.
    void onChange(std::function<void()> handler) { handler_ = std::move(handler); }

  protected:
    void setWatched(const QString& path) { watched_ = path; }
    void report() {
        if (handler_)
            handler_();
    }

  private:
    QString watched_;
    std::function<void()> handler_;
};

// The watch over the system's file notifications (QFileSystemWatcher). It watches the file and
// its folder, so that a file replaced by a rename (how editors and our own safe write save) is
// noticed too and the new file watched from then on. Changes that follow each other within
// burstMs are reported once, after the last; while a modal dialog is open the report waits, so
// that no file is reloaded under an operation that is asking the user something.
std::unique_ptr<FileWatch> makeQtFileWatch(int burstMs = 100);
