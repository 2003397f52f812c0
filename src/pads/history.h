// The edited-file history: the eight files saved most recently, newest first.
#pragma once

#include <QString>
#include <array>

class FileSystem;

inline constexpr int kHistoryCount = 8;

class History {
  public:
    explicit History(const FileSystem& fs) : fs_(fs) {}

    // Entries are numbered 1 to 8; an empty entry is free and free entries come last.
    const QString& entry(int k) const { return entries_.at(k - 1); }
    // Puts name in entry 1: the same file however spelt moves up, a new one pushes out entry 8.
    void putFirst(const QString& name);
    void clear() { entries_.fill(QString()); }

    // "&1  name" ... "&8  name".
    static QString caption(int k, const QString& name);

  private:
    const FileSystem& fs_;
    std::array<QString, kHistoryCount> entries_;
};
