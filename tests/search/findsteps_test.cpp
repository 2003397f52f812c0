// The backward search against the step it must agree with: forward searches through windows of
// 1000 characters that end at the caret.
#include "editor/editor.h"
#include "search/findsteps.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A one-character backward search done the long way: windows ending at the caret, each 1000
// characters wider than the last, searched forward for their last occurrence.
int backwardByWindows(const Editor& e, const QString& text, FindOptions options) {
    // Nothing can lie before a caret at 0, so no window is tried.
    const int c = e.selStart();
    if (c <= 0)
        return -1;
    // Up to 2000 the first window is already the whole text before the caret. Beyond that the loop
    // takes 1000 off first: from 4500 the windows start at 3500, 2500, 1500, 500 and 0.
    int n = c > 2000 ? c : 0;
    for (;;) {
        n = n > 1000 ? n - 1000 : 0;
        int last = -1;
        // Going on from q + 1 also sees overlapping hits. The length shrinks with the start, so
        // the search always ends at the caret.
        for (int q = e.findText(text, n, c - n, options); q >= 0;
             q = e.findText(text, q + 1, c - q - 1, options))
            last = q;
        // The first window with a hit holds the nearest one, because it reaches up to the caret.
        // At n == 0 there is nothing wider to try, and last may still be -1.
        if (last >= 0 || n == 0)
            return last;
    }
}

// The same for longer texts: forward searches, each from just after the last hit.
int backwardBySteps(const Editor& e, const QString& text, FindOptions options) {
    const int c = e.selStart();
    int p = -1;
    // With p at -1 the first search covers the whole stretch from 0 to the caret. For "aa" in
    // "aaaa" from 4 the hits are 0, 1 and 2; the next search has one character left and fails, so
    // 2 is returned.
    for (int q; c > 0 && (q = e.findText(text, p + 1, c - p - 1, options)) >= 0;)
        p = q;
    return p;
}

TEST(FindBackwardTest, OneCharacterFarBehindACaretBeyond2000) {
    Editor e;
    QString text(6000, u'-');
    text[100] = u';';
    text[150] = u';';
    e.setText(text);
    // Four windows come up empty before the one from 0, which holds both semicolons; the later one
    // must win.
    e.setSelStart(4500);
    EXPECT_EQ(FindBackward(e, ";", {}), 150);
    // A hit that ends exactly at the caret counts, while one that starts at the caret, as in the
    // next case, does not.
    e.setSelStart(151);
    EXPECT_EQ(FindBackward(e, ";", {}), 150);
    e.setSelStart(150);
    EXPECT_EQ(FindBackward(e, ";", {}), 100);
    e.setSelStart(100);
    EXPECT_EQ(FindBackward(e, ";", {}), -1);
}

TEST(FindBackwardTest, AgreesWithTheForwardStepsEverywhere) {
    // Short lines, words, mixed case and the characters a search steps over.
    const QString alphabet = QStringLiteral("aAb_ ;\n.(");
    // The fixed seed gives the same text on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))];
    Editor e;
    e.setText(text);
    // Both single characters and longer texts, because each kind has its own reference function.
    const QStringList needles{"a", ";", "_", "\n", "ab", "a\nb", "; "};
    for (const FindOptions options : {FindOptions{}, FindOptions{true, false},
                                      FindOptions{false, true}, FindOptions{true, true}}) {
        for (const QString& needle : needles) {
            // The step of 37 puts carets on both sides of 2000, where the reference changes how it
            // begins.
            for (int c = 0; c <= e.length(); c += 37) {
                e.setSelStart(c);
                SCOPED_TRACE(testing::Message()
                             << needle.toStdString() << " from " << c << " case "
                             << options.matchCase << " word " << options.wholeWord);
                const int expected = needle.size() == 1 ? backwardByWindows(e, needle, options)
                                                        : backwardBySteps(e, needle, options);
                // Stops at the first difference instead of reporting thousands.
                ASSERT_EQ(FindBackward(e, needle, options), expected);
            }
        }
    }
}

// Hits further than 64K characters from the caret, beyond what the searches read block by
// block, and near ones.
TEST(FindBackwardTest, FarHitsAgreeWithTheForwardSteps) {
    const QString alphabet = QStringLiteral("aAb_ ;\n");
    QRandomGenerator random(11);
    QString text;
    for (int i = 0; i < 200'000; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))];
    // The alphabet has no "#", so it occurs only at 11, 31 and 50 and the same offsets from
    // 100,000. Each replacement is as long as what it replaces, which keeps these positions fixed.
    // From 90,000 the nearest one behind is at 50, more than 64K away.
    for (const int at : {10, 100'000}) {
        text.replace(at, 3, " # ");
        text.replace(at + 20, 4, " #x ");
        text.replace(at + 40, 2, "#_");
    }
    Editor e;
    e.setText(text);
    const QStringList needles{"#", "#x", "#_", "a", "b_", "x\n"};
    for (const FindOptions options :
         {FindOptions{}, FindOptions{true, false}, FindOptions{false, true}}) {
        for (const QString& needle : needles) {
            for (const int c :
                 {0, 5, 11, 60, 90'000, 99'999, 100'001, 100'030, 199'000, e.length()}) {
                e.setSelStart(c);
                SCOPED_TRACE(testing::Message()
                             << needle.toStdString() << " from " << c << " case "
                             << options.matchCase << " word " << options.wholeWord);
                const int expected = needle.size() == 1 ? backwardByWindows(e, needle, options)
                                                        : backwardBySteps(e, needle, options);
                ASSERT_EQ(FindBackward(e, needle, options), expected);
                // The downward search is checked on the same carets: it must agree with a plain
                // forward search that starts one character after the caret.
                ASSERT_EQ(findDownward(e, needle, options),
                          e.findText(needle, c + 1, e.length() - c, options));
            }
        }
    }
}

TEST(FindBackwardTest, AFiveMegabyteLineEndsQuickly) {
    Editor e;
    e.setText(QString(5'000'000, u'a'));
    e.setSelStart(e.length());
    EXPECT_EQ(FindBackward(e, "aa", {}), 5'000'000 - 2);
    EXPECT_EQ(FindBackward(e, "b", {}), -1);
    // The first letter matches at each position and the second never does, so the search cannot
    // skip ahead on the first letter.
    EXPECT_EQ(FindBackward(e, "ab", {}), -1);
    // Each "a" has another letter beside it, so none is a whole word.
    EXPECT_EQ(FindBackward(e, "a", {false, true}), -1);
    e.setSelStart(0);
    EXPECT_EQ(findDownward(e, "ab", {}), -1);
}

TEST(ReplaceAllPositionsTest, AFiveMegabyteLineOfMatches) {
    const QList<qsizetype> hits = replaceAllPositions(QString(5'000'000, u'a'), "aa", "b", {});
    // Matches do not overlap: they are at 0, 2, 4 and so on, half as many as there are letters.
    // The assertion also keeps back() from being called on an empty list.
    ASSERT_EQ(hits.size(), 2'500'000);
    EXPECT_EQ(hits.back(), 5'000'000 - 2);
}

} // namespace
