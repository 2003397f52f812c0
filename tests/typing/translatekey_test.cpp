// The Tab, Shift+Tab and Enter tables on a real editor: each row gives the line with the caret
// ('|') or the selection ('[' ... ']'), the options and the key, and what the text, the caret and
// the key left to the control look like afterwards.
#include "typing/translatekey.h"

#include "editor/editor.h"
#include "settings/options.h"
#include "typing/typingstate.h"

#include <gtest/gtest.h>

namespace {

// Tab and ShiftTab both reach the translator as kTabKey; Shift is passed as a separate argument.
enum class Key { Tab, ShiftTab, Enter };

// leftToControl is what TranslateKey returns: 0 when the key is used up, or the key itself when
// the control still has to act on it. As no control acts here, after shows only the translator's
// own share of the work.
struct KeyCase {
    const char* name;
    const char* before; // '|' is the caret, '[' and ']' the selection
    int width;
    bool spaces;
    bool autoIndent;
    Key key;
    const char* after; // '|' is the caret, no selection left
    int leftToControl;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Puts the marked text into the editor with its caret or selection.
void place(Editor& editor, const QString& marked) {
    QString text = marked;
    const qsizetype caret = text.indexOf(u'|');
    const qsizetype open = text.indexOf(u'[');
    // A caret mark takes precedence; without one the text must hold both brackets.
    if (caret >= 0) {
        text.remove(caret, 1);
        editor.setText(text);
        editor.setSelStart(int(caret));
        return;
    }
    // Allows for the '[' that is removed first. In "ab[cd]ef" the brackets stand at 2 and 5, so
    // close becomes 4: the place of ']' once '[' is gone and also the end of the selection, whose
    // length is 4 - 2 = 2.
    const qsizetype close = text.indexOf(u']') - 1;
    text.remove(open, 1);
    text.remove(close, 1);
    editor.setText(text);
    editor.setSelStart(int(open));
    editor.setSelLength(int(close - open));
}

// The reverse of place(), so a row's outcome can be compared as one marked string.
QString shown(const Editor& editor) {
    QString text = editor.text();
    if (editor.selLength() == 0)
        return text.insert(editor.selStart(), u'|');
    // The closing mark goes in first; a '[' inserted before it would push the end of the selection
    // one place on.
    text.insert(editor.selStart() + editor.selLength(), u']');
    return text.insert(editor.selStart(), u'[');
}

class Translate : public testing::TestWithParam<KeyCase> {};

TEST_P(Translate, LeavesTextAndCaret) {
    const KeyCase& c = GetParam();
    Editor editor;
    Options options;
    options.tabspacewidth = c.width;
    options.SpacesForTabs = c.spaces;
    options.AutoIndentOn = c.autoIndent;
    TypingState state;
    place(editor, QString::fromUtf8(c.before));

    const int key = c.key == Key::Enter ? kEnterKey : kTabKey;
    const int left = TranslateKey(editor, options, state, key, c.key == Key::ShiftTab);

    EXPECT_EQ(shown(editor), QString::fromUtf8(c.after));
    EXPECT_EQ(left, c.leftToControl);
    // Holds for each row, including those where nothing is edited: a flag left up would keep the
    // selection handler muted after the key.
    EXPECT_FALSE(state.SelChangeSuppressed);
}

constexpr Key Tab = Key::Tab;
constexpr Key ShiftTab = Key::ShiftTab;
constexpr Key Enter = Key::Enter;

// clang-format off
const KeyCase kTabRows[] = {
    {"W4AtColumn0InsertsFour", "|x", 4, true, false, Tab, "    |x", 0},
    {"W4AtColumn5InsertsThree", "abcde|", 4, true, false, Tab, "abcde   |", 0},
    {"W4AtColumn8InsertsFour", "abcdefgh|", 4, true, false, Tab, "abcdefgh    |", 0},
    {"W8AtColumn0InsertsEight", "|", 8, true, false, Tab, "        |", 0},
    {"W8AfterTabCharAndLetterInsertsSix", "\tx|", 8, true, false, Tab, "\tx      |", 0},
    {"W4AfterTabCharAndLetterInsertsTwo", "\tx|", 4, true, false, Tab, "\tx  |", 0},
    {"W4CountsFromTheCaretsLine", "abcdef\nx|y", 4, true, false, Tab, "abcdef\nx   |y", 0},
    {"W4ReplacesTheSelection", "ab[cd]ef", 4, true, false, Tab, "ab  |ef", 0},
    {"SpacesOffLeavesTheTabToTheControl", "ab|", 4, false, false, Tab, "ab|", kTabKey},
    {"WidthBelowOneCountsAsEight", "|", 0, true, false, Tab, "        |", 0},
    {"WidthOneCountsAsTwo", "a|", 1, true, false, Tab, "a |", 0},
    {"HugeWidthCountsAs128", "|", 2000000000, true, false, Tab,
     "                                                                "
     "                                                                |", 0},
};

// Shift+Tab removes blanks back to the previous multiple of the width: from column 11 with width 8
// it removes three, from column 8 all eight. The run stops at the first character that is not a
// space, even a tab, so "a  |b" loses only two. A selection is first collapsed to its start. With
// spaces off the key does nothing, yet 0 is returned, so the control does not see it either.
const KeyCase kShiftTabRows[] = {
    {"W4EightSpacesAtColumn8RemovesFour", "        |", 4, true, false, ShiftTab, "    |", 0},
    {"W4SixSpacesAtColumn6RemovesTwo", "      |x", 4, true, false, ShiftTab, "    |x", 0},
    {"W4ThreeLettersRemoveNothing", "abc|", 4, true, false, ShiftTab, "abc|", 0},
    {"W4LetterAndTwoSpacesRemovesTwo", "a  |b", 4, true, false, ShiftTab, "a|b", 0},
    {"W8NineSpacesRemovesOne", "         |", 8, true, false, ShiftTab, "        |", 0},
    {"W8ElevenSpacesRemovesThree", "           |", 8, true, false, ShiftTab, "        |", 0},
    {"W8EightSpacesRemovesEight", "        |x", 8, true, false, ShiftTab, "|x", 0},
    {"W8TabCharStopsTheRun", "\t    |", 8, true, false, ShiftTab, "\t|", 0},
    {"W4TabCharStopsTheRun", "  \t |", 4, true, false, ShiftTab, "  \t|", 0},
    {"AtTheStartOfTheText", "|  ab", 4, true, false, ShiftTab, "|  ab", 0},
    {"AtColumn0OfALaterLine", "ab\n|    cd", 4, true, false, ShiftTab, "ab\n|    cd", 0},
    {"OnlyTheCaretsLineCounts", "    \n  |x", 4, true, false, ShiftTab, "    \n|x", 0},
    {"SelectionIsDroppedItsTextStays", "    [ab]", 4, true, false, ShiftTab, "|ab", 0},
    {"SpacesOffSwallowsTheKey", "    |", 4, false, false, ShiftTab, "    |", 0},
};

// Enter copies the spaces and tabs at the start of the line, but only those before the caret: "\t|
// x" passes on just the tab. With nothing to copy, or with auto indent off, the key is left to the
// control, which makes the break. In "ab[cd]ef" the selection is collapsed first, so the control
// will not replace "cd".
const KeyCase kEnterRows[] = {
    {"RepeatsTabAndTwoSpacesAtTheLineEnd", "\t  x|", 4, true, true, Enter, "\t  x\n\t  |", 0},
    {"AfterTheTabCopiesOnlyTheTab", "\t|  x", 8, true, true, Enter, "\t\n\t|  x", 0},
    {"InsideTheBlanksCopiesWhatLiesBefore", "  |  x", 4, true, true, Enter, "  \n  |  x", 0},
    {"BlankLineRepeatsItself", "    |", 8, true, true, Enter, "    \n    |", 0},
    {"OnALaterLine", "x\n  y|", 4, true, true, Enter, "x\n  y\n  |", 0},
    {"ReplacesTheSelection", "  a[bc]d", 4, true, true, Enter, "  a\n  |d", 0},
    {"AtColumn0IsAPlainBreak", "|    x", 4, true, true, Enter, "|    x", kEnterKey},
    {"NoBlanksCollapsesTheSelectionToItsStart", "ab[cd]ef", 4, true, true, Enter, "ab|cdef",
     kEnterKey},
    {"AutoIndentOffIsAPlainBreak", "    x|", 4, true, false, Enter, "    x|", kEnterKey},
    {"SpacesOffStillIndents", "\t x|", 4, false, true, Enter, "\t x\n\t |", 0},
};
// clang-format on

auto rowName = [](const auto& info) { return std::string(info.param.name); };

// Tab fills up to the next multiple of the width: three blanks from column 5 with width 4, a full
// four from column 8. The column counts characters since the line start, a tab character as one,
// so "\tx" with width 8 gets six. Widths out of range are adjusted: 0 counts as 8, 1 as 2, and two
// billion as 128.
INSTANTIATE_TEST_SUITE_P(Tab, Translate, testing::ValuesIn(kTabRows), rowName);
INSTANTIATE_TEST_SUITE_P(ShiftTab, Translate, testing::ValuesIn(kShiftTabRows), rowName);
INSTANTIATE_TEST_SUITE_P(Enter, Translate, testing::ValuesIn(kEnterRows), rowName);

class TranslateUndo : public testing::TestWithParam<KeyCase> {};

// What the translator inserts or removes goes in one undo step.
TEST_P(TranslateUndo, OneUndoRestoresTheText) {
    const KeyCase& c = GetParam();
    Editor editor;
    Options options;
    options.tabspacewidth = c.width;
    // Auto indent is on whatever the row says, and the row's spaces field is not used:
    // SpacesForTabs keeps its default. The Tab and Shift+Tab rows change the text only while that
    // default is on.
    options.AutoIndentOn = true;
    TypingState state;
    place(editor, QString::fromUtf8(c.before));
    const QString before = editor.text();
    TranslateKey(editor, options, state, c.key == Key::Enter ? kEnterKey : kTabKey,
                 c.key == Key::ShiftTab);
    // Guards the undo check below, which would also pass if the key had changed nothing.
    ASSERT_NE(editor.text(), before);
    EXPECT_TRUE(editor.modified());
    editor.undo();
    EXPECT_EQ(editor.text(), before);
    // Nothing is left to undo, so the edit was a single step and place() itself left none behind.
    EXPECT_FALSE(editor.canUndo());
}

// Only rows that change the text belong here; the first of each table does.
INSTANTIATE_TEST_SUITE_P(Edits, TranslateUndo,
                         testing::Values(kTabRows[0], kShiftTabRows[0], kEnterRows[0]), rowName);

TEST(TranslateShiftTab, MutesTheSelectionHandlerAndShowsTheCaretOnce) {
    Editor editor;
    Options options;
    TypingState state;
    place(editor, QStringLiteral("        |x"));
    int movesHeard = 0;
    // Connected after place(), so only moves made by the key are counted. The signal may well fire
    // during the edit; the flag is what a listener must look at, and a move heard while it is down
    // would raise the count.
    QObject::connect(&editor, &Editor::selectionMoved, [&] {
        if (!state.SelChangeSuppressed)
            ++movesHeard;
    });
    int caretShown = 0;
    // The last argument is called once the edit is done. By then the flag must be down again, or
    // showing the caret would still count as muted.
    TranslateKey(editor, options, state, kTabKey, true, [&] {
        EXPECT_FALSE(state.SelChangeSuppressed);
        ++caretShown;
    });
    EXPECT_EQ(shown(editor), QStringLiteral("|x"));
    EXPECT_EQ(movesHeard, 0);
    EXPECT_EQ(caretShown, 1);
}

TEST(TranslateEndings, AnIndentedBreakIsSavedWithTheFilesLineEndings) {
    // The editor takes the ending from the loaded bytes, and the new break has to be saved with
    // that same ending.
    for (const QByteArray& ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        Editor editor;
        editor.loadBytes("  a" + ending + "b" + ending);
        // Behind the 'a' of the first line, so Enter copies two blanks in front of the old break
        // and a line holding only those blanks appears.
        editor.setSelStart(3);
        Options options;
        options.AutoIndentOn = true;
        TypingState state;
        TranslateKey(editor, options, state, kEnterKey, false);
        EXPECT_EQ(editor.saveBytes(), "  a" + ending + "  " + ending + "b" + ending);
    }
}

TEST(TranslateLimit, AnIndentThatDoesNotFitInsertsNothing) {
    Editor editor;
    editor.setMaxLength(6);
    Options options;
    options.AutoIndentOn = true;
    TypingState state;
    place(editor, QStringLiteral("  ab|"));
    // The result is 0 although nothing was inserted. If the key were left to the control, a bare
    // tab or break could still slip in where the full indent had no room.
    EXPECT_EQ(TranslateKey(editor, options, state, kTabKey, false), 0);
    // The break and two blanks need three characters, and 4 + 3 = 7 exceeds the limit of 6. The
    // insertion is dropped whole, not cut short.
    EXPECT_EQ(TranslateKey(editor, options, state, kEnterKey, false), 0);
    EXPECT_EQ(shown(editor), QStringLiteral("  ab|"));
    // One character less, so 3 + 3 = 6 fits exactly: reaching the limit is allowed.
    place(editor, QStringLiteral("  a|"));
    EXPECT_EQ(TranslateKey(editor, options, state, kEnterKey, false), 0);
    EXPECT_EQ(shown(editor), QStringLiteral("  a\n  |"));
}

} // namespace
