// RTF tables read into the document's tables and written back: column widths, cells' texts and
// formats, merges, a table inside a cell, and hostile rows that must end in a document.
#include "editor/rtf.h"
#include "support/richtables.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Feeds short RTF bodies to readRtf and compares the document it builds, flattened by describe()
// into one string, with the expected text. wrap() gives a body its header and closing brace;
// describe() walks the blocks and the list from tablesOf() side by side. The reading tests look at
// one pass, while the round-trip tests write the document with writeRtf, read that back and expect
// the same description. Oversized bodies run under time limits, and malformed ones have to end in
// a document that survives the same round trip.
const QByteArray kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";

QByteArray wrap(const QByteArray& body) {
    // The brace closes the group that kHeader opens. A truncated body still gets it, so truncation
    // here means missing row and cell words, or groups left open.
    return kHeader + body + "}";
}



// "rows x columns: a | b ; c | d", a merged cell followed by its span, as "a(2x1)".
QString describe(const QTextTable& table) {
    QStringList rows;
    for (int r = 0; r < table.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue; // covered by a merged cell
            QString text = cellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += QStringLiteral("(%1x%2)").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return QStringLiteral("%1x%2: ").arg(table.rows()).arg(table.columns()) +
           rows.join(QStringLiteral(" ; "));
}

// Every table of the document, and the paragraphs outside them, in order; the empty block Qt
// keeps before a table is no paragraph of the file's.
QString describe(const QTextDocument& doc) {
    QStringList parts;
    const std::vector<QTextTable*> tables = tablesOf(doc);
    // Index of the next table not yet described; tablesOf() has to list them in document order for
    // this to work.
    std::size_t next = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // An empty block is one character long, and the one Qt puts before a table ends where the
        // first cell begins. With \pard\par before the table, empty blocks sit at 0 and 1 and the
        // first cell at 2: block 0 is listed, block 1 is skipped.
        if (next < tables.size() && b.length() == 1 &&
            b.position() + 1 == tables[next]->firstPosition())
            continue;
        if (next < tables.size() && b.position() >= tables[next]->firstPosition()) {
            parts << "[" + describe(*tables[next]) + "]";
            // Jumps over the cells to the block after the table, which the loop then lists as an
            // ordinary paragraph. That is why a table at the end is followed by a line break in
            // the expected strings.
            b = doc.findBlock(tables[next]->lastPosition() + 1);
            ++next;
        }
        parts << b.text();
    }
    return parts.join(u'\n');
}

QList<int> widthsOf(const QTextTable& table) {
    QList<int> widths;
    // Widths are held in points and there are 20 twips to a point: 72 gives 1440.
    for (const QTextLength& length : table.format().columnWidthConstraints())
        widths << int(length.rawValue() * 20); // twips
    return widths;
}

// \cellx gives a cell's right edge, not its width: edges 1440 and 4320 make columns of 1440 and
// 4320 - 1440 = 2880.
const QByteArray kTwoByTwo = "\\pard Before\\par\n"
                             "\\trowd\\trgaph108\\cellx1440\\cellx4320\n"
                             "\\pard\\intbl A\\cell B\\cell\\row\n"
                             "\\trowd\\trgaph108\\cellx1440\\cellx4320\n"
                             "\\pard\\intbl C\\cell D\\cell\\row\n"
                             "\\pard After\\par\n";

TEST(RtfTableReader, RowsOfOneLayoutAreOneTableWithTheirWidths) {
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(wrap(kTwoByTwo), doc, nullptr, &notKept));
    EXPECT_EQ(describe(doc), "Before\n[2x2: A | B ; C | D]\nAfter");
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    EXPECT_EQ(widthsOf(*tablesOf(doc)[0]), (QList<int>{1440, 2880}));
    EXPECT_TRUE(notKept.empty());
}

// One body with the description expected of it. name ends up in the test's name, so it takes
// letters and digits and must be unique within its list; notKept is compared by the reading tests
// alone, and the round-trip cases leave it empty.
struct ReadCase {
    const char* name;
    QByteArray body;
    QString expected;
    RtfNotKeptKinds notKept;
};

