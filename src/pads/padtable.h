// The table of loaded files: ten slots, most recently brought forward first, each a name and
// the view position it had when last left.
#pragma once

#include "editor/rtfnotkept.h"

#include <QString>
#include <array>

class FileSystem;

// Where a side's view of a text stands: the first line shown and the caret's offset.
struct ViewPosition {
    int topLine = 0;
    int caretPos = 0;
};

struct PadSlot {
    QString fileName; // empty: a free slot
    ViewPosition view;
    // What the pad's file held that its text lacks, as its swap file was last written: the
    // question before the swap file replaces the file names these.
    RtfNotKeptKinds notKept;
};

inline constexpr int kPadCount = 10;

class PadTable {
  public:
    explicit PadTable(const FileSystem& fs) : fs_(fs) {}

    // Slots are numbered 1 to 10.
    const PadSlot& slot(int n) const { return slots_.at(n - 1); }
    bool full() const { return !slots_.back().fileName.isEmpty(); }
    bool inUse(int n) const { return !slot(n).fileName.isEmpty(); }

    // 1-based number of the first slot naming the same file as name, or 0.
    int findSlot(const QString& name) const;
    bool sameFile(const QString& a, const QString& b) const;

    // The slot of the same file as name, if any, takes view as its position.
    void storePosition(const QString& name, ViewPosition view);
    // The slot of the same file as name, if any, takes kinds as what the pad's text lacks.
    void storeNotKept(const QString& name, RtfNotKeptKinds kinds);
    // name goes to slot 1 with view as its position, from its old slot (keeping what its text
    // lacks) or pushing slot 10 out.
    // True when it was found in the table (nothing new entered).
    bool bringToFront(const QString& name, ViewPosition view);
    void removePad(int n);
    // Removes the first slot whose name equals name byte for byte; false when none does.
    bool removeExact(const QString& name);

  private:
    const FileSystem& fs_;
    std::array<PadSlot, kPadCount> slots_;
};
