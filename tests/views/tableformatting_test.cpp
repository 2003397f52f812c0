// The formatting commands on a rich text holding a table: the Bold button, alignment and
// bullets over a selection from cell to cell cover the cells between, each one undo step.
#include "editor/rtf.h"
#include "formattingfixture.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

namespace {

// "Before", a 2x3 table of a1 b1 c1 / a2 b2 c2, "After".
class TableFormatting : public FormattingTest {
  protected:
    void SetUp() override {
        FormattingTest::SetUp();
        right.setPlainTextMode(false);
        right.loadBytes("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before\\par"
                        "\\trowd\\cellx1000\\cellx2000\\cellx3000"
                        "\\pard\\intbl a1\\cell b1\\cell c1\\cell\\row"
                        "\\trowd\\cellx1000\\cellx2000\\cellx3000"
                        "\\pard\\intbl a2\\cell b2\\cell c2\\cell\\row\\pard After\\par}");
        for (QTextFrame* frame : right.document()->rootFrame()->childFrames())
            table = table ? table : qobject_cast<QTextTable*>(frame);
        ASSERT_NE(table, nullptr);
    }
    int cell(int row, int column) const { return table->cellAt(row, column).firstPosition(); }
    QTextBlock block(int row, int column) const {
        return right.document()->findBlock(cell(row, column));
    }
    bool bold(int row, int column) const {
        return formatAt(cell(row, column)).fontWeight() >= QFont::Bold;
    }
    // From inside one cell to inside another.
    void selectCells(int row, int column, int toRow, int toColumn) {
        select(cell(row, column) + 1, cell(toRow, toColumn) + 1 - (cell(row, column) + 1));
        formatting->reflectSelection();
    }

    QTextTable* table = nullptr;
};

TEST_F(TableFormatting, BoldButtonOverCellsBoldsTheCellsBetweenAsOneStep) {
    selectCells(0, 1, 1, 2); // b1 to c2: the rectangle b1 c1 / b2 c2
    formatting->toggleStyle(StyleBit::Bold);
    EXPECT_TRUE(shows(StyleBit::Bold));
    for (const auto& [row, column] : {std::pair(0, 1), {0, 2}, {1, 1}, {1, 2}})
        EXPECT_TRUE(bold(row, column)) << row << "," << column;
    EXPECT_FALSE(bold(0, 0));
    EXPECT_FALSE(bold(1, 0));
    EXPECT_FALSE(formatAt(0).fontWeight() >= QFont::Bold);
    EXPECT_TRUE(right.modified());

    // Pressed again, the cells lose it.
    formatting->reflectSelection();
    formatting->toggleStyle(StyleBit::Bold);
    EXPECT_FALSE(bold(1, 2));
    right.undo();
    EXPECT_TRUE(bold(1, 2));
    right.undo();
    EXPECT_FALSE(bold(0, 1));
    EXPECT_FALSE(right.canUndo());
}

TEST_F(TableFormatting, AlignmentAndBulletsOverCells) {
    selectCells(0, 0, 1, 1);
    formatting->alignParagraphs(ParagraphAlignment::Center);
    EXPECT_TRUE(block(1, 1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(block(0, 2).blockFormat().alignment() & Qt::AlignHCenter);

    formatting->Bullets1Click();
    EXPECT_TRUE(bulletShown());
    EXPECT_TRUE(block(0, 0).textList());
    EXPECT_TRUE(block(1, 1).textList());
    EXPECT_FALSE(block(0, 2).textList());
    formatting->reflectSelection();
    formatting->Bullets1Click();
    EXPECT_FALSE(block(0, 0).textList());
    EXPECT_FALSE(block(1, 1).textList());
}

} // namespace
