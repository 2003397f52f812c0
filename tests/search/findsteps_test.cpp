// Where Replace All replaces.
#include "search/findsteps.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceAllPositionsTest, AFiveMegabyteLineOfMatches) {
    // Matches do not overlap: each takes two characters, so the last starts at 4,999,998.
    const QList<qsizetype> hits = replaceAllPositions(QString(5'000'000, u'a'), "aa", "b", {});
    ASSERT_EQ(hits.size(), 2'500'000);
    EXPECT_EQ(hits.back(), 5'000'000 - 2);
}

} // namespace
