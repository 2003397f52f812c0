// The print dialog answered from a script, for tests: each showing takes the next answer (a
// choice, or nothing for Cancel) and is recorded with how it started.
#pragma once

#include "dialogs/printer.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

struct ScriptedPrintDialog {
    std::deque<std::optional<PrintChoice>> answers;
    std::vector<PrintDialogSetup> shown;
    int pageSetups = 0;

    std::optional<PrintChoice> answer(const PrintDialogSetup& setup) {
        shown.push_back(setup);
        if (answers.empty()) {
            ADD_FAILURE() << "the print dialog was shown with no answer scripted";
            return std::nullopt;
        }
        std::optional<PrintChoice> next = answers.front();
        answers.pop_front();
        return next;
    }
};
