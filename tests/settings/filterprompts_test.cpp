// The Options menu's filter items: what the filter editor is given for the Open and the Save As
// dialog, and what its answer changes.
#include "settings/filterprompts.h"

#include "settings/options.h"
#include "support/scriptedprompter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Runs the two filter-editing functions, held as pointers in a table of cases, against a prompter
// that returns a prepared answer. The same test body checks what the editor was asked and how the
// dialog state looks afterwards. Both are flattened to string lists by the fieldsOf overloads,
// whose field order the expected lists must follow.
QStringList fieldsOf(const FilterEditRequest& r) {
    return {r.filterText,        r.defExt,     r.defaultFilterText,
            r.defaultDefExtText, r.groupTitle, r.showDefExt ? "ext shown" : "no ext"};
}

QStringList fieldsOf(const FileDialogState& d) {
    return {d.openFilter, d.saveFilter, d.saveDefExt};
}

struct FilterItemCase {
    const char* name;
    void (*edit)(FileDialogState&, FilterPrompts&);
    // No value stands for a cancelled editor, which differs from an OK with empty texts.
    std::optional<FilterEditResult> answer;
    QStringList asked; // the request's fields
    QStringList after; // open filter, save filter, default extension
};

class FilterItem : public testing::TestWithParam<FilterItemCase> {};

TEST_P(FilterItem, AsksForItsDialogAndKeepsOnlyAnOk) {
    const FilterItemCase& c = GetParam();
    FileDialogState dialogs;
    // The open and save values differ from each other, so a function that read or changed the
    // wrong dialog's fields would fail.
    dialogs.openFilter = QStringLiteral("Text|*.txt");
    dialogs.saveFilter = QStringLiteral("Rich|*.rtf");
    dialogs.saveDefExt = QStringLiteral("rtf");
    ScriptedPrompter prompter;
    // The answer has to be queued before edit runs, since the prompter replies during that call.
    prompter.filterAnswers = {c.answer};
    c.edit(dialogs, prompter);
    // Must stop the test on failure, because front() on an empty container is undefined.
    ASSERT_EQ(prompter.filterRequests.size(), 1u);
    EXPECT_EQ(fieldsOf(prompter.filterRequests.front()), c.asked);
    EXPECT_EQ(fieldsOf(dialogs), c.after);
}

const QStringList kOpenAsked{"Text|*.txt", "", kDefaultOpenFilter, "", " Open File Dialog Filters ",
                             "no ext"};
const QStringList kSaveAsked{
    "Rich|*.rtf", "rtf", kDefaultSaveFilter, "", " Save As File Dialog Filters ", "ext shown"};
// Equal to the state set at the start of the test, as expected after a cancel.
const QStringList kUnchanged{"Text|*.txt", "Rich|*.rtf", "rtf"};

// In SaveOkWithoutExtension the empty extension is taken as an answer: it replaces "rtf" instead
// of leaving it in place.
INSTANTIATE_TEST_SUITE_P(
    Items, FilterItem,
    testing::Values(
        // The Open dialog has no default extension: one in the answer is not taken.
        FilterItemCase{"OpenOk",
                       editOpenFilters,
                       FilterEditResult{"C|*.c", "c"},
                       kOpenAsked,
                       {"C|*.c", "Rich|*.rtf", "rtf"}},
        FilterItemCase{"OpenCancelled", editOpenFilters, std::nullopt, kOpenAsked, kUnchanged},
        FilterItemCase{"SaveOk",
                       editSaveFilters,
                       FilterEditResult{"C|*.c", "c"},
                       kSaveAsked,
                       {"Text|*.txt", "C|*.c", "c"}},
        FilterItemCase{"SaveOkWithoutExtension",
                       editSaveFilters,
                       FilterEditResult{"C|*.c", ""},
                       kSaveAsked,
                       {"Text|*.txt", "C|*.c", ""}},
        FilterItemCase{"SaveCancelled", editSaveFilters, std::nullopt, kSaveAsked, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
