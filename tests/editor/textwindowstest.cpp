// The scans read the text a window of 32K characters at a time: matches, their neighbours and
// bracket partners on either side of a window's edge, in a store broken into fragments by
// edits, against the plain answer worked out on text().
#include "editortesting.h"

#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool wordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

bool matchAt(const QString& t, qsizetype p, const QString& n, FindOptions options) {
    if (QStringView(t)
            .mid(p, n.size())
            .compare(n, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0)
        return false;
    return !options.wholeWord || ((p == 0 || !wordChar(t[p - 1])) &&
                                  (p + n.size() == t.size() || !wordChar(t[p + n.size()])));
}

int firstByHand(const QString& t, const QString& n, int start, int end, FindOptions options) {
    for (qsizetype p = std::max(start, 0); p + n.size() <= end; ++p)
        if (matchAt(t, p, n, options))
            return int(p);
    return -1;
}

int lastByHand(const QString& t, const QString& n, int end, FindOptions options) {
    for (qsizetype p = end - n.size(); p >= 0; --p)
        if (matchAt(t, p, n, options))
            return int(p);
    return -1;
}

int partnerByHand(const QString& t, int at) {
    static const QString open = QStringLiteral("([{"), close = QStringLiteral(")]}");
    const QChar b = at >= 0 && at < t.size() ? t[at] : QChar();
    const int o = int(open.indexOf(b)), c = int(close.indexOf(b));
    if (o < 0 && c < 0)
        return -1;
    const QChar partner = o >= 0 ? close[o] : open[c];
    const int step = o >= 0 ? 1 : -1;
    for (int i = at + step, depth = 0; i >= 0 && i < t.size(); i += step) {
        if (t[i] == b)
            ++depth;
        else if (t[i] == partner && depth-- == 0)
            return i;
    }
    return -1;
}

// About three windows of text whose words are rare enough that most searches cross an edge;
// then edits scattered over it, so that the store holds the text out of order.
class ScanWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        QRandomGenerator random(11);
        QString text;
        while (text.size() < 100'000) {
            const int r = int(random.bounded(1000));
            text += r < 3     ? QStringLiteral("Ab")
                    : r < 5   ? QStringLiteral("a\nb")
                    : r < 8   ? QStringLiteral("(")
                    : r < 11  ? QStringLiteral(")")
                    : r < 60  ? QStringLiteral("\n")
                    : r < 200 ? QStringLiteral(" ")
                              : QStringLiteral("x");
        }
        e.setText(text);
        QTextCursor cursor(e.document());
        for (int i = 0; i < 40; ++i) {
            cursor.setPosition(int(random.bounded(e.length())));
            cursor.insertText(i % 3 ? QStringLiteral("ab") : QStringLiteral("\n(x)"));
        }
        t = e.text();
        ASSERT_EQ(t.size(), e.length());
    }

    Editor e;
    QString t;
};

const FindOptions kOptions[] = {{}, {true, false}, {false, true}, {true, true}};
const QStringList kNeedles{"ab",  "AB", "a\nb",
                           "b\n", "x(", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"};

TEST_F(ScanWindows, ForwardFindsWhatTheTextHolds) {
    for (const FindOptions options : kOptions)
        for (const QString& n : kNeedles)
            for (int start = 0; start < t.size(); start += 997) {
                const int end = start + 40'000;
                EXPECT_EQ(e.findText(n, start, 40'000, options),
                          firstByHand(t, n, start, std::min<int>(end, int(t.size())), options))
                    << n.toStdString() << " from " << start << " case " << options.matchCase
                    << " word " << options.wholeWord;
            }
}

TEST_F(ScanWindows, BackwardFindsWhatTheTextHolds) {
    for (const FindOptions options : kOptions)
        for (const QString& n : kNeedles)
            for (int end = int(t.size()); end > 0; end -= 1009)
                EXPECT_EQ(e.findBackward(n, end, options), lastByHand(t, n, end, options))
                    << n.toStdString() << " before " << end << " case " << options.matchCase
                    << " word " << options.wholeWord;
}

TEST(ScanWindowEdges, AWordAtTheEdgeOfAWindow) {
    // A forward scan's first window ends at from - 1 + 32K, a backward one's begins at
    // end + 1 - 32K: moving from and end moves the edge across the word and its neighbours.
    constexpr int kWindow = 32 * 1024;
    constexpr int at = 40'000;
    for (const int neighbour : {0, -1, 4}) {
        QString text(80'000, u'.');
        text.replace(at, 4, QStringLiteral("word"));
        if (neighbour)
            text[at + neighbour] = u'x';
        Editor plain;
        plain.setText(text);
        const int expected = neighbour ? -1 : at;
        for (int d = -8; d <= 8; ++d) {
            EXPECT_EQ(plain.findText("word", at + d - kWindow + 1, -1, {false, true}), expected)
                << neighbour << " " << d;
            EXPECT_EQ(plain.findBackward("word", at + d + kWindow - 1, {false, true}), expected)
                << neighbour << " " << d;
            EXPECT_EQ(plain.findText("word", at + d - kWindow + 1, -1, {}), at);
            EXPECT_EQ(plain.findBackward("word", at + d + kWindow - 1, {}), at);
        }
    }
}

TEST_F(ScanWindows, BracketsPairAsTheTextSays) {
    for (int at = 0; at < t.size(); ++at) {
        if (QStringLiteral("()").contains(t[at]) && at % 7 == 0) {
            EXPECT_EQ(e.matchingBracket(at), partnerByHand(t, at)) << at;
        }
    }
}
} // namespace
