// The prompts of the real window in a benchmark: the Open dialog names the file the benchmark
// gives, the Maximum File Size dialog takes the largest size, the find dialog is the
// benchmark's to press; anything else is refused and counted, as SilentPrompter does.
#pragma once

#include "settings/options.h"
#include "silentprompter.h"

#include <utility>

struct WindowPrompter : SilentPrompter {
    QString fileToOpen; // answered once, then emptied
    FindDialogListener* findDialog = nullptr;

    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override {
        if (fileToOpen.isEmpty())
            return SilentPrompter::chooseFileToOpen(request);
        return std::exchange(fileToOpen, QString());
    }
    QString enterNumber(const NumberRequest& request) override {
        if (request.title == QLatin1String("Max. File Size"))
            return QString::number(kMaxMaxLength);
        return SilentPrompter::enterNumber(request);
    }
    void showFindDialog(FindDialogListener& listener) override { findDialog = &listener; }
};
