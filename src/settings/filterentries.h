// The table behind the dialog filter editor: a filter string "Name|pattern|Name|pattern" read
// into entries, edited as rows, and written back. No widget here; the dialog mirrors it.
#pragma once

#include <QList>
#include <QString>

// Reading keeps at most this many entries; a longer string loses the rest through OK.
inline constexpr int kMaxReadFilterEntries = 17;
// "&New" grows the table up to this many entries.
inline constexpr int kMaxFilterEntries = 24;

struct FilterEntry {
    QString name;
    QString pattern;
    friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
};

// Which of the table's buttons may be pressed.
struct FilterButtons {
    bool up = false;
    bool down = false;
    bool add = false;   // "&New"
    bool remove = true; // "&Delete", always available
    friend bool operator==(const FilterButtons&, const FilterButtons&) = default;
};

class FilterEntries {
  public:
    // Replaces the table by the entries of the string. A string without any "|" gives one
    // empty entry, so there is always a row to edit.
    void ParseFilter(const QString& filterText);
    // The string OK stores: leading unnamed entries are skipped; every later entry is written
    // even when its name or pattern is empty; no named entry at all gives "".
    QString BuildFilter() const;
    // Empties the table, as closing the editor does.
    void clear();

    void SelectEntry(int k);
    FilterButtons UpdateButtons() const;

    void NewEntry();
    void DeleteEntry();
    void MoveUp();
    void MoveDown();

    // The selected entry's fields, as the edit boxes change them.
    void setName(const QString& name);
    void setPattern(const QString& pattern);

    const QList<FilterEntry>& entries() const { return entries_; }
    int CurrentEntry() const { return current_; }
    int LastEntry() const { return int(entries_.size()) - 1; }

  private:
    QList<FilterEntry> entries_;
    int current_ = 0;
};
