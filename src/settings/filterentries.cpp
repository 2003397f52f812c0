// Reading, editing and rebuilding the entries of a dialog filter string.
#include "settings/filterentries.h"

#include <utility>

// Splits a filter string at its bars into rows of name and pattern, lets the selected row be
// edited, moved or deleted, and joins the rows again. Parsing starts the table afresh with row 0
// selected and leaves at least one row. Adding, deleting and moving keep current_ on an existing
// row, and the setters write to that row. Joining reads the table without changing it.
void FilterEntries::ParseFilter(const QString& filterText) {
    entries_.clear();
    current_ = 0;
    const QChar bar = u'|';
    if (!filterText.contains(bar)) {
        entries_.append(FilterEntry{});
        return;
    }
    QString rest = filterText;
    // LastEntry() is -1 for an empty table, so the loop ends once it reaches 16, with 17 rows
    // read.
    while (!rest.isEmpty() && LastEntry() < kMaxReadFilterEntries - 1) {
        qsizetype at = rest.indexOf(bar);
        if (at < 0) // a trailing name without a pattern is no entry
            break;
        const QString name = rest.left(at);
        rest.remove(0, at + 1);
        at = rest.indexOf(bar);
        if (at >= 0) {
            entries_.append({name, rest.left(at)});
            rest.remove(0, at + 1);
        } else if (!rest.isEmpty()) {
            entries_.append({name, rest});
            rest.clear();
        } else if (entries_.isEmpty()) {
            // "Name|" alone: the table still needs its one row, and it starts blank.
            entries_.append(FilterEntry{});
        }
        // Otherwise a later name followed by a bar and nothing else is dropped.
    }
}

QString FilterEntries::BuildFilter() const {
    if (entries_.isEmpty())
        return {};
    int i = 0;
    // The search stops at the last row even when that is unnamed too, which is why the name is
    // tested again below.
    while (entries_[i].name.isEmpty() && i < LastEntry())
        ++i;
    if (entries_[i].name.isEmpty())
        return {};
    QString result = entries_[i].name + u'|' + entries_[i].pattern;
    for (++i; i <= LastEntry(); ++i)
        result += u'|' + entries_[i].name + u'|' + entries_[i].pattern;
    return result;
}

void FilterEntries::clear() {
    entries_.clear();
    current_ = 0;
}

void FilterEntries::SelectEntry(int k) {
    if (k >= 0 && k <= LastEntry())
        current_ = k;
}

FilterButtons FilterEntries::UpdateButtons() const {
    FilterButtons state;
    state.up = current_ != 0;
    state.down = current_ != LastEntry();
    // The same limit as in NewEntry: with 23 rows LastEntry() is 22 and one more fits, with 24 it
    // is 23 and none does.
    state.add = LastEntry() <= kMaxFilterEntries - 2;
    return state;
}

void FilterEntries::NewEntry() {
    if (LastEntry() >= kMaxFilterEntries - 1)
        return;
    entries_.append(FilterEntry{});
    current_ = LastEntry();
}

void FilterEntries::DeleteEntry() {
    if (entries_.isEmpty())
        return;
    if (LastEntry() == 0) { // the table keeps its one row, emptied
        entries_[0] = {};
        current_ = 0;
        return;
    }
    entries_.removeAt(current_);
    // The row below a deleted one takes over its index and so becomes selected. Only deleting the
    // bottom row, say 2 of 0 to 2, moves the selection, here to 1.
    if (current_ > LastEntry())
        current_ = LastEntry();
}

void FilterEntries::MoveUp() {
    if (current_ <= 0 || current_ > LastEntry())
        return;
    std::swap(entries_[current_], entries_[current_ - 1]);
    --current_;
}

void FilterEntries::MoveDown() {
    if (current_ < 0 || current_ >= LastEntry())
        return;
    std::swap(entries_[current_], entries_[current_ + 1]);
    ++current_;
}

void FilterEntries::setName(const QString& name) {
    // After clear() current_ is 0 and LastEntry() is -1, so a late edit changes nothing.
    if (current_ <= LastEntry())
        entries_[current_].name = name;
}

void FilterEntries::setPattern(const QString& pattern) {
    if (current_ <= LastEntry())
        entries_[current_].pattern = pattern;
}
