// The dialog filter editor as the Options menu's filter items see it: the window shows the real
// editor (settings/filtereditor.h), tests answer from a script. The items' conversations too:
// what the editor is given for each dialog and what its OK changes.
#pragma once

#include <QString>
#include <optional>

struct FileDialogState;

// A filter string "Name|pattern|..." edited as a table of entries.
struct FilterEditRequest {
    QString filterText;
    QString defExt;
    QString defaultFilterText;
    QString defaultDefExtText;
    QString groupTitle;
    bool showDefExt = false;
};

struct FilterEditResult {
    QString filterText;
    QString defExt;
};

class FilterPrompts {
  public:
    virtual ~FilterPrompts() = default;
    // The edited filter and default extension, or nothing unless closed with OK.
    virtual std::optional<FilterEditResult> editFilters(const FilterEditRequest& request) = 0;
};

// The Open dialog's filter, edited with the program's default filter to go back to; OK keeps it
// for the dialog's next showing.
void editOpenFilters(FileDialogState& dialogs, FilterPrompts& prompts);
// The Save As dialog's filter and its default extension, edited and kept alike.
void editSaveFilters(FileDialogState& dialogs, FilterPrompts& prompts);
