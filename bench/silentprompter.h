// A prompter for benchmarks: whatever is asked is refused and counted, since a question in a
// measured step spoils its figure.
#pragma once

#include "dialogs/dialogprompts.h"
#include "platform/numberprompt.h"
#include "platform/prompter.h"
#include "search/searchprompts.h"
#include "settings/filterprompts.h"
#include "typing/templateprompts.h"

// Implements all six prompt interfaces in one object, so that code under measurement can be given
// it for any of them. Each override adds one to asked and returns at once, so no step waits for a
// user. The count is not reset here: a benchmark reads it after its run, and anything but 0 means
// a prompt came up.
struct SilentPrompter : Prompter,
                        NumberPrompt,
                        SearchPrompts,
                        TemplatePrompts,
                        FilterPrompts,
                        DialogPrompts {
    int asked = 0;
    MessageButton ask(const MessageRequest&) override {
        ++asked;
        return MessageButton::Cancel;
    }
    std::optional<QString> chooseFileToOpen(const FileDialogRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<QString> chooseFileToSave(const FileDialogRequest&) override {
        ++asked;
        return std::nullopt;
    }
    // There is no optional to leave empty here, so the refusal is an empty string.
    QString enterNumber(const NumberRequest&) override {
        ++asked;
        return {};
    }
    std::optional<FilterEditResult> editFilters(const FilterEditRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest&) override {
        ++asked;
        return std::nullopt;
    }
    // The listener is not kept, so no find event can come back through it.
    void showFindDialog(FindDialogListener&) override { ++asked; }
    void showReplaceDialog(FindDialogListener&) override { ++asked; }
    // Closing counts too, although it asks nothing.
    void closeFindDialog() override { ++asked; }
    void setFindDialogText(const QString&) override { ++asked; }
    void showNotes() override { ++asked; }
    AboutResult showAbout(const AboutRequest&) override {
        ++asked;
        return {};
    }
    std::optional<FontChoice> chooseFont(const FontRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<Margins> editMargins(const MarginRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<PrintChoice> askPrint(const PrintRequest&) override {
        ++asked;
        return std::nullopt;
    }
    void setUpPage(QPrinter*) override { ++asked; }
};
