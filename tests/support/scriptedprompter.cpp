#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {
template <typename T> T takeFront(std::deque<T>& queue, const char* what, T fallback) {
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    } else {
        ADD_FAILURE() << "unexpected " << what;
    }
    return fallback;
}
} // namespace

MessageButton ScriptedPrompter::ask(const MessageRequest& request) {
    asked.push_back(request);
    if (answers.empty() && request.buttons.size() == 1)
        return request.buttons.front(); // a plain notice needs no script
    return takeFront(answers, qPrintable("message box: " + request.text), MessageButton::Cancel);
}

std::optional<QString> ScriptedPrompter::chooseFileToOpen(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return takeFront<std::optional<QString>>(openAnswers, "open dialog", std::nullopt);
}

std::optional<QString> ScriptedPrompter::chooseFileToSave(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return takeFront<std::optional<QString>>(saveAnswers, "save dialog", std::nullopt);
}

QString ScriptedPrompter::enterNumber(const NumberRequest& request) {
    numberRequests.push_back(request);
    return takeFront<QString>(numberAnswers, "number dialog", QString());
}

std::optional<FilterEditResult> ScriptedPrompter::editFilters(const FilterEditRequest& request) {
    filterRequests.push_back(request);
    return takeFront<std::optional<FilterEditResult>>(filterAnswers, "filter editor", std::nullopt);
}

QStringList ScriptedPrompter::texts() const {
    QStringList result;
    for (const auto& request : asked)
        result << request.text;
    return result;
}
