// Preparing a plain pad for its next text: the editor ends empty, and an editor that is empty
// already is left alone, its document unchanged and its caret unreported, since each such report
// has a screen reader read the line at the caret again.
#include "editor/editor.h"
#include "settings/options.h"
#include "views/displayfont.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct ResetCase {
    const char* name;
    const char* text;
    bool told; // of a change of the document and of the caret, as the view reports them onward
};

void PrintTo(const ResetCase& c, std::ostream* out) {
    *out << c.name;
}

class ResetEditorTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetEditorTest, EmptiesTheTextAndTellsOnlyOfARealChange) {
    Editor editor;
    editor.setText(QString::fromLatin1(GetParam().text));
    auto* view = qobject_cast<QPlainTextEdit*>(editor.view());
    ASSERT_NE(view, nullptr);
    QSignalSpy changes(editor.document(), &QTextDocument::contentsChange);
    QSignalSpy caret(view, &QPlainTextEdit::cursorPositionChanged);

    ResetEditor(editor, DisplayFont{}, Options{});

    EXPECT_TRUE(editor.isEmpty());
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(changes.count() > 0, GetParam().told);
    EXPECT_EQ(caret.count() > 0, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(Texts, ResetEditorTest,
                         ::testing::Values(ResetCase{"Empty", "", false},
                                           ResetCase{"Written", "two\nlines\n", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
