/*
 * Turns a Qt table's geometry and spans into the RTF words that define its rows. Width constraints
 * are first reduced to running right edges, which the row writer then takes back, one per column,
 * beside the spans and borders it reads from the table itself. The edges must come from the same
 * table, since they are indexed by its column number.
 */
#include "editor/rtfwritertables.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace rtfwriter {

namespace {

constexpr int kLineTwips = 9360; // 6.5 inches: a Letter or A4 page within its usual margins
constexpr int kGapTwips = 108;   // half the room between cells, as word processors write it

} // namespace

std::vector<const QTextTable*> topLevelTables(const QTextDocument& document) {
    std::vector<const QTextTable*> tables;
    for (const QTextFrame* frame : document.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

std::vector<int> columnEdges(const QTextTable& table) {
    const int columns = table.columns();
    const QList<QTextLength> lengths = table.format().columnWidthConstraints();
    std::vector<int> widths(std::size_t(columns), 0);
    int taken = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextLength length = c < lengths.size() ? lengths[c] : QTextLength();
        int& width = widths[std::size_t(c)];
        if (length.type() == QTextLength::FixedLength)
            width = int(std::lround(length.rawValue() * 20));
        else if (length.type() == QTextLength::PercentageLength)
            width = int(std::lround(length.rawValue() * kLineTwips / 100));
        else
            ++open;
        taken += width;
    }
    // Open columns get at least 360 twips each, even past the line's end. One column fixed at 100
    // points takes 2000, so two open ones share 7360 as 3680 each.
    const int share = open > 0 ? std::max(kLineTwips - taken, 360 * open) / open : 0;
    std::vector<int> edges;
    edges.reserve(std::size_t(columns));
    int right = 0;
    for (int width : widths) {
        // A constraint that rounds to 0 or less takes the share too, and the minimum of 1 keeps
        // the edges strictly rising.
        right += std::max(width > 0 ? width : share, 1);
        edges.push_back(right);
    }
    return edges;
}

void writeRowDefinition(Sink& sink, const QTextTable& table, int row,
                        const std::vector<int>& edges) {
    sink.word("\\trowd");
    sink.word("\\trgaph", kGapTwips);
    sink.word("\\trleft", 0);
    const QTextTableFormat format = table.format();
    const bool borders =
        format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None;
    for (int c = 0; c < table.columns(); ++c) {
        // For a covered position Qt returns the covering cell, so comparing its own row and column
        // with the current ones tells the first position from the rest.
        const QTextTableCell cell = table.cellAt(row, c);
        if (cell.rowSpan() > 1)
            sink.word(cell.row() == row ? "\\clvmgf" : "\\clvmrg");
        if (cell.columnSpan() > 1)
            sink.word(cell.column() == c ? "\\clmgf" : "\\clmrg");
        if (borders) {
            for (const char* side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
                sink.word(side);
                sink.word("\\brdrs");
                sink.word("\\brdrw", 10);
            }
        }
        // Closes the cell: the words since the previous \cellx apply to this one.
        sink.word("\\cellx", edges[std::size_t(c)]);
    }
    sink.newline();
}

} // namespace rtfwriter
