// The search commands over the active side, the replacing on the right side.
#include "search/findcommands.h"

#include "editor/textmatch.h"
#include "search/findsteps.h"
#include "search/searchprompts.h"

namespace {

// Turns menu commands and dialog events into searches and replacements in the editors. Searches
// act on the side active at that moment and leave their text and direction in the shared search
// state, from which Find Again repeats them. Events from the dialogs run inside runCommand, while
// the menu commands run directly. Replacing first asks for its target and does nothing while the
// left side is active.
FindOptions optionsOf(FindDialogOptions options) {
    return {.matchCase = options.testFlag(frMatchCase), .wholeWord = options.testFlag(frWholeWord)};
}
} // namespace

FindCommands::FindCommands(SearchState& state, SearchPrompts& dialogs, FindSides sides,
                           const bool& findToTop,
                           std::function<void(const std::function<void()>&)> runCommand)
    : state_(state), dialogs_(dialogs), sides_(std::move(sides)), findToTop_(findToTop),
      runCommand_(std::move(runCommand)) {
}

void FindCommands::Find1Click() {
    dialogs_.showFindDialog(*this);
}

void FindCommands::Replace1Click() {
    dialogs_.showReplaceDialog(*this);
}

void FindCommands::findNext(const FindEvent& event) {
    // The event is captured by value, so the command does not depend on the caller's object still
    // being there when it runs.
    runCommand_([this, event] {
        const FindOptions options = optionsOf(event.options);
        state_.LastFindText = event.findText;
        Editor& editor = sides_.active();
        // Stays -1 when no search is made: upward from position 0 there is nothing before the
        // selection to look at.
        int q = -1;
        if (event.options.testFlag(frDown)) {
            state_.SearchDown = true;
            q = findDownward(editor, event.findText, options);
        } else if (editor.selStart() > 0) {
            state_.SearchDown = false;
            q = FindBackward(editor, event.findText, options);
        }
        // Leaves before the dialog is closed, so after a miss the user can change the text and try
        // again.
        if (q < 0)
            return;
        selectFound(editor, q, int(event.findText.size()), findToTop_);
        // The replace dialog stays open, so that Replace can follow.
        dialogs_.closeFindDialog();
    });
}

void FindCommands::FindNext1Click() {
    Editor& editor = sides_.active();
    const QString& text = state_.LastFindText;
    const int q =
        state_.SearchDown ? findDownward(editor, text, {}) : FindBackward(editor, text, {});
    if (q >= 0)
        selectFound(editor, q, int(text.size()), findToTop_);
}

void FindCommands::NextButtonClick() {
    searchSelected(true);
}

void FindCommands::PreviousButtonClick() {
    searchSelected(false);
}

void FindCommands::searchSelected(bool down) {
    // Set before the selection is looked at, so the direction holds for Find Again even when
    // nothing is selected.
    state_.SearchDown = down;
    Editor& editor = sides_.active();
    const int n = editor.selLength();
    if (n == 0)
        return;
    const QString s = editor.selText();
    // The dialog's field takes a limited length, so it gets a cut copy; the search and the saved
    // text use the whole selection.
    dialogs_.setFindDialogText(s.left(kFindTextMaxLength));
    state_.LastFindText = s;
    const int q = down ? findDownward(editor, s, {}) : FindBackward(editor, s, {});
    if (q >= 0)
        selectFound(editor, q, n, findToTop_);
}

Editor* FindCommands::replaceTarget() const {
    Editor& active = sides_.active();
    // Compares addresses, as the question is whether both are the same editor, not whether their
    // texts agree.
    return &active == &sides_.right ? &active : nullptr;
}

void FindCommands::replace(const ReplaceEvent& event) {
    runCommand_([this, event] {
        if (event.options.testFlag(frReplaceAll))
            replaceAll(event);
        else
            replaceSelection(event.replaceText);
    });
}

// The selection is replaced whatever it holds; the user presses Find Next for the next one.
void FindCommands::replaceSelection(const QString& replaceText) {
    Editor* editor = replaceTarget();
    if (editor && editor->selLength() > 0)
        editor->setSelText(replaceText);
}

// From the start of the text to its end, never searching what was inserted; one undo step.
void FindCommands::replaceAll(const ReplaceEvent& event) {
    Editor* editor = replaceTarget();
    if (!editor)
        return;
    // All positions are found in the text as it is before the first change, which is why inserted
    // text is never searched and why the loop must correct them.
    const QList<qsizetype> hits = replaceAllPositions(editor->text(), event.findText,
                                                      event.replaceText, optionsOf(event.options));
    if (hits.isEmpty())
        return;
    // Measured on the needle as documentNeedle gives it, not on the typed text, whose length may
    // differ.
    const int found = int(documentNeedle(event.findText).size());
    // Opened after the check for hits, so a search without a match starts no transaction. It
    // closes when the function returns.
    EditTransaction transaction(*editor);
    qsizetype shift = 0; // how far the replacements so far moved the rest of the text
    for (const qsizetype q : hits) {
        editor->setSelStart(int(q + shift));
        editor->setSelLength(found);
        editor->setSelText(event.replaceText);
        // Read back from the caret, which stands after the inserted text. Replacing "ab" by "xyz"
        // at 0 and 5: the first leaves the caret at 3, so shift is 3 - (0 + 2) = 1; the second is
        // selected at 6, leaves the caret at 9, and shift becomes 9 - (5 + 2) = 2.
        shift = editor->selStart() - (q + found);
    }
}
