// A rich text holding a table, edited: formats over cells, bullets and typing in a cell, and
// the text operations (text, lines, find) that read through the table's cell boundaries as
// paragraph ends, never as characters of their own.
#include "editor/rtf.h"
#include "editortesting.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

namespace {

// "Before", a 2x2 table of A1 B1 / A2 B2, "After".
const QByteArray kTable = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
                          "\\pard Before\\par\n"
                          "\\trowd\\cellx1440\\cellx2880\\pard\\intbl A1\\cell B1\\cell\\row\n"
                          "\\trowd\\cellx1440\\cellx2880\\pard\\intbl A2\\cell B2\\cell\\row\n"
                          "\\pard After\\par}";

// Each test starts from the same loaded table. By the text the first test expects, A1 starts at 7,
// B1 at 10, A2 at 13, B2 at 16 and "After" at 19, with a length of 24.
struct TableEditor : ::testing::Test {
    Editor editor;
    void SetUp() override {
        editor.setPlainTextMode(false);
        editor.loadBytes(kTable);
        // A fatal failure in SetUp keeps the test body from running, so cellStart and cellBlock
        // can use table() without a null check.
        ASSERT_NE(table(), nullptr);
    }
    // Looked up again on each call, so no table pointer is held across edits, undo or a load. Only
    // direct children of the root frame are searched; without a table the result is null.
    QTextTable* table() const {
        for (QTextFrame* frame : editor.document()->rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(frame))
                return t;
        return nullptr;
    }
    int cellStart(int row, int column) const {
        return table()->cellAt(row, column).firstPosition();
    }
    QTextBlock cellBlock(int row, int column) const {
        return editor.document()->findBlock(cellStart(row, column));
    }
    // A cursor without a selection reports the format of the character before it, so the cursor
    // goes one past the character asked about.
    bool boldAt(int position) const {
        QTextCursor c(editor.document());
        c.setPosition(position + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }
    // Takes a half-open range, to excluded, and sets the start first because the length counts
    // from it.
    void select(int from, int to) {
        editor.setSelStart(from);
        editor.setSelLength(to - from);
    }
    static QTextCharFormat bold() {
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        return f;
    }
};

TEST_F(TableEditor, TextReadsCellBoundariesAsParagraphEnds) {
    EXPECT_EQ(editor.text(), "Before\nA1\nB1\nA2\nB2\nAfter");
    EXPECT_EQ(editor.length(), editor.text().size());
    EXPECT_EQ(editor.lineCount(), 6);
    // Lines count from 0 and each cell is a line of its own: Before 0, A1 1, B1 2, A2 3, B2 4,
    // After 5.
    EXPECT_EQ(editor.lineFromChar(cellStart(1, 0)), 3);
    EXPECT_EQ(editor.lineIndex(4), cellStart(1, 1));
    // Runs from 10 to 15, over B1, the boundary between the rows and A2, so the selected text has
    // a marker to translate.
    select(cellStart(0, 1), cellStart(1, 0) + 2);
    EXPECT_FALSE(editor.selText().contains(QChar(0xFDD0)));
}

TEST_F(TableEditor, FindGoesThroughTheTableAndNeverMatchesAMarker) {
    EXPECT_EQ(editor.findForward("B2", 0, {}), cellStart(1, 1));
    EXPECT_EQ(editor.findForward("after", cellStart(1, 0), {}), editor.text().indexOf("After"));
    EXPECT_EQ(editor.findBackward("A1", editor.length(), {}), cellStart(0, 0));
    // A line break in the needle matches the boundary between two cells, while the raw marker
    // characters below find nothing.
    EXPECT_EQ(editor.findForward("A1\nB1", 0, {}), cellStart(0, 0));
    EXPECT_EQ(editor.findForward(QString(QChar(0xFDD0)), 0, {}), -1);
    EXPECT_EQ(editor.findForward(QString(QChar(0xFDD1)), 0, {}), -1);
}

TEST_F(TableEditor, BoldOverACellSelectionFormatsEveryCellItCovers) {
    // The selection is 8 to 17, from inside A1 to inside B2. The "A" at 7 lies before it and must
    // still turn bold: across cells, whole cells are formatted, not the characters between the two
    // ends.
    select(cellStart(0, 0) + 1, cellStart(1, 1) + 1);
    editor.setSelectionCharFormat(bold());
    for (const auto& [row, column] : {std::pair(0, 0), {0, 1}, {1, 0}, {1, 1}})
        EXPECT_TRUE(boldAt(cellStart(row, column))) << row << "," << column;
    EXPECT_FALSE(boldAt(0));
    EXPECT_FALSE(boldAt(editor.text().indexOf("After")));

    // Saved and read back, the cells stay bold.
    QTextDocument again;
    ASSERT_TRUE(readRtf(editor.saveBytes(), again));
    QTextCursor c(&again);
    // toPlainText gives one line break for each cell marker, so an index into it is also a
    // document position; the 1 added makes the cursor report the "B".
    c.setPosition(again.toPlainText().indexOf("B2") + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    editor.undo();
    EXPECT_FALSE(boldAt(cellStart(1, 1)));
}

TEST_F(TableEditor, SelectAllFormatsTheTableWithTheText) {
    select(0, editor.length());
    editor.setSelectionCharFormat(bold());
    EXPECT_TRUE(boldAt(0));
    EXPECT_TRUE(boldAt(cellStart(1, 0)));
    EXPECT_TRUE(boldAt(editor.text().indexOf("After")));
    // The selection from the character format is still in place, so the alignment reaches the
    // cells and the last paragraph alike.
    editor.setParagraphAlignment(ParagraphAlignment::Center);
    EXPECT_TRUE(cellBlock(1, 1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(editor.document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

TEST_F(TableEditor, AlignmentAndBulletsInACell) {
    // A caret inside B1 with nothing selected: paragraph formats go to that cell's paragraph
    // alone, which the neighbours checked below confirm.
    editor.setSelStart(cellStart(0, 1) + 1);
    editor.setParagraphAlignment(ParagraphAlignment::Right);
    EXPECT_EQ(editor.paragraphAlignment(), ParagraphAlignment::Right);
    EXPECT_FALSE(cellBlock(0, 0).blockFormat().alignment() & Qt::AlignRight);

    editor.setParagraphNumbering(ParagraphNumbering::Bullet);
    EXPECT_EQ(editor.paragraphNumbering(), ParagraphNumbering::Bullet);
    EXPECT_TRUE(cellBlock(0, 1).textList());
    EXPECT_FALSE(cellBlock(0, 0).textList());
    EXPECT_FALSE(cellBlock(1, 0).textList());

    QTextDocument again;
    ASSERT_TRUE(readRtf(editor.saveBytes(), again));
    EXPECT_EQ(again.toPlainText(), editor.document()->toPlainText());
    const QTextBlock b1 = again.findBlock(again.toPlainText().indexOf("B1"));
    EXPECT_TRUE(b1.textList());
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignRight);
}

TEST_F(TableEditor, BulletsOffOverAColumnLeaveTheOtherColumn) {
    for (const auto& [row, column] : {std::pair(0, 0), {0, 1}, {1, 0}}) {
        editor.setSelStart(cellStart(row, column));
        editor.setParagraphNumbering(ParagraphNumbering::Bullet);
    }
    // From 7 to 14 the characters run through B1 as well, but as a block of cells the selection
    // covers column 0 only, so B1 must keep its bullet.
    select(cellStart(0, 0), cellStart(1, 0) + 1); // the first column
    editor.setParagraphNumbering(ParagraphNumbering::None);
    EXPECT_FALSE(cellBlock(0, 0).textList());
    EXPECT_FALSE(cellBlock(1, 0).textList());
    EXPECT_TRUE(cellBlock(0, 1).textList());
}

TEST_F(TableEditor, TypingInACellGoesIntoThatCell) {
    showLaidOut(editor);
    editor.setSelStart(cellStart(1, 0) + 2);
    typeText(editor.view(), "x\ny");
    EXPECT_EQ(editor.text(), "Before\nA1\nB1\nA2x\ny\nB2\nAfter");
    // In text() a paragraph break and a cell boundary look alike, so the cell's own extent is
    // checked: "A2x", the break and "y" make 5 positions.
    EXPECT_EQ(table()->cellAt(1, 0).lastPosition() - cellStart(1, 0), 5);

    QTextDocument again;
    ASSERT_TRUE(readRtf(editor.saveBytes(), again));
    EXPECT_EQ(again.toPlainText(), editor.document()->toPlainText());
}

TEST_F(TableEditor, ShowsWithEveryViewAidAndTheCaretWalksThrough) {
    editor.setLineNumbersShown(true);
    editor.setCurrentLineShown(true);
    editor.setBracketMarksShown(true);
    editor.setWhitespaceShown(true);
    showLaidOut(editor);
    for (const bool wrap : {true, false}) {
        editor.setWordWrap(wrap);
        QApplication::processEvents();
        EXPECT_FALSE(editor.grab().isNull());
    }
    pressKey(editor.view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor.selStart(), editor.length());
    for (int line = 0; line < 5; ++line)
        pressKey(editor.view(), Qt::Key_Up);
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), 0);
    EXPECT_FALSE(editor.grab().isNull());
}

} // namespace
