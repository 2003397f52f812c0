// Go To Matching bracket: the partner becomes the selection, and back again.
#include "editor/editor.h"
#include "search/matching.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchingTest, SelectsThePartnerAndBackAgain) {
    Editor e;
    QString text = "{";
    // Each added line has 8 characters and balanced brackets of its own, which the search must
    // step over. The closing partner is therefore at 1 + 500 * 8 = 4001.
    for (int i = 0; i < 500; ++i)
        text += "  {(x)}\n";
    text += "}";
    e.setText(text);
    e.setSelStart(0);
    e.setSelLength(1);
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 4001);
    EXPECT_EQ(e.selLength(), 1);
    // Starts from the selection that the first call left.
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selLength(), 1);
}

TEST(MatchingTest, NoPartnerLeavesTheSelection) {
    Editor e;
    e.setText("x { y");
    e.setSelStart(2);
    e.setSelLength(1);
    GoToMatchingBracket(e);
    EXPECT_EQ(e.selStart(), 2);
    EXPECT_EQ(e.selLength(), 1);
}

} // namespace
