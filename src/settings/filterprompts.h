// The dialog filter editor as the Options menu's filter items see it: the window shows the real
// editor (settings/filtereditor.h), tests answer from a script.
#pragma once

#include <QString>
#include <optional>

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
