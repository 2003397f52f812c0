// A prompter that answers from a script and records every request, for tests.
#pragma once

#include "platform/prompter.h"

#include <QStringList>
#include <deque>
#include <vector>

class ScriptedPrompter : public Prompter {
public:
    // Answers are taken in order; a request with no scripted answer fails the test.
    std::deque<MessageButton> answers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<QString> numberAnswers;
    std::deque<std::optional<FilterEditResult>> filterAnswers;

    std::vector<MessageRequest> asked;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<NumberRequest> numberRequests;
    std::vector<FilterEditRequest> filterRequests;

    MessageButton ask(const MessageRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    QString enterNumber(const NumberRequest& request) override;
    std::optional<FilterEditResult> editFilters(const FilterEditRequest& request) override;

    // The texts of the message boxes shown so far, in order.
    QStringList texts() const;
};
