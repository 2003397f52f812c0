// Go To Matching bracket over small texts and across long distances.
#include "editor/editor.h"
#include "search/matching.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    const char* text;
    int from;
    int expected; // the partner's position, or -1 when nothing happens
};

// Brackets of the starting kind are counted as a depth. In "f(a(b)c)" from 1, the one at 3 opens a
// second level, 5 closes it and 7 closes the first. Other kinds and quotes have no effect, so in
// "( [ )" the partner of 0 is 4.
TEST(MatchingTest, PartnersAsATableSays) {
    const Row rows[] = {
        {"nested pairs forward", "f(a(b)c)", 1, 7},
        {"nested pairs backward", "f(a(b)c)", 7, 1},
        {"inner pair", "f(a(b)c)", 3, 5},
        {"other kinds do not count", "( [ )", 0, 4},
        {"other kinds do not count backward", "( ] )", 4, 0},
        {"square brackets", "[a[b]]", 0, 5},
        {"braces", "{ {} { } }", 9, 0},
        {"a closing one first", ")abc", 0, -1},
        {"unmatched opening", "{ { }", 0, -1},
        {"a bracket in quotes counts", "f(\")\", x)", 1, 3},
        {"not a bracket", "abc", 1, -1},
        {"past the end", "()", 2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchingBracket(QString::fromUtf8(row.text), row.from), row.expected);
    }
}

TEST(MatchingTest, SelectsThePartnerAndBackAgain) {
    Editor e;
    QString text = "{";
    // Each line is 8 characters, so the last brace is at 1 + 500 * 8 = 4001.
    for (int i = 0; i < 500; ++i)
        text += "  {(x)}\n";
    text += "}";
    e.setText(text);
    e.setSelStart(0);
    e.setSelLength(1);
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 4001);
    EXPECT_EQ(e.selLength(), 1);
    // The first jump leaves the partner selected, which is what makes the way back work.
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selLength(), 1);
}

TEST(MatchingTest, NoPartnerLeavesTheSelection) {
    Editor e;
    e.setText("x { y");
    e.setSelStart(2);
    // The brace is selected but never closed, so the command must leave start and length alone.
    e.setSelLength(1);
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 2);
    EXPECT_EQ(e.selLength(), 1);
}

TEST(MatchingTest, AFiveMegabyteLine) {
    // Nesting this deep would exhaust the stack if each level were a recursive call. From 0 the
    // scan reaches the end without a partner; the innermost bracket meets its partner at once.
    QString text(5'000'000, u'(');
    EXPECT_EQ(matchingBracket(text, 0), -1);
    EXPECT_EQ(matchingBracket(text + ")", 4'999'999), 5'000'000);
}

} // namespace
