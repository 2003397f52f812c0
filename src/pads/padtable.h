// The table of loaded files: ten slots, most recently brought forward first, each a name and
// the view position it had when last left. Operations take their operand from the register.
#pragma once

#include <QString>
#include <array>

class FileSystem;

struct PadSlot {
    QString FileName; // empty: a free slot
    int TopLine = 0;
    int CaretPos = 0;
};

// The operand register through which callers hand a name and a view position to the table.
struct PadRegister {
    QString PadTarget;
    int PadTargetTopLine = 0;
    int PadTargetCaretPos = 0;

    void setPosition(int topLine, int caretPos) {
        PadTargetTopLine = topLine;
        PadTargetCaretPos = caretPos;
    }
};

inline constexpr int kPadCount = 10;

class PadTable {
  public:
    explicit PadTable(const FileSystem& fs) : fs_(fs) {}

    // Slots are numbered 1 to 10.
    const PadSlot& slot(int n) const { return slots_.at(n - 1); }
    bool PadsFull() const { return !slots_.back().FileName.isEmpty(); }
    bool inUse(int n) const { return !slot(n).FileName.isEmpty(); }

    // 1-based number of the first slot naming the same file as name, or 0.
    int findSlot(const QString& name) const;
    bool SameFile(const QString& a, const QString& b) const;

    void StorePadPosition(const PadRegister& reg);
    // Returns true when PadTarget was found in the table (nothing new entered).
    bool BringToFront(const PadRegister& reg);
    void RemovePad(int n);
    // Removes the first slot whose name equals name byte for byte; false when none does.
    bool removeExact(const QString& name);

  private:
    const FileSystem& fs_;
    std::array<PadSlot, kPadCount> slots_;
};
