/*
 * Plays the user's part in dialogs so that tests run without one. Each prompt is kept in its
 * request list, and its reply comes off the front of the matching deque, so a test fills the
 * deques before it runs the code that prompts and reads the lists afterwards. A prompt that finds
 * no reply adds a test failure and still returns a value, except that a one-button message and the
 * About box then answer themselves. The find and replace dialogs work the other way round: show
 * stores a listener, and the test's later presses become direct calls on it.
 */
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {
// The fallback doubles as the result: a queued answer is moved over it, and an empty queue leaves
// it as passed. ADD_FAILURE marks the test failed without leaving it, so the caller still gets a
// value to go on with.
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
    // Only an empty queue lets a one-button notice answer itself. While answers are queued, the
    // notice uses up the front one, which may have been meant for a later question.
    if (answers.empty() && request.buttons.size() == 1)
        return request.buttons.front(); // a plain notice needs no script
    return takeFront(answers, qPrintable("message box: " + request.text), MessageButton::Cancel);
}

std::optional<QString> ScriptedPrompter::chooseFileToOpen(const FileDialogRequest& request) {
    // This runs before the request is recorded and before an answer is taken, so the callback can
    // still queue the answer, and it sees openRequests without this request. The test for a set
    // function matters because calling an empty std::function throws.
    if (whileOpenDialogUp)
        whileOpenDialogUp();
    openRequests.push_back(request);
    // The type is spelled out because the deque and std::nullopt would make the compiler deduce
    // two different types for T.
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

std::optional<TemplatePickResult>
ScriptedPrompter::pickTemplate(const TemplatePickRequest& request) {
    pickRequests.push_back(request);
    return takeFront<std::optional<TemplatePickResult>>(pickAnswers, "template picker",
                                                        std::nullopt);
}

AboutResult ScriptedPrompter::showAbout(const AboutRequest& request) {
    aboutRequests.push_back(request);
    if (aboutAnswers.empty())
        return {}; // closed with OK, no gesture: a plain box needs no script
    return takeFront<AboutResult>(aboutAnswers, "About box", {});
}

std::optional<PrintChoice> ScriptedPrompter::askPrint(const PrintRequest& request) {
    printRequests.push_back(request);
    return takeFront<std::optional<PrintChoice>>(printAnswers, "print dialog", std::nullopt);
}

QStringList ScriptedPrompter::texts() const {
    QStringList result;
    for (const auto& request : asked)
        result << request.text;
    return result;
}

// ---- the find and replace dialogs

FindDialogOptions ScriptedFindDialog::options() const {
    // The replace dialog has no direction to choose.
    return kind_ == FindDialogKind::Replace ? options_ | frDown : options_;
}

void ScriptedFindDialog::setFindText(const QString& text) {
    findText_ = text.left(kFindTextMaxLength);
}

void ScriptedFindDialog::setReplaceText(const QString& text) {
    if (kind_ != FindDialogKind::Replace)
        ADD_FAILURE() << "the find dialog has no replace text";
    else
        replaceText_ = text.left(kFindTextMaxLength);
}

void ScriptedFindDialog::setMatchCase(bool on) {
    options_.setFlag(frMatchCase, on);
}

void ScriptedFindDialog::setWholeWord(bool on) {
    options_.setFlag(frWholeWord, on);
}

void ScriptedFindDialog::setDown(bool down) {
    if (kind_ != FindDialogKind::Find)
        ADD_FAILURE() << "the replace dialog has no direction";
    else
        options_.setFlag(frDown, down);
}

// Each press asks here before it uses listener_, which is null until the first show. Only show
// sets open_, so true also means that a listener is set.
bool ScriptedFindDialog::offers(const char* button) const {
    if (!open_) {
        ADD_FAILURE() << button << " pressed in a dialog that is not open";
        return false;
    }
    if (findText_.isEmpty()) {
        ADD_FAILURE() << button << " is not offered while the find text is empty";
        return false;
    }
    return true;
}

void ScriptedFindDialog::pressFindNext() {
    if (offers("Find Next"))
        listener_->findNext({kind_, findText_, options()});
}

void ScriptedFindDialog::pressReplace() {
    if (kind_ != FindDialogKind::Replace)
        ADD_FAILURE() << "the find dialog has no Replace";
    else if (offers("Replace"))
        listener_->replace({findText_, replaceText_, options()});
}

void ScriptedFindDialog::pressReplaceAll() {
    if (kind_ != FindDialogKind::Replace)
        ADD_FAILURE() << "the find dialog has no Replace All";
    else if (offers("Replace All"))
        listener_->replace({findText_, replaceText_, options() | frReplaceAll});
}

void ScriptedFindDialog::close() {
    if (!open_) {
        ADD_FAILURE() << "closing a dialog that is not open";
        return;
    }
    // The dialog counts as closed before the listener hears of it, so a listener that shows it
    // again adds to openings and leaves it open.
    open_ = false;
    listener_->findDialogClosed(kind_);
}

// The latest listener replaces the one before, while texts and options stay. Showing twice,
// closing and showing again gives two openings and one raising.
void ScriptedFindDialog::show(FindDialogListener& listener) {
    listener_ = &listener;
    if (open_)
        ++raisings;
    else
        ++openings;
    open_ = true;
}

// The order of the words is fixed here, whatever order the flags were set in: frReplaceAll with
// frDown gives "down all".
QString optionNames(FindDialogOptions options) {
    QStringList names;
    if (options & frDown)
        names << QStringLiteral("down");
    if (options & frMatchCase)
        names << QStringLiteral("case");
    if (options & frWholeWord)
        names << QStringLiteral("word");
    if (options & frReplaceAll)
        names << QStringLiteral("all");
    return names.join(u' ');
}

std::optional<FontChoice> ScriptedPrompter::chooseFont(const FontRequest& request) {
    fontRequests.push_back(request);
    // With nothing queued, the default answer applies nothing and chooses nothing, which acts as
    // Cancel. The applied choices reach the caller before this returns, and an empty chosen does
    // not take them back.
    const FontAnswer answer = takeFront<FontAnswer>(fontAnswers, "font dialog", FontAnswer{});
    for (const FontChoice& applied : answer.applied)
        request.apply(applied);
    return answer.chosen;
}

// ---- the Margins dialog

std::optional<Margins> ScriptedPrompter::editMargins(const MarginRequest& request) {
    marginRequests.push_back(request);
    return takeFront<std::optional<Margins>>(marginAnswers, "margins dialog", std::nullopt);
}
