// Offsets, lines and the selection as the rest of the program reads and sets them.
#include "editortesting.h"

#include <QFocusEvent>

namespace {

// Pins down how Editor counts offsets and lines, how its selection is set and signalled, and when
// its modified and undo states change. Tables of rows drive the parameterized tests, and single
// tests cover the rest, each on an Editor of its own. A line break counts as one offset, line
// numbers start at 0, and the end of the text is a valid offset. Minus one has a meaning of its
// own in several calls: the caret's line when asking about lines, the end of the text when placing
// the caret, and the rest of the text as a selection length.
struct LinesRow {
    const char* name;
    QString text;
    int lineCount;
    // An empty last line is not counted here, though an empty line in the middle is: "a\n" has 2
    // lines but 1 written line, and the empty text has 1 and 0.
    int writtenLineCount;
    std::vector<int> lineIndex;    // for n = 0 .. lineCount
    std::vector<int> lineFromChar; // for every offset 0 .. length
    // The length of the line holding that offset, without its break. An offset on the break still
    // belongs to the line it ends.
    std::vector<int> lineLength;   // for every offset 0 .. length
    QStringList lines;
};

// GoogleTest prints a failing row through this operator. It finds it by argument-dependent lookup,
// so it must stay in the namespace of the row type.
std::ostream& operator<<(std::ostream& os, const LinesRow& row) {
    return os << row.name;
}

class Lines : public testing::TestWithParam<LinesRow> {};

TEST_P(Lines, AnswerAsTheTableSays) {
    const LinesRow& row = GetParam();
    Editor editor;
    editor.setText(row.text);
    EXPECT_EQ(editor.text(), row.text);
    EXPECT_EQ(editor.lineCount(), row.lineCount);
    EXPECT_EQ(editor.writtenLineCount(), row.writtenLineCount);
    std::vector<int> index, fromChar, length;
    // Runs one past the last line on purpose: that index has to answer -1.
    for (int n = 0; n <= editor.lineCount(); ++n)
        index.push_back(editor.lineIndex(n));
    // Includes length() itself, the caret position after the last character, so each row needs one
    // more entry than the text has characters.
    for (int offset = 0; offset <= editor.length(); ++offset) {
        fromChar.push_back(editor.lineFromChar(offset));
        length.push_back(editor.lineLength(offset));
    }
    QStringList lines;
    for (int n = 0; n < editor.lineCount(); ++n)
        lines << editor.line(n);
    EXPECT_EQ(index, row.lineIndex);
    EXPECT_EQ(fromChar, row.lineFromChar);
    EXPECT_EQ(length, row.lineLength);
    EXPECT_EQ(lines, row.lines);
    // A line number outside the text gives an empty string at either end, which looks the same as
    // an empty line.
    EXPECT_EQ(editor.line(-1), QString());
    EXPECT_EQ(editor.line(editor.lineCount()), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Lines,
    testing::Values(LinesRow{"Empty", "", 1, 0, {0, -1}, {0}, {0}, {""}},
                    LinesRow{"OneCharacter", "a", 1, 1, {0, -1}, {0, 0}, {1, 1}, {"a"}},
                    LinesRow{
                        "FinalBreak", "a\n", 2, 1, {0, 2, -1}, {0, 0, 1}, {1, 1, 0}, {"a", ""}},
                    LinesRow{"FourLines",
                             "a\nbc\n\nd",
                             4,
                             4,
                             {0, 2, 5, 6, -1},
                             {0, 0, 1, 1, 1, 2, 3, 3},
                             {1, 1, 2, 2, 2, 0, 1, 1},
                             {"a", "bc", "", "d"}}),
    [](const testing::TestParamInfo<LinesRow>& info) { return std::string(info.param.name); });

TEST(Lines, MinusOneMeansTheCaretsLine) {
    Editor editor;
    editor.setText(QStringLiteral("a\nbc\n\nd"));
    editor.setSelStart(3);
    EXPECT_EQ(editor.lineIndex(-1), 2);
    EXPECT_EQ(editor.lineFromChar(-1), 1);
    EXPECT_EQ(editor.lineLength(-1), 2);
}

TEST(Lines, ALoadedLineBreakIsOnePosition) {
    Editor editor;
    editor.loadBytes("ab\r\ncd\r\n");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\ncd\n"));
    EXPECT_EQ(editor.length(), 6);
    EXPECT_EQ(editor.lineIndex(1), 3);
}

TEST(Text, KeepsNoBreakSpaceAndLineSeparator) {
    // Qt's own toPlainText() turns a no-break space into a space and a line separator into a
    // newline, so text() cannot simply return that. The separator does not begin a new line
    // either: only the \n does, which makes two lines.
    const QString text = QStringLiteral("a\u00A0b\u2028c\nd");
    Editor editor;
    editor.setText(text);
    EXPECT_EQ(editor.text(), text);
    EXPECT_EQ(editor.lineCount(), 2);
}

TEST(Text, SettingItClearsModifiedAndUndo) {
    Editor editor;
    editor.setText(QStringLiteral("abc"));
    editor.setSelStart(3);
    typeText(&editor, QStringLiteral("d"));
    EXPECT_TRUE(editor.modified());
    EXPECT_TRUE(editor.canUndo());
    editor.setText(QString());
    EXPECT_TRUE(editor.isEmpty());
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
}

TEST(Text, ModifiedFollowsEditsAndTheProgram) {
    Editor editor;
    editor.loadBytes("x");
    EXPECT_FALSE(editor.modified());
    typeText(&editor, QStringLiteral("y"));
    EXPECT_TRUE(editor.modified());
    editor.setModified(false);
    EXPECT_FALSE(editor.modified());
    editor.setModified(true);
    EXPECT_TRUE(editor.modified());
}

// ---- selection -----------------------------------------------------------------------------

struct CaretRow {
    const char* name;
    QString text;
    int offset;
    int caret;
};

std::ostream& operator<<(std::ostream& os, const CaretRow& row) {
    return os << row.name;
}

class SetSelStart : public testing::TestWithParam<CaretRow> {};

TEST_P(SetSelStart, PutsTheCaret) {
    const CaretRow& row = GetParam();
    Editor editor;
    editor.setText(row.text);
    // A character is selected first so that the zero length below shows that setting the start
    // drops an existing selection.
    editor.setSelStart(1);
    editor.setSelLength(1);
    editor.setSelStart(row.offset);
    EXPECT_EQ(editor.selStart(), row.caret);
    EXPECT_EQ(editor.selLength(), 0);
}

// The text is 7 long. Offsets from 0 to 7 are taken as they are; a negative one or one past the
// end goes to 7 and not to the nearest edge.
INSTANTIATE_TEST_SUITE_P(Offsets, SetSelStart,
                         testing::Values(CaretRow{"Inside", "abc\ndef", 5, 5},
                                         CaretRow{"Start", "abc\ndef", 0, 0},
                                         CaretRow{"End", "abc\ndef", 7, 7},
                                         CaretRow{"MinusOneGoesToTheEnd", "abc\ndef", -1, 7},
                                         CaretRow{"PastTheEndGoesToTheEnd", "abc\ndef", 8, 7},
                                         CaretRow{"FarNegativeGoesToTheEnd", "abc\ndef", -50, 7}),
                         [](const testing::TestParamInfo<CaretRow>& info) {
                             return std::string(info.param.name);
                         });

struct LastLineRow {
    const char* name;
    QString text;
    int caret;
};

std::ostream& operator<<(std::ostream& os, const LastLineRow& row) {
    return os << row.name;
}

class GoToLastLine : public testing::TestWithParam<LastLineRow> {};

TEST_P(GoToLastLine, EndsAtTheEndOfTheText) {
    Editor editor;
    editor.setText(GetParam().text);
    // lineIndex() gives -1 for the line after the last, and setSelStart() takes -1 as the end of
    // the text. Changing either answer alone would break this way of reaching the end.
    editor.setSelStart(editor.lineIndex(editor.lineCount()));
    EXPECT_EQ(editor.selStart(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GoToLastLine,
    testing::Values(LastLineRow{"Empty", "", 0}, LastLineRow{"OneLine", "abc", 3},
                    LastLineRow{"FinalBreakGoesToTheEmptyLastLine", "abc\n", 4},
                    LastLineRow{"SeveralLines", "a\nbb\nccc", 8}),
    [](const testing::TestParamInfo<LastLineRow>& info) { return std::string(info.param.name); });

TEST(Selection, LengthMinusOneFromStartSelectsAll) {
    const QString text = QStringLiteral("one\ntwo\u00A0\n");
    Editor editor;
    editor.setText(text);
    editor.setSelStart(0);
    editor.setSelLength(-1);
    EXPECT_EQ(editor.selLength(), editor.length());
    // The selected text must match character for character, with \n for breaks, where Qt's
    // selectedText() has paragraph separators, and with the no-break space kept.
    EXPECT_EQ(editor.selText(), text);
}

TEST(Selection, LengthIsCutAtTheEnd) {
    Editor editor;
    editor.setText(QStringLiteral("abcdef"));
    editor.setSelStart(4);
    // From 4, a length of 10 would reach 14, but the text ends at 6, so two characters are
    // selected.
    editor.setSelLength(10);
    EXPECT_EQ(editor.selText(), QStringLiteral("ef"));
}

TEST(Selection, SelTextReplacesTheSelection) {
    Editor editor;
    editor.setText(QStringLiteral("one two three"));
    editor.setSelStart(4);
    editor.setSelLength(3);
    editor.setSelText(QStringLiteral("2\n2"));
    EXPECT_EQ(editor.text(), QStringLiteral("one 2\n2 three"));
    // The caret ends up after the inserted text: 4 plus its three characters, the break counting
    // as one.
    EXPECT_EQ(editor.selStart(), 7);
    EXPECT_EQ(editor.selLength(), 0);
}

TEST(Selection, SelectAllText) {
    Editor editor;
    editor.setText(QStringLiteral("a\nb"));
    editor.selectAllText();
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_EQ(editor.selText(), QStringLiteral("a\nb"));
}

TEST(Selection, MovesAreSignalledOnce) {
    Editor editor;
    editor.setText(QStringLiteral("abc\ndef"));
    int moved = 0;
    QObject::connect(&editor, &Editor::selectionMoved, [&] { ++moved; });
    editor.setSelStart(5);
    EXPECT_EQ(moved, 1);
    pressKey(&editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(moved, 2);
    editor.setSelLength(0);
    EXPECT_EQ(moved, 3);
    // Typing changes both the text and the caret, yet is reported once.
    typeText(&editor, QStringLiteral("x"));
    EXPECT_EQ(moved, 4);
    // Setting the caret where it already stands, with nothing selected, is no move and must stay
    // silent.
    editor.setSelStart(editor.selStart());
    EXPECT_EQ(moved, 4);
}

TEST(Selection, SelectAllWithTheCaretAtTheEndIsSignalled) {
    Editor editor;
    editor.setText(QStringLiteral("abc"));
    // With the caret already at the end, selecting forward from 0 moves only the anchor. A signal
    // that followed the caret's position alone would miss it.
    editor.setSelStart(3);
    int moved = 0;
    QObject::connect(&editor, &Editor::selectionMoved, [&] { ++moved; });
    editor.selectAllText();
    EXPECT_EQ(moved, 1);
}

TEST(Focus, GainingItIsSignalled) {
    Editor editor;
    int entered = 0;
    QObject::connect(&editor, &Editor::entered, [&] { ++entered; });
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // The event is sent straight to the inner view, so no shown or active window is needed; the
    // editor passes it on as its own signal.
    QApplication::sendEvent(editor.view(), &focusIn);
    EXPECT_EQ(entered, 1);
}

TEST(Undo, IsMultiStepAndClearedByLoading) {
    Editor editor;
    editor.loadBytes("");
    EXPECT_FALSE(editor.canUndo());
    typeText(&editor, QStringLiteral("ab"));
    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("X"));
    // Takes back only the X. The typed text is an earlier step and can still be undone, until
    // loading empties the stack.
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("ab"));
    EXPECT_TRUE(editor.canUndo());
    editor.loadBytes("new");
    EXPECT_FALSE(editor.canUndo());
}

} // namespace
