// The scans behind the search commands. The backward find against the steps it must agree
// with, forward searches through windows of 1000 characters that end at the offset; the forward
// find against findText to the end; the bracket scan over small texts and long distances.
#include "editortesting.h"

#include <QRandomGenerator>

namespace {

// A one-character backward search done the long way: windows ending at c, each 1000 characters
// wider than the last, searched forward for their last occurrence.
int backwardByWindows(const Editor& e, const QString& text, int c, FindOptions options) {
    if (c <= 0)
        return -1;
    int n = c > 2000 ? c : 0;
    for (;;) {
        n = n > 1000 ? n - 1000 : 0;
        int last = -1;
        for (int q = e.findText(text, n, c - n, options); q >= 0;
             q = e.findText(text, q + 1, c - q - 1, options))
            last = q;
        if (last >= 0 || n == 0)
            return last;
    }
}

// The same for longer texts: forward searches, each from just after the last hit.
int backwardBySteps(const Editor& e, const QString& text, int c, FindOptions options) {
    int p = -1;
    for (int q; c > 0 && (q = e.findText(text, p + 1, c - p - 1, options)) >= 0;)
        p = q;
    return p;
}

TEST(FindBackwardTest, OneCharacterFarBehindAnOffsetBeyond2000) {
    Editor e;
    QString text(6000, u'-');
    text[100] = u';';
    text[150] = u';';
    e.setText(text);
    EXPECT_EQ(e.findBackward(";", 4500, {}), 150);
    EXPECT_EQ(e.findBackward(";", 151, {}), 150);
    EXPECT_EQ(e.findBackward(";", 150, {}), 100);
    EXPECT_EQ(e.findBackward(";", 100, {}), -1);
}

TEST(FindBackwardTest, AgreesWithTheForwardStepsEverywhere) {
    // Short lines, words, mixed case and the characters a search steps over.
    const QString alphabet = QStringLiteral("aAb_ ;\n.(");
    QRandomGenerator random(7);
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))];
    Editor e;
    e.setText(text);
    const QStringList needles{"a", ";", "_", "\n", "ab", "a\nb", "; "};
    for (const FindOptions options : {FindOptions{}, FindOptions{true, false},
                                      FindOptions{false, true}, FindOptions{true, true}}) {
        for (const QString& needle : needles) {
            for (int c = 0; c <= e.length(); c += 37) {
                SCOPED_TRACE(testing::Message()
                             << needle.toStdString() << " from " << c << " case "
                             << options.matchCase << " word " << options.wholeWord);
                const int expected = needle.size() == 1 ? backwardByWindows(e, needle, c, options)
                                                        : backwardBySteps(e, needle, c, options);
                ASSERT_EQ(e.findBackward(needle, c, options), expected);
            }
        }
    }
}

// Matches further than 64K characters from the offset, beyond what the finds read block by
// block, and near ones: two groups of hits, each far from the offsets past the other, in a text
// no longer than that takes.
TEST(FindBackwardTest, FarHitsAgreeWithTheForwardSteps) {
    constexpr int kFar = 64 * 1024;
    constexpr int kSecond = 70'000; // the second group's start; the first is at 10
    constexpr int kSize = 140'000;
    static_assert(kSecond - 2000 - 10 > kFar && kSize - 1000 - (kSecond + 42) > kFar);
    const QString alphabet = QStringLiteral("aAb_ ;\n");
    QRandomGenerator random(11);
    QString text;
    for (int i = 0; i < kSize; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))];
    for (const int at : {10, kSecond}) {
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
            for (const int c : {0, 5, 11, 60, kSecond - 2000, kSecond - 1, kSecond + 1,
                                kSecond + 30, kSize - 1000, e.length()}) {
                SCOPED_TRACE(testing::Message()
                             << needle.toStdString() << " from " << c << " case "
                             << options.matchCase << " word " << options.wholeWord);
                const int expected = needle.size() == 1 ? backwardByWindows(e, needle, c, options)
                                                        : backwardBySteps(e, needle, c, options);
                ASSERT_EQ(e.findBackward(needle, c, options), expected);
                ASSERT_EQ(e.findForward(needle, c + 1, options),
                          e.findText(needle, c + 1, e.length() - c, options));
            }
        }
    }
}

TEST(FindBackwardTest, AFiveMegabyteLineEndsQuickly) {
    Editor e;
    e.setText(QString(5'000'000, u'a'));
    const int end = e.length();
    EXPECT_EQ(e.findBackward("aa", end, {}), 5'000'000 - 2);
    EXPECT_EQ(e.findBackward("b", end, {}), -1);
    EXPECT_EQ(e.findBackward("ab", end, {}), -1);
    EXPECT_EQ(e.findBackward("a", end, {false, true}), -1);
    EXPECT_EQ(e.findForward("ab", 1, {}), -1);
}

struct BracketRow {
    const char* name;
    const char* text;
    int from;
    int expected; // the partner's position, or -1 when there is none
};

TEST(MatchingBracketTest, PartnersAsATableSays) {
    const BracketRow rows[] = {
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
    Editor e;
    for (const BracketRow& row : rows) {
        SCOPED_TRACE(row.name);
        e.setText(QString::fromUtf8(row.text));
        EXPECT_EQ(e.matchingBracket(row.from), row.expected);
    }
}

TEST(MatchingBracketTest, AcrossLines) {
    Editor e;
    QString text = "{";
    for (int i = 0; i < 500; ++i)
        text += "  {(x)}\n";
    text += "}";
    e.setText(text);
    EXPECT_EQ(e.matchingBracket(0), 4001);
    EXPECT_EQ(e.matchingBracket(4001), 0);
}

// One text for both scans (a 5 MB line costs its load): the first bracket scans to the end and
// finds no partner, the one closing bracket being the last one's.
TEST(MatchingBracketTest, AFiveMegabyteLine) {
    Editor e;
    e.setText(QString(5'000'000, u'(') + u')');
    EXPECT_EQ(e.matchingBracket(0), -1);
    EXPECT_EQ(e.matchingBracket(4'999'999), 5'000'000);
}

} // namespace
