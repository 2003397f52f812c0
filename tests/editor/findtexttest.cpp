// The search primitive: the first match inside a range, with case and whole-word options.
#include "editortesting.h"

namespace {

// Checks findText() on one fixed text through a table of searches, then on a long generated text
// through repeated calls. Each row loads the text into a fresh editor and compares the offset
// found with the one expected. Offsets count from zero with a line break as one character, so the
// expected numbers depend on this exact string and change with any edit to it.
const QString Text = QStringLiteral("Find the word, find THE words_; theme\nthe end x2 2\nlast");
// Offsets: "find" 0 and 15, "THE" 20, "the" 5, 32 (theme) and 38, "word" 9 and 24, "2" 47 and 49,
// "last" 51.

struct FindRow {
    const char* name;
    QString needle;
    int start;
    // Counted from start, with -1 for a search up to the end of the text.
    int length;
    bool matchCase;
    bool wholeWord;
    // Offset of the match in the whole text, not relative to start, or -1 when there is none.
    int found;
};

// Makes a failing case print its name instead of the raw bytes of the row.
std::ostream& operator<<(std::ostream& os, const FindRow& row) {
    return os << row.name;
}

class FindText : public testing::TestWithParam<FindRow> {};

TEST_P(FindText, FindsTheFirstMatchInTheRange) {
    const FindRow& row = GetParam();
    Editor editor;
    editor.setText(Text);
    EXPECT_EQ(editor.findText(row.needle, row.start, row.length, {row.matchCase, row.wholeWord}),
              row.found);
}

// The range end is exclusive: "word" fills offsets 9 to 12, so from 9 a length of 3 loses the last
// letter and 4 just holds it. Likewise "theme\nthe" runs from 32 to 40 and needs a range of 41, so
// 40 finds nothing. Whole-word search looks at both ends of the needle, which is why "eme\nthe"
// fails on the "h" before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindText,
    testing::Values(FindRow{"IgnoresCase", "FIND", 0, -1, false, false, 0},
                    FindRow{"StartIsInclusive", "find", 15, -1, false, false, 15},
                    FindRow{"StartPastAMatchSkipsIt", "find", 16, -1, false, false, -1},
                    FindRow{"MatchCase", "THE", 0, -1, true, false, 20},
                    FindRow{"MatchCaseNotFound", "FIND", 0, -1, true, false, -1},
                    FindRow{"InsideWordsWithoutWholeWord", "the", 24, -1, false, false, 32},
                    FindRow{"WholeWordSkipsTheme", "the", 24, -1, false, true, 38},
                    FindRow{"UnderscoreIsAWordCharacter", "words", 0, -1, false, true, -1},
                    FindRow{"DigitIsAWordCharacter", "2", 0, -1, false, true, 49},
                    FindRow{"LineBreakEndsAWord", "theme", 0, -1, false, true, 32},
                    FindRow{"RangeEndCutsAMatch", "word", 9, 3, false, false, -1},
                    FindRow{"RangeEndJustHoldsAMatch", "word", 9, 4, false, false, 9},
                    FindRow{"LengthPastTheEnd", "last", 40, 1000, false, false, 51},
                    FindRow{"StartPastTheEnd", "last", 60, -1, false, false, -1},
                    FindRow{"NegativeStartFromTheBeginning", "find", -5, 10, false, false, 0},
                    FindRow{"AcrossALineBreak", "theme\nthe", 0, -1, false, false, 32},
                    FindRow{"AcrossTwoLineBreaks", "theme\nthe end x2 2\nlast", 0, -1, false, false,
                            32},
                    FindRow{"AcrossALineBreakMatchCase", "THEME\nthe", 0, -1, true, false, -1},
                    FindRow{"AcrossALineBreakWholeWord", "eme\nthe", 0, -1, false, true, -1},
                    FindRow{"AcrossALineBreakCutByTheRange", "theme\nthe", 0, 40, false, false, -1},
                    FindRow{"EmptyNeedle", "", 0, -1, false, false, -1}),
    [](const testing::TestParamInfo<FindRow>& info) { return std::string(info.param.name); });

TEST(FindText, StepsThroughALongTextInOrder) {
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("line %1 needle\n").arg(i);
    Editor editor;
    editor.setText(text);
    // Read back from the editor, so the offsets are checked against the text that was searched.
    const QString all = editor.text();
    int count = 0;
    // The start is inclusive, so going on from p would find the same match for ever; p + 1 moves
    // past it. The loop ends on the -1 that follows the last match.
    for (int p = editor.findText(QStringLiteral("needle"), 0, -1, {}); p >= 0;
         p = editor.findText(QStringLiteral("needle"), p + 1, -1, {})) {
        EXPECT_EQ(all.mid(p, 6), QStringLiteral("needle"));
        ++count;
    }
    // One needle in each line, so a skipped or repeated match changes the count.
    EXPECT_EQ(count, 3000);
}

} // namespace