RtfNotKeptKinds kinds(std::initializer_list<RtfNotKept> list) {
    RtfNotKeptKinds k;
    for (RtfNotKept kind : list)
        k.add(kind);
    return k;
}

class RtfTableReading : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfTableReading, KeepsTheCellsInPlace) {
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(wrap(GetParam().body), doc, nullptr, &notKept));
    EXPECT_EQ(describe(doc), GetParam().expected);
    EXPECT_EQ(notKept.names(), GetParam().notKept.names());
}

// RowsOfOtherLayoutsSpanTheJoinedColumns shows how edges combine: 1000, 3000 and 2000, 3000 join
// to 1000, 2000, 3000, three columns, so b reaches from 1000 to 3000 over two of them and c from 0
// to 2000 over two. Where a structure can't be kept its text still is: a vertical merge with
// nothing above stays a plain cell, and a nested table turns into tab-separated text, each with
// its kind in notKept. Missing pieces (no \trowd, no \row, too few edges) still give a table when
// there is a cell, while a \row without cells gives none.
INSTANTIATE_TEST_SUITE_P(
    Rows, RtfTableReading,
    testing::Values(
        ReadCase{"TableFirstInTheDocument",
                 "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard x\\par",
                 "[1x2: a | b]\nx",
                 {}},
        ReadCase{"EmptyParagraphBeforeTheTableStays",
                 "\\pard\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row",
                 "\n[1x1: a]\n",
                 {}},
        ReadCase{"ParagraphsInACell",
                 "\\trowd\\cellx1000\\cellx2000\\pard\\intbl one\\par two\\cell b\\cell\\row",
                 "[1x2: one/two | b]\n",
                 {}},
        ReadCase{"RowsOfOtherLayoutsSpanTheJoinedColumns",
                 "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
                 "\\trowd\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row",
                 "[2x3: a | b(1x2) ; c(1x2) | d]\n",
                 {}},
        ReadCase{
            "HorizontalMergeWords",
            "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000"
            "\\pard\\intbl wide\\cell\\cell c\\cell\\row"
            "\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl d\\cell e\\cell f\\cell\\row",
            "[2x3: wide(1x2) | c ; d | e | f]\n",
            {}},
        ReadCase{"VerticalMergeWords",
                 "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl tall\\cell b\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell d\\cell\\row",
                 "[2x2: tall(2x1) | b ; d]\n",
                 {}},
        ReadCase{"VerticalMergeWithNothingAboveIsNotKept",
                 "\\trowd\\clvmrg\\cellx1000\\pard\\intbl a\\cell\\row", "[1x1: a]\n",
                 kinds({RtfNotKept::MergedCells})},
        ReadCase{"NestedTableIsKeptAsTextOfTheCell",
                 "\\trowd\\cellx3000\\pard\\intbl outer\\par"
                 "\\pard\\intbl\\itap2 x\\nestcell y\\nestcell"
                 "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
                 "\\pard\\intbl\\itap1\\cell\\row",
                 "[1x1: outer/x\ty\t/]\n", kinds({RtfNotKept::NestedTables})},
        ReadCase{"CellOutsideATable", "\\pard a\\cell b\\par", "[1x1: a]\nb", {}},
        ReadCase{"RowWithoutCells", "\\pard a\\par\\row\\pard b\\par", "a\nb", {}},
        ReadCase{"TruncatedInsideARow",
                 "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b",
                 "[1x2: a | b]\n",
                 {}},
        ReadCase{"CellWithoutEdgeTakesAnInch",
                 "\\trowd\\cellx1000\\pard\\intbl a\\cell b\\cell\\row",
                 "[1x2: a | b]\n",
                 {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(RtfTableReader, CellsKeepTheirCharacterAndParagraphFormats) {
    QTextDocument doc;
    ASSERT_TRUE(readRtf(wrap("\\trowd\\cellx1000\\cellx2000"
                             "\\pard\\intbl\\qc plain {\\b bold}\\cell"
                             "\\pard\\intbl\\qr {\\i it}\\par\\pard\\intbl\\ul under\\cell\\row"),
                        doc));
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    const QTextTable& table = *tablesOf(doc)[0];
    const QTextBlock first = doc.findBlock(table.cellAt(0, 0).firstPosition());
    EXPECT_EQ(first.text(), "plain bold");
    EXPECT_TRUE(first.blockFormat().alignment() & Qt::AlignHCenter);
    QTextCursor at(first);
    // A cursor reports the format of the character before it. "plain " is 6 characters, so
    // position 7 is just after the bold b, and position 2 below is inside the plain word.
    at.setPosition(first.position() + 7);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(first.position() + 2);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

    const QTextBlock second = doc.findBlock(table.cellAt(0, 1).firstPosition());
    EXPECT_EQ(second.text(), "it");
    EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(second.begin().fragment().charFormat().fontItalic());
    const QTextBlock third = second.next();
    EXPECT_EQ(third.text(), "under");
    EXPECT_TRUE(third.begin().fragment().charFormat().fontUnderline());
    // The italic ended with its group; \pard resets paragraph formats, not character ones.
    EXPECT_FALSE(third.begin().fragment().charFormat().fontItalic());
}

TEST(RtfTableReader, BulletsInACell) {
    QTextDocument doc;
    ASSERT_TRUE(readRtf(wrap("\\trowd\\cellx3000\\pard\\intbl{\\pn\\pnlvlblt}one\\par"
                             "\\pard\\intbl{\\pn\\pnlvlblt}two\\cell\\row"),
                        doc));
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    const QTextBlock one = doc.findBlock(tablesOf(doc)[0]->cellAt(0, 0).firstPosition());
    ASSERT_TRUE(one.textList());
    // Both items must share one list object; two lists of one item each would look the same in the
    // text.
    EXPECT_EQ(one.textList(), one.next().textList());
    EXPECT_EQ(one.textList()->count(), 2);
}

TEST(RtfTableReader, ParagraphsAfterATableKeepTheirFormats) {
    QTextDocument doc;
    ASSERT_TRUE(
        readRtf(wrap("\\trowd\\cellx1000\\pard\\intbl a\\cell\\row"
                     "\\pard\\qc{\\pn\\pnlvlblt}{\\b one}\\par\\pard{\\pn\\pnlvlblt}two\\par"),
                doc));
    const QTextBlock one = doc.findBlock(tablesOf(doc).at(0)->lastPosition() + 1);
    EXPECT_EQ(one.text(), "one");
    EXPECT_TRUE(one.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(one.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    ASSERT_TRUE(one.textList());
    EXPECT_EQ(one.next().text(), "two");
    EXPECT_EQ(one.next().textList(), one.textList());
    // \pard takes the centring off again, while the list goes on across the change of alignment.
    EXPECT_FALSE(one.next().blockFormat().alignment() & Qt::AlignHCenter);
}

// ---- hostile rows --------------------------------------------------------------------------

QByteArray repeated(const QByteArray& part, int n) {
    QByteArray out;
    out.reserve(part.size() * n);
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

TEST(RtfTableReader, TenThousandColumnsAreCappedWithEveryCellsText) {
    QByteArray body = "\\trowd";
    for (int i = 1; i <= 10000; ++i)
        body += "\\cellx" + QByteArray::number(i * 10);
    body += "\\pard\\intbl ";
    // The space after \cell ends the control word and is not text, so the cells read c0, c1 and so
    // on.
    for (int i = 0; i < 10000; ++i)
        body += "c" + QByteArray::number(i) + "\\cell ";
    body += "\\row\\pard end\\par";
    QTextDocument doc;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(readRtf(wrap(body), doc));
    EXPECT_LT(timer.elapsed(), 2000);
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    const QTextTable& table = *tablesOf(doc)[0];
    // 63 columns are numbered 0 to 62, so the last one takes the text of cells 62 to 9999, one
    // paragraph each.
    EXPECT_EQ(table.columns(), 63);
    EXPECT_EQ(cellText(table.cellAt(0, 0)), "c0");
    const QString last = cellText(table.cellAt(0, 62));
    EXPECT_TRUE(last.startsWith("c62/c63/")) << last.left(40).toStdString();
    EXPECT_TRUE(last.endsWith("/c9999")) << last.right(40).toStdString();
    EXPECT_EQ(doc.lastBlock().text(), "end");
}

TEST(RtfTableReader, ManyRowsAreLinear) {
    const QByteArray row = "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\n";
    QTextDocument doc;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(readRtf(wrap(repeated(row, 20000)), doc));
    // The limit is there to catch a cost per row that grows with the rows already read: over 20000
    // rows that adds up to some 200 million steps.
    EXPECT_LT(timer.elapsed(), 3000);
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    EXPECT_EQ(tablesOf(doc)[0]->rows(), 20000);
}

TEST(RtfTableReader, ManyMergesAreBoundedAndTheRestNoted) {
    const QByteArray pair =
        "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\n"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell c\\cell\\row\n";
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(readRtf(wrap(repeated(pair, 10000)), doc, nullptr, &notKept));
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(tablesOf(doc).size(), 1u);
    const QTextTable& table = *tablesOf(doc)[0];
    EXPECT_EQ(table.rows(), 20000);
    EXPECT_EQ(table.cellAt(0, 0).rowSpan(), 2);
    // The last pair starts at row 9999 * 2 = 19998. Its span of 1 shows that merging stopped
    // before the end, though the rows are all there, and the note below reports the loss.
    EXPECT_EQ(table.cellAt(19998, 0).rowSpan(), 1);
    EXPECT_TRUE(notKept.has(RtfNotKept::MergedCells));
}

TEST(RtfTableReader, SurvivesHostileRows) {
    const std::vector<QByteArray> bodies = {
        repeated("{\\trowd\\cellx100", 1000) + "\\pard\\intbl a\\cell",
        repeated("\\trowd\\clvmrg\\clmrg\\cellx-5\\clmgf", 500) + "\\intbl x\\cell\\row",
        repeated("\\cell", 5000) + "\\row" + repeated("\\row", 100),
        repeated("\\trowd\\cellx2147483647\\cellx-2147483647\\intbl z\\cell\\row", 200),
        repeated("\\trowd\\clvmgf\\cellx1000\\intbl{\\b v}\\cell\\row", 300) + "\\nestrow",
        repeated("\\intbl\\itap5 \\nestcell{\\*\\nesttableprops\\trowd", 300),
        "\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx1000\\cellx2000\\intbl \\u-10179",
        // A list item in a cell that a merge takes away, and the list going on after the table.
        "\\trowd\\clvmgf\\cellx1000\\pard\\intbl a\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\pard\\intbl{\\pn\\pnlvlblt}\\cell\\row"
        "\\pard{\\pn\\pnlvlblt}b\\par",
    };
    for (const QByteArray& body : bodies) {
        QTextDocument doc;
        EXPECT_TRUE(readRtf(wrap(body), doc));
        // What was salvaged must also be writable: the description has to be equal after one more
        // write and read, whatever it is.
        QTextDocument again;
        EXPECT_TRUE(readRtf(writeRtf(doc), again));
        EXPECT_EQ(describe(again), describe(doc)) << body.left(60).toStdString();
    }
}

// ---- written back --------------------------------------------------------------------------

class RtfTableRoundTrip : public testing::TestWithParam<ReadCase> {};

TEST_P(RtfTableRoundTrip, ReadsBackTheSameTables) {
    QTextDocument doc;
    ASSERT_TRUE(readRtf(wrap(GetParam().body), doc));
    ASSERT_EQ(describe(doc), GetParam().expected);
    const QByteArray written = writeRtf(doc);
    QTextDocument again;
    ASSERT_TRUE(readRtf(written, again));
    EXPECT_EQ(describe(again), GetParam().expected) << written.toStdString();
    const std::vector<QTextTable*> before = tablesOf(doc);
    const std::vector<QTextTable*> after = tablesOf(again);
    ASSERT_EQ(before.size(), after.size());
    // The sizes were asserted equal above, which keeps after[i] in range. Widths aren't part of
    // the description, so they are compared here.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(widthsOf(*after[i]), widthsOf(*before[i]));
    // Written again, the same bytes.
    EXPECT_EQ(writeRtf(again), written);
}

// In EmptyParagraphsAroundAndBetween one \par between the tables shows as an empty line between
// their brackets, and the two at the end as two trailing line breaks; lose or gain one and the
// strings differ. Merges puts a vertical and a horizontal merge in neighbouring columns, so its
// second row lists just e and f.
INSTANTIATE_TEST_SUITE_P(
    Tables, RtfTableRoundTrip,
    testing::Values(
        ReadCase{"TwoByTwo", kTwoByTwo, "Before\n[2x2: A | B ; C | D]\nAfter", {}},
        ReadCase{
            "TableFirstAndLast", "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row", "[1x1: a]\n", {}},
        ReadCase{"EmptyParagraphsAroundAndBetween",
                 "\\pard\\par\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard\\par"
                 "\\trowd\\cellx500\\cellx1000\\pard\\intbl b\\cell c\\cell\\row\\pard\\par\\par",
                 "\n[1x1: a]\n\n[1x2: b | c]\n\n",
                 {}},
        ReadCase{"Merges",
                 "\\trowd\\clvmgf\\cellx1000\\clmgf\\cellx2000\\clmrg\\cellx3000"
                 "\\pard\\intbl tall\\cell wide\\cell\\cell\\row"
                 "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000"
                 "\\pard\\intbl\\cell e\\cell f\\cell\\row",
                 "[2x3: tall(2x1) | wide(1x2) ; e | f]\n",
                 {}},
        ReadCase{"ParagraphsAndEmptyCells",
                 "\\trowd\\cellx1000\\cellx2000\\cellx3000"
                 "\\pard\\intbl one\\par\\par three\\cell\\cell\\pard\\intbl\\qc x\\cell\\row",
                 "[1x3: one//three |  | x]\n",
                 {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(RtfTableWriter, WritesRowsWithEdgesAndCellFormats) {
    QTextDocument doc;
    ASSERT_TRUE(readRtf(wrap("\\trowd\\cellx1440\\cellx4320\\pard\\intbl\\qc {\\b A}\\cell "
                             "{\\pn\\pnlvlblt}B\\cell\\row"),
                        doc));
    const QByteArray written = writeRtf(doc);
    EXPECT_TRUE(written.contains("\\trowd")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\cellx1440")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\cellx4320")) << written.toStdString();
    EXPECT_EQ(written.count("\\intbl"), 2) << written.toStdString();
    EXPECT_EQ(written.count("\\cell "), 0) << written.toStdString(); // \cell, never text

    QTextDocument again;
    ASSERT_TRUE(readRtf(written, again));
    const QTextTable& table = *tablesOf(again).at(0);
    const QTextBlock a = again.findBlock(table.cellAt(0, 0).firstPosition());
    EXPECT_TRUE(a.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(a.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    const QTextBlock b = again.findBlock(table.cellAt(0, 1).firstPosition());
    EXPECT_EQ(b.text(), "B");
    EXPECT_TRUE(b.textList());
}

TEST(RtfTableWriter, TableMadeInTheEditorIsWritten) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText("top");
    // Unlike the tables read from \cellx edges, this one has no column width constraints, so the
    // edges written for it don't come from the document.
    QTextTable* table = cursor.insertTable(2, 3);
    table->cellAt(0, 0).firstCursorPosition().insertText("a");
    table->cellAt(1, 2).firstCursorPosition().insertText("z");
    // Joins column 1 over both rows; it is empty, so the description shows just its span. Row 0
    // reads a, (2x1), empty, and row 1 reads empty and z, its column 1 being covered.
    table->mergeCells(0, 1, 2, 1);
    QTextDocument again;
    ASSERT_TRUE(readRtf(writeRtf(doc), again));
    EXPECT_EQ(describe(again), "top\n[2x3: a | (2x1) |  ;  | z]\n");
}

} // namespace
