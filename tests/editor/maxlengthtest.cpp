// The length limit on what the user types, pastes and drops.
#include "editortesting.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextCursor>
#include <memory>

namespace {

// Shared by the typing and the pasting tests; result is the whole text afterwards, not just the
// part that went in.
struct LimitRow {
    const char* name;
    int maxLength;
    QString text;
    int selStart;
    int selLength;
    QString input; // typed, or put on the clipboard and pasted
    QString result;
};

std::ostream& operator<<(std::ostream& os, const LimitRow& row) {
    return os << row.name;
}

// The caller owns the editor; it is on the heap because a QObject cannot be copied or moved out.
// setSelStart has to come before setSelLength, since it drops the selection.
Editor* makeEditor(const LimitRow& row) {
    auto* editor = new Editor;
    editor->setMaxLength(row.maxLength);
    editor->setText(row.text);
    editor->setSelStart(row.selStart);
    editor->setSelLength(row.selLength);
    return editor;
}

class TypingLimit : public testing::TestWithParam<LimitRow> {};

TEST_P(TypingLimit, StopsAtMaxLength) {
    std::unique_ptr<Editor> editor(makeEditor(GetParam()));
    typeText(editor.get(), GetParam().input);
    EXPECT_EQ(editor->text(), GetParam().result);
}

// The room is the limit less the length, plus what the selection gives back. For "abcde" with 2
// selected and a limit of 5 that is 5 - 5 + 2 = 2, so "XY" goes in and "Z" is refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingLimit,
    testing::Values(LimitRow{"FillsUpToTheLimit", 5, "abc", 3, 0, "xyz", "abcxy"},
                    LimitRow{"FullTextTakesNothing", 3, "abc", 1, 0, "x", "abc"},
                    LimitRow{"ReplacingASelectionFreesItsLength", 5, "abcde", 1, 2, "XYZ", "aXYde"},
                    LimitRow{"EnterCountsOne", 4, "abc", 3, 0, "\n\n", "abc\n"},
                    LimitRow{"UnlimitedBelowTheDefault", 256000, "", 0, 0, "hello", "hello"}),
    [](const testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

TEST(TypingLimit, DeletingStillWorksAtTheLimit) {
    Editor editor;
    editor.setMaxLength(3);
    editor.setText(QStringLiteral("abc"));
    editor.setSelStart(3);
    // The key event carries the text "\b", so it must not be taken for a character to insert and
    // be refused at the limit.
    pressKey(&editor, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(editor.text(), QStringLiteral("ab"));
}

TEST(TypingLimit, OverwritingAtTheLimitReplacesACharacter) {
    Editor editor;
    editor.setMaxLength(3);
    editor.setText(QStringLiteral("abc"));
    editor.setSelStart(0);
    // In overwrite mode the typed character takes the place of "a", so the length stays at 3 and
    // the limit is not in the way.
    editor.setOverwriteMode(true);
    typeText(&editor, QStringLiteral("x"));
    EXPECT_EQ(editor.text(), QStringLiteral("xbc"));
}

TEST(TypingLimit, InputMethodCommitIsCut) {
    Editor editor;
    editor.setMaxLength(4);
    editor.setText(QStringLiteral("ab"));
    editor.setSelStart(2);
    QInputMethodEvent commit;
    // A commit brings several characters in one event. Two of the three fit into 4 - 2, and the
    // rest is cut.
    commit.setCommitString(QStringLiteral("\u65E5\u672C\u8A9E"));
    QApplication::sendEvent(editor.view(), &commit);
    EXPECT_EQ(editor.text(), QStringLiteral("ab\u65E5\u672C"));
}

class PasteLimit : public testing::TestWithParam<LimitRow> {};

TEST_P(PasteLimit, InsertsWhatFits) {
    std::unique_ptr<Editor> editor(makeEditor(GetParam()));
    QApplication::clipboard()->setText(GetParam().input);
    pressKey(editor.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), GetParam().result);
}

// CR LF counts as one position, so "a\r\nbcdef" fills a limit of 5 with "a\nbcd". The surrogate
// pair needs two places and has one, so nothing is inserted instead of half a character.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, PasteLimit,
    testing::Values(LimitRow{"Fits", 20, "hello", 5, 0, " world", "hello world"},
                    LimitRow{"CutWithoutSelection", 10, "hello", 5, 0, "123456789", "hello12345"},
                    LimitRow{"CutWithSelection", 10, "helloworld", 5, 5, "123456789", "hello12345"},
                    LimitRow{"NothingFitsKeepsTheSelection", 3, "abc", 1, 0, "xyz", "abc"},
                    LimitRow{"CrLfIsOnePosition", 5, "", 0, 0, "a\r\nbcdef", "a\nbcd"},
                    LimitRow{"SurrogatePairIsNotSplit", 3, "ab", 2, 0, "\U0001F600", "ab"}),
    [](const testing::TestParamInfo<LimitRow>& info) { return std::string(info.param.name); });

TEST(PasteLimit, PlainTextModePastesPlainText) {
    Editor editor;
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("bold"));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    editor.paste();
    EXPECT_EQ(editor.text(), QStringLiteral("bold"));
    QTextCursor atBold(editor.document());
    // The cursor reports the format of the character before it, here the "o". The weight shows
    // whether the HTML offered beside the plain text was used.
    atBold.setPosition(2);
    EXPECT_NE(atBold.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
