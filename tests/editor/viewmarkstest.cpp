// The marks for the caret: which brackets are marked and how far a partner is looked for, the
// band behind the caret's line beneath the selection, and their colours on light and dark paper.
#include "editortesting.h"

#include "editor/viewcolours.h"
#include "editor/viewmarks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <optional>

namespace {

using Pair = std::optional<std::pair<int, int>>;

struct BracketCase {
    const char* name;
    const char* text;
    int caret;
    Pair marked;
};

class BracketsAtCaret : public ::testing::TestWithParam<BracketCase> {};

TEST_P(BracketsAtCaret, MarksTheBracketBesideTheCaretAndItsPartner) {
    QTextDocument document;
    document.setPlainText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(bracketsAtCaret(document, GetParam().caret), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BracketsAtCaret,
    ::testing::Values(BracketCase{"BeforeAnOpening", "f(a, b)", 1, std::pair(1, 6)},
                      BracketCase{"AfterAnOpening", "f(a, b)", 2, std::pair(1, 6)},
                      BracketCase{"BeforeAClosing", "f(a, b)", 6, std::pair(6, 1)},
                      BracketCase{"AfterAClosing", "f(a, b)", 7, std::pair(6, 1)},
                      BracketCase{"NestedOfTheSameKind", "{ { } }", 0, std::pair(0, 6)},
                      BracketCase{"OtherKindsDoNotCount", "[(])", 0, std::pair(0, 2)},
                      BracketCase{"AcrossLines", "{\n  x;\n}", 0, std::pair(0, 7)},
                      // Brackets on both sides of the caret: the one after it wins, partner or not.
                      BracketCase{"BothSidesAfterWins", "(a)[b]", 3, std::pair(3, 5)},
                      BracketCase{"BothSidesAfterUnmatched", "(a)(", 3, std::nullopt},
                      BracketCase{"NoPartner", "(a", 0, std::nullopt},
                      BracketCase{"NoBracket", "a + b", 2, std::nullopt},
                      BracketCase{"AtTheEnd", "x()", 3, std::pair(2, 1)},
                      BracketCase{"EmptyText", "", 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The partner is looked for at most kBracketReach characters away, either way.
TEST(BracketReach, PartnersFurtherAwayAreNotMarked) {
    for (const int between : {kBracketReach - 1, kBracketReach}) {
        QTextDocument document;
        document.setPlainText(u'(' + QString(between, u'x') + u')');
        const bool inReach = between + 1 <= kBracketReach;
        EXPECT_EQ(bracketsAtCaret(document, 0).has_value(), inReach) << between;
        EXPECT_EQ(bracketsAtCaret(document, between + 2).has_value(), inReach) << between;
    }
}

// The inner pair lies just within the reach, the outer one just beyond it; between the two
// closing brackets the one after the caret wins.
TEST(BracketReach, NestingIsCountedWithinTheReach) {
    constexpr int n = kBracketReach - 1;
    QTextDocument document;
    document.setPlainText(QStringLiteral("((") + QString(n, u'x') + QStringLiteral("))"));
    EXPECT_EQ(bracketsAtCaret(document, 1), std::pair(1, n + 2));
    EXPECT_EQ(bracketsAtCaret(document, n + 2), std::pair(n + 2, 1));
    EXPECT_EQ(bracketsAtCaret(document, 0), std::nullopt);
    EXPECT_EQ(bracketsAtCaret(document, n + 3), std::nullopt);
}

TEST(AidColoursTest, MarksStayOnThePapersSide) {
    for (const QColor paper : {QColor(Qt::white), QColor(0xfff8e7), QColor(0x1e1e1e),
                               QColor(Qt::black)}) {
        const AidColours c = aidColours(paper);
        const bool dark = paper.lightnessF() < 0.5;
        for (const QColor& mark : {c.currentLine, c.bracket, c.gutterPaper}) {
            EXPECT_NE(mark, paper) << paper.name().toStdString();
            EXPECT_EQ(mark.lightnessF() < 0.5, dark) << paper.name().toStdString();
        }
        // The band is fainter than a bracket's mark; numbers read against their paper.
        const auto distance = [&paper](const QColor& c) {
            return std::hypot(c.red() - paper.red(), c.green() - paper.green(),
                              c.blue() - paper.blue());
        };
        EXPECT_LT(distance(c.currentLine), distance(c.bracket)) << paper.name().toStdString();
        EXPECT_GT(std::abs(c.gutterText.lightnessF() - c.gutterPaper.lightnessF()), 0.3);
    }
}

// Which lines show the band at their right end, where no text stands, as the screen shows it.
QList<int> bandedLines(Editor& editor, int lines) {
    QApplication::processEvents();
    const QImage shot = editor.viewport()->grab().toImage();
    const QColor paper = editor.view()->palette().color(QPalette::Base);
    const QColor band = aidColours(paper).currentLine;
    QList<int> banded;
    for (int n = 0; n < lines; ++n) {
        QTextCursor at(editor.document()->findBlockByNumber(n));
        const QColor seen = shot.pixelColor(shot.width() - 3, editor.cursorRect(at).center().y());
        if (seen == band)
            banded << n;
        else
            EXPECT_EQ(seen, paper) << n;
    }
    return banded;
}

// The editor's marks, as the view holds them.
class CaretMarks : public ::testing::Test {
  protected:
    void SetUp() override {
        showLaidOut(editor);
        editor.setText(QStringLiteral("int f(int a) {\n  return a;\n}\n"));
    }
    QList<QTextEdit::ExtraSelection> marks() const {
        return qobject_cast<QPlainTextEdit*>(editor.view())->extraSelections();
    }
    // Where each bracket mark starts and ends.
    QList<std::pair<int, int>> spans() const {
        QList<std::pair<int, int>> found;
        for (const auto& m : marks())
            found.push_back({m.cursor.selectionStart(), m.cursor.selectionEnd()});
        return found;
    }
    Editor editor;
};

TEST_F(CaretMarks, TheBandCoversTheCaretsLineAndFollowsIt) {
    editor.setCurrentLineShown(true);
    EXPECT_EQ(bandedLines(editor, 4), QList<int>{0});
    editor.setSelStart(18);
    EXPECT_EQ(bandedLines(editor, 4), QList<int>{1});
    pressKey(editor.view(), Qt::Key_Down);
    EXPECT_EQ(bandedLines(editor, 4), QList<int>{2});
    pressKey(editor.view(), Qt::Key_Down); // the empty line after the last break
    EXPECT_EQ(bandedLines(editor, 4), QList<int>{3});
    pressKey(editor.view(), Qt::Key_Backspace); // the line goes; the band follows the caret up
    EXPECT_EQ(bandedLines(editor, 3), QList<int>{2});
    editor.setCurrentLineShown(false);
    EXPECT_EQ(bandedLines(editor, 3), QList<int>{});
    EXPECT_TRUE(marks().isEmpty());
}

// A wrapped line is one text line: the band lies behind all of its rows.
TEST_F(CaretMarks, TheBandCoversEveryRowOfAWrappedLine) {
    editor.setWordWrap(true);
    editor.setText(QString(200, u'w') + QStringLiteral("\nnext"));
    editor.setCurrentLineShown(true);
    editor.setSelStart(0);
    QApplication::processEvents();
    const QImage shot = editor.viewport()->grab().toImage();
    const QColor band = aidColours(editor.view()->palette().color(QPalette::Base)).currentLine;
    QTextCursor last(editor.document());
    last.setPosition(199);
    const QRect first = editor.cursorRect(QTextCursor(editor.document()));
    ASSERT_GT(editor.cursorRect(last).top(), first.bottom()); // it wraps
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, editor.cursorRect(last).center().y()), band);
}

TEST_F(CaretMarks, BracketsAreMarkedAsTheCaretAndTheTextChange) {
    editor.setBracketMarksShown(true);
    EXPECT_TRUE(spans().isEmpty());
    editor.setSelStart(13); // before "{"
    EXPECT_EQ(spans(), (QList<std::pair<int, int>>{{13, 14}, {27, 28}}));
    // Deleting the "{" leaves the caret where it was, beside no bracket.
    pressKey(editor.view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(spans().isEmpty());
    pressKey(editor.view(), Qt::Key_Left); // after ")"
    EXPECT_EQ(spans(), (QList<std::pair<int, int>>{{11, 12}, {5, 6}}));
    editor.setBracketMarksShown(false);
    editor.setSelStart(12);
    EXPECT_TRUE(marks().isEmpty());
}

TEST_F(CaretMarks, BothMarksHoldAcrossANewText) {
    editor.setCurrentLineShown(true);
    editor.setBracketMarksShown(true);
    editor.setText(QStringLiteral("[x]\nnext"));
    EXPECT_EQ(bandedLines(editor, 2), QList<int>{0});
    EXPECT_EQ(spans(), (QList<std::pair<int, int>>{{0, 1}, {2, 3}}));
    editor.loadBytes("a\n(b)");
    editor.setSelStart(5);
    EXPECT_EQ(bandedLines(editor, 2), QList<int>{1});
    EXPECT_EQ(spans(), (QList<std::pair<int, int>>{{4, 5}, {2, 3}}));
}

// Painted: the selection over the band, the band across the whole width of the caret's line,
// plain paper on the other lines.
TEST_F(CaretMarks, TheBandLiesBeneathTheSelection) {
    editor.setText(QStringLiteral("a          b\nnext"));
    editor.setCurrentLineShown(true);
    editor.setSelStart(4);
    editor.setSelLength(4); // spaces only: no glyph on them
    QApplication::processEvents();
    const QImage shot = editor.viewport()->grab().toImage();
    const auto centre = [this](int offset) {
        QTextCursor at(editor.document());
        at.setPosition(offset);
        return editor.cursorRect(at).center();
    };
    const QColor paper = editor.view()->palette().color(QPalette::Base);
    const QColor band = aidColours(paper).currentLine;
    const QPoint selected = (centre(5) + centre(6)) / 2;
    const QPoint unselected = (centre(2) + centre(3)) / 2;
    EXPECT_EQ(shot.pixelColor(unselected), band);
    EXPECT_NE(shot.pixelColor(selected), band);
    EXPECT_NE(shot.pixelColor(selected), paper);
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, unselected.y()), band);
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, centre(14).y()), paper);
}

} // namespace
