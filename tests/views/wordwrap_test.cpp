// Switching word wrap on the right side: the text, Modified and the file stay as they were, with
// nothing written beside the file, and the caret goes to the start.
#include "views/wordwrap.h"

#include "viewsfixture.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// A plain text of exactly n characters in lines of 63 and a break.
QByteArray textOf(int n) {
    // The next character depends on the size so far: at sizes 63, 127 and so on a break is added,
    // otherwise a letter from a to z in turn. A text of 64,000 therefore ends in a break, and one
    // of 63,999 stops just before it.
    QByteArray text;
    while (text.size() < n)
        text += text.size() % 64 == 63 ? '\n' : char('a' + text.size() % 26);
    return text;
}

// The length is that of the file. A modified case types one more character, so 63,999 becomes
// 64,000 in the editor.
struct WrapCase {
    const char* name;
    int length;
    bool modified;
};

class WordWrapSwitch : public ViewsFixture, public testing::WithParamInterface<WrapCase> {};

TEST_P(WordWrapSwitch, KeepsTextModifiedAndFileAndPutsTheCaretAtTheStart) {
    const WrapCase c = GetParam();
    const QByteArray bytes = textOf(c.length);
    makeFile("long.txt", bytes);
    showFile(path("long.txt"));
    if (c.modified)
        typeAtStart(QStringLiteral("x"));
    // Taken after the typing, while bytes keeps what the file held. In a modified case the two
    // differ by the typed x, which must survive in the editor and must not reach the file.
    const QString text = right.text();
    ASSERT_EQ(right.length(), c.length + (c.modified ? 1 : 0));
    const QStringList before = namesInFolder();

    // SetUp turned wrapping off, so the first click must turn it on and the second off again. Both
    // directions have to keep the same promises.
    for (bool wrapped : {true, false}) {
        // Moves the caret away from the start, so that finding it at 0 afterwards is the work of
        // the switch. 5000 lies inside the shortest case.
        right.setSelStart(5000);
        counts.caretShows = counts.formatRects = 0;
        Wordwrap1Click(right, counts);
        EXPECT_EQ(right.wordWrap(), wrapped);
        EXPECT_EQ(right.text(), text);
        EXPECT_EQ(right.modified(), c.modified);
        EXPECT_EQ(right.selStart(), 0);
        EXPECT_EQ(right.selLength(), 0);
        EXPECT_TRUE(right.view()->hasFocus());
        EXPECT_EQ(counts.caretShows, 1);
        EXPECT_EQ(counts.formatRects, 1);
        EXPECT_EQ(readFile("long.txt"), bytes);
        EXPECT_EQ(namesInFolder(), before) << "nothing is written beside the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, WordWrapSwitch,
                         testing::Values(WrapCase{"JustUnder64000", 63'999, false},
                                         WrapCase{"Exactly64000", 64'000, false},
                                         WrapCase{"Exactly64000Modified", 63'999, true},
                                         WrapCase{"WellPast64000Modified", 200'000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 3000 letters hold no break or space, so only wrapping can fit them into the view. Events are
// processed before each check because the scroll bar's visibility may settle only once the layout
// has run.
TEST_F(ViewsFixture, WrappedLinesHaveNoHorizontalScrollBar) {
    makeFile("wide.txt", QByteArray(3000, 'w') + "\n");
    showFile(path("wide.txt"));
    Wordwrap1Click(right, counts);
    QApplication::processEvents();
    EXPECT_FALSE(right.view()->horizontalScrollBar()->isVisible());
    Wordwrap1Click(right, counts);
    QApplication::processEvents();
    EXPECT_TRUE(right.view()->horizontalScrollBar()->isVisible());
}

// The format rectangle ends 20 pixels short of the editor's width when wrapped and 4 when not: at
// a width of 500, that is 480 and 496.
TEST_F(ViewsFixture, WrapFollowsTheFormatRectangleAndShortLinesNeedNoScrollBar) {
    makeFile("short.txt", numberedLines(300, "s"));
    showFile(path("short.txt"));
    Wordwrap1Click(right, counts);
    EXPECT_EQ(right.formatRect().right(), right.width() - 20) << "room kept beside wrapped text";
    Wordwrap1Click(right, counts);
    EXPECT_EQ(right.formatRect().right(), right.width() - 4);
    QApplication::processEvents();
    EXPECT_FALSE(right.view()->horizontalScrollBar()->isVisible());
}

TEST_F(ViewsFixture, ALongRichPadKeepsItsFormattingAcrossTheSwitch) {
    QByteArray rtf = "{\\rtf1\\ansi {\\b bold} plain ";
    rtf += QByteArray(70'000, 'p');
    rtf += "}";
    makeFile("long.rtf", rtf);
    showFile(path("long.rtf"));
    ASSERT_FALSE(right.plainTextMode());
    ASSERT_GT(right.length(), 64'000);
    const QStringList before = namesInFolder();
    Wordwrap1Click(right, counts);
    EXPECT_TRUE(right.wordWrap());
    QTextCursor at(right.document());
    // charFormat describes the character before the cursor. The text starts "bold plain ", so
    // position 2 reads the o of bold and position 8 the a of plain.
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(8);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(namesInFolder(), before);
}

struct StartWrapCase {
    const char* name;
    bool wrap;
    Qt::ScrollBarPolicy horizontal;
};

class StartWordWrap : public testing::TestWithParam<StartWrapCase> {};

// The editor starts with the opposite wrap setting, so the call has to change it in both cases.
// The scroll bar starts as always off, so in the unwrapped case the as-needed policy can only come
// from setStartWordWrap.
TEST_P(StartWordWrap, PairsTheWrapWithItsHorizontalScrollBar) {
    const StartWrapCase& c = GetParam();
    Editor right;
    // As the window builds it, before the settings are applied.
    right.setWordWrap(!c.wrap);
    right.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStartWordWrap(right, c.wrap);
    EXPECT_EQ(right.wordWrap(), c.wrap);
    EXPECT_EQ(right.view()->horizontalScrollBarPolicy(), c.horizontal);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartWordWrap,
                         testing::Values(StartWrapCase{"Wrapped", true, Qt::ScrollBarAlwaysOff},
                                         StartWrapCase{"Unwrapped", false, Qt::ScrollBarAsNeeded}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
