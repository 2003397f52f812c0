// A word processor's file with a table and a picture, formatted all over and saved: the picture
// goes back byte for byte (in a cell too) and the table stays a table with its cells.
#include "editor/rtf.h"
#include "support/imagebytes.h"
#include "support/richtables.h"
#include "formattingfixture.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextTable>

namespace {

QByteArray pngPicture() {
    const QByteArray png = imageBytes("PNG", QSize(4, 3), Qt::red);
    return "{\\pict\\pngblip\\picw4\\pich3\\picwgoal60\\pichgoal45\n" + png.toHex() + "}";
}



class RichFidelity : public FormattingTest {};

TEST_F(RichFidelity, BoldBulletsAndCenterOverAllKeepThePictureAndTheTable) {
    const QByteArray picture = pngPicture();
    right.setPlainTextMode(false);
    right.loadBytes("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before " + picture +
                    "\\par\\trowd\\cellx2000\\cellx4000"
                    "\\pard\\intbl a1\\cell b1\\cell\\row"
                    "\\trowd\\cellx2000\\cellx4000"
                    "\\pard\\intbl a2\\cell b2 " + picture + "\\cell\\row\\pard After\\par}");
    ASSERT_NE(firstTable(*right.document()), nullptr);
    select(0, right.length());
    formatting->reflectSelection();
    formatting->toggleStyle(StyleBit::Bold);
    formatting->Bullets1Click();
    formatting->alignParagraphs(ParagraphAlignment::Center);

    const QByteArray saved = right.saveBytes();
    EXPECT_EQ(saved.count(picture), 2) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\\trowd"));
    QTextDocument back;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(saved, back, nullptr, &notKept));
    EXPECT_TRUE(notKept.empty()) << notKept.names().toStdString();
    QTextTable* table = firstTable(back);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table->cellAt(0, 0)), "a1");
    EXPECT_EQ(cellText(table->cellAt(1, 1)), QStringLiteral("b2 ") + QChar::ObjectReplacementCharacter);
    const QTextBlock cell = back.findBlock(table->cellAt(1, 1).firstPosition());
    EXPECT_TRUE(cell.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(cell.textList());
    EXPECT_GE(QTextCursor(cell).charFormat().fontWeight(), QFont::Bold);
    // Written again unedited, the file is the same.
    EXPECT_EQ(writeRtf(back), saved);
}

} // namespace
