// Find, Replace, Find Again and Selected Next / Previous: the commands that share the search
// state, and the listener the run's find and replace dialogs report to.
#pragma once

#include "editor/editor.h"
#include "search/findlistener.h"
#include "search/searchstate.h"

#include <functional>

class SearchPrompts;

struct FindSides {
    Editor& right;                   // the only side that replacing changes
    std::function<Editor&()> active; // the side searches act on: the left one while it is active
};

class FindCommands : public FindDialogListener {
  public:
    // Dialog presses come later, like menu commands, and run through runCommand so they end
    // as a command does. findToTop is read at each search.
    FindCommands(SearchState& state, SearchPrompts& dialogs, FindSides sides, const bool& findToTop,
                 std::function<void(const std::function<void()>&)> runCommand);

    // Open the dialog, or bring it to the front, its texts as they were.
    void Find1Click();
    void Replace1Click();
    // Find Again: the last text in the last direction, with no options.
    void FindNext1Click();
    // Selected Next and Previous: the selection becomes the search text (and the find dialog's).
    void NextButtonClick();
    void PreviousButtonClick();

    // What the dialogs report.
    void findNext(const FindEvent& event) override;
    void replace(const ReplaceEvent& event) override;
    void findDialogClosed(FindDialogKind) override {}

  private:
    void searchSelected(bool down);
    void replaceSelection(const QString& replaceText);
    void replaceAll(const ReplaceEvent& event);
    // The right side while it is active; nothing while the left side is.
    Editor* replaceTarget() const;

    SearchState& state_;
    SearchPrompts& dialogs_;
    FindSides sides_;
    const bool& findToTop_;
    std::function<void(const std::function<void()>&)> runCommand_;
};
