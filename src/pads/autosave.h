// When the shown pad's unsaved changes go to disk by themselves, so that a crash, a kill or a
// power cut loses at most a few seconds of typing: soon after typing stops, and at least every
// half minute while it goes on.
#pragma once

#include <QDateTime>
#include <optional>

class AutoSaveClock {
  public:
    static constexpr qint64 kQuietMs = 3000;    // after the last edit
    static constexpr qint64 kLongestMs = 30000; // after the first edit not yet on disk

    void edited(const QDateTime& now);
    // The changes are on disk, or there are none to keep.
    void settled();
    bool due(const QDateTime& now) const;
    bool pending() const { return firstEdit_.has_value(); }

  private:
    std::optional<QDateTime> firstEdit_;
    QDateTime lastEdit_;
};
