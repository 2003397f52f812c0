// A prompter that answers from a script and records every request, for tests; it answers every
// feature's prompts. Its find and replace dialogs are driven by the test, press by press, without
// an event loop.
#pragma once

#include "dialogs/dialogprompts.h"
#include "platform/numberprompt.h"
#include "platform/prompter.h"
#include "search/searchprompts.h"
#include "settings/filterprompts.h"
#include "typing/templateprompts.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A modeless find or replace dialog as a test sees it: it keeps its state between showings as
// the real one does, and the test presses its buttons. A press that the real dialog would not
// offer (the dialog is closed, the find text is empty) fails the test and reports nothing.
class ScriptedFindDialog {
  public:
    explicit ScriptedFindDialog(FindDialogKind kind) : kind_(kind) {}

    int openings = 0; // showings that opened the dialog
    int raisings = 0; // showings that found it open and brought it to the front

    bool isOpen() const { return open_; }
    const QString& findText() const { return findText_; }
    const QString& replaceText() const { return replaceText_; }
    // What a Find Next would report.
    FindDialogOptions options() const;

    // Typing into the fields: they hold at most kFindTextMaxLength characters.
    void setFindText(const QString& text);
    void setReplaceText(const QString& text); // the replace dialog only
    void setMatchCase(bool on);
    void setWholeWord(bool on);
    void setDown(bool down); // the find dialog only

    void pressFindNext();
    void pressReplace();
    void pressReplaceAll();
    // The user closes it (Cancel, Esc or the close box).
    void close();

    // The prompter's side.
    void show(FindDialogListener& listener);
    void closeQuietly() { open_ = false; }

  private:
    bool offers(const char* button) const;

    FindDialogKind kind_;
    FindDialogListener* listener_ = nullptr;
    bool open_ = false;
    QString findText_;
    QString replaceText_;
    FindDialogOptions options_ = frDown;
};

// Records what the find and replace dialogs report.
struct RecordingFindListener : FindDialogListener {
    std::vector<FindEvent> finds;
    std::vector<ReplaceEvent> replaces;
    std::vector<FindDialogKind> closes;

    void findNext(const FindEvent& event) override { finds.push_back(event); }
    void replace(const ReplaceEvent& event) override { replaces.push_back(event); }
    void findDialogClosed(FindDialogKind which) override { closes.push_back(which); }
};

// Options as words, for readable comparisons: "down case word all", "" for none.
QString optionNames(FindDialogOptions options);

class ScriptedPrompter : public Prompter,
                         public NumberPrompt,
                         public SearchPrompts,
                         public TemplatePrompts,
                         public FilterPrompts,
                         public DialogPrompts {
  public:
    // Answers are taken in order; a request with no scripted answer fails the test.
    std::deque<MessageButton> answers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<QString> numberAnswers;
    std::deque<std::optional<FilterEditResult>> filterAnswers;
    std::deque<std::optional<TemplatePickResult>> pickAnswers;
    std::deque<std::optional<PrintChoice>> printAnswers;

    std::vector<MessageRequest> asked;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<NumberRequest> numberRequests;
    std::vector<FilterEditRequest> filterRequests;
    std::vector<TemplatePickRequest> pickRequests;
    std::vector<PrintRequest> printRequests;
    int pageSetups = 0;
    // Runs while the Open dialog is up, before it gives its answer: what the user's desktop
    // may do meanwhile, such as showing and painting the window again.
    std::function<void()> whileOpenDialogUp;

    MessageButton ask(const MessageRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    QString enterNumber(const NumberRequest& request) override;
    std::optional<FilterEditResult> editFilters(const FilterEditRequest& request) override;
    std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest& request) override;

    ScriptedFindDialog findDialog{FindDialogKind::Find};
    ScriptedFindDialog replaceDialog{FindDialogKind::Replace};
    void showFindDialog(FindDialogListener& listener) override { findDialog.show(listener); }
    void showReplaceDialog(FindDialogListener& listener) override { replaceDialog.show(listener); }
    void closeFindDialog() override { findDialog.closeQuietly(); }
    void setFindDialogText(const QString& text) override { findDialog.setFindText(text); }
    std::optional<PrintChoice> askPrint(const PrintRequest& request) override;
    void setUpPage(QPrinter*) override { ++pageSetups; }

    // The notes dialog needs no answer; the About box's is its gesture, none when unscripted.
    int notesShown = 0;
    std::deque<AboutResult> aboutAnswers;
    std::vector<AboutRequest> aboutRequests;
    void showNotes() override { ++notesShown; }
    AboutResult showAbout(const AboutRequest& request) override;
    // The font dialog: each answer presses Apply with each of its applied choices in turn, then
    // closes with OK on chosen, or with Cancel when chosen is empty.
    struct FontAnswer {
        std::vector<FontChoice> applied;
        std::optional<FontChoice> chosen;
    };
    std::deque<FontAnswer> fontAnswers;
    std::vector<FontRequest> fontRequests;
    std::optional<FontChoice> chooseFont(const FontRequest& request) override;

    // The texts of the message boxes shown so far, in order.
    QStringList texts() const;

    // The Margins dialog: each answer is what OK returns, or nothing for Cancel.
    std::deque<std::optional<Margins>> marginAnswers;
    std::vector<MarginRequest> marginRequests;
    std::optional<Margins> editMargins(const MarginRequest& request) override;
};
