// Texts of several megabytes on the line-based view: odd shapes come back byte for byte, and a
// single 5 MB line shows, wrapped or not, with the caret reachable at its end.
#include "editortesting.h"

#include <QScrollBar>

namespace {

constexpr int kBig = 5'000'000;

struct BigRow {
    const char* name;
    QByteArray (*make)();
};

void PrintTo(const BigRow& row, std::ostream* out) {
    *out << row.name;
}

QByteArray oneLine() {
    QByteArray b;
    b.reserve(kBig);
    while (b.size() < kBig)
        b += "int value = compute(alpha, beta); ";
    b.truncate(kBig);
    return b;
}

QByteArray onlyBreaks() {
    return QByteArray(kBig, '\n');
}

// NUL bytes, lone CRs, CR LF and LF mixed, so every line keeps an ending of its own.
QByteArray nulsAndLoneCrs() {
    QByteArray b;
    b.reserve(kBig + 64);
    static const char piece[] = "a\0b\rc\r\nd\n\0\r\r\n";
    while (b.size() < kBig)
        b.append(piece, sizeof piece - 1);
    return b;
}

class BigText : public testing::TestWithParam<BigRow> {};

TEST_P(BigText, RoundTripsByteForByteAfterAnEdit) {
    const QByteArray file = GetParam().make();
    Editor editor;
    showLaidOut(editor);
    editor.loadBytes(file);
    QApplication::processEvents();
    EXPECT_EQ(editor.saveBytes(), file);
    // A character typed and taken back leaves the file as it was.
    typeText(&editor, QStringLiteral("x"));
    editor.undo();
    EXPECT_EQ(editor.saveBytes(), file);
}

const BigRow bigRows[] = {
    {"OneLine", oneLine},
    {"OnlyBreaks", onlyBreaks},
    {"NulsAndLoneCrs", nulsAndLoneCrs},
};

INSTANTIATE_TEST_SUITE_P(Shapes, BigText, testing::ValuesIn(bigRows),
                         [](const auto& info) { return std::string(info.param.name); });

class OneBigLine : public testing::TestWithParam<bool> {};

TEST_P(OneBigLine, ShowsAndTheCaretReachesItsEnd) {
    Editor editor;
    editor.setMaxLength(2 * kBig);
    editor.setWordWrap(GetParam());
    showLaidOut(editor);
    editor.loadBytes(oneLine());
    QApplication::processEvents();
    EXPECT_EQ(editor.lineCount(), 1);
    EXPECT_EQ(editor.firstVisibleLine(), 0);
    pressKey(&editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor.selStart(), kBig);
    // Unwrapped, the line's end lies past the pixel range Qt's text layout can place.
    if (GetParam()) {
        EXPECT_TRUE(editor.viewport()->rect().intersects(editor.cursorRect(editor.textCursor())));
    }
    typeText(&editor, QStringLiteral("!"));
    EXPECT_EQ(editor.length(), kBig + 1);
    EXPECT_EQ(editor.text().back(), u'!');
}

INSTANTIATE_TEST_SUITE_P(Wrap, OneBigLine, testing::Bool(),
                         [](const auto& info) { return info.param ? "Wrapped" : "Unwrapped"; });

// The scroll bar covers the whole text as soon as it is loaded, with no resize needed.
TEST(BigTextScrollBar, ShowsRightAfterTheLoad) {
    Editor editor;
    editor.setWordWrap(false);
    showLaidOut(editor);
    QByteArray file;
    for (int i = 0; file.size() < 4'900'000; ++i)
        file += "    int value" + QByteArray::number(i) + " = compute(alpha, beta);\n";
    editor.loadBytes(file);
    QApplication::processEvents();
    const QScrollBar* bar = editor.verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), editor.lineCount() - 100);
}

// Switching between plain and rich text keeps what the user has, as plain text.
TEST(ModeSwitch, CarriesTheTextTheModifiedMarkAndTheCaret) {
    Editor editor;
    editor.loadBytes("first\nsecond\n");
    typeText(&editor, QStringLiteral("typed "));
    editor.setSelStart(9);
    for (const bool plain : {false, true}) {
        editor.setPlainTextMode(plain);
        EXPECT_EQ(editor.text(), QStringLiteral("typed first\nsecond\n"));
        EXPECT_TRUE(editor.modified());
        EXPECT_EQ(editor.selStart(), 9);
    }
    EXPECT_EQ(editor.saveBytes(), QByteArray("typed first\nsecond\n"));
}

} // namespace
