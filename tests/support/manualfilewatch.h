// A file watch for tests: it remembers which file it was told to watch, and reports a change when
// the test says another program made one.
#pragma once

#include "platform/filewatch.h"

class ManualFileWatch final : public FileWatch {
  public:
    void watch(const QString& path) override { setWatched(path); }
    void reportChange() { report(); }
};
