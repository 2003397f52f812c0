// Table rows as the RTF reader meets them, and how the builder puts a table into the document.
//
// A table goes in through QTextCursor::insertTable at the document's end, all its cells empty;
// Qt marks each cell's start with U+FDD0 and the table's end with U+FDD1, one character each.
// The cells are then filled in order straight through the text store at a position kept here,
// as the builder does for paragraphs, so no cell is looked up. Merges come last, when the
// cells' text is in place.
//
// Qt keeps a block before and after every table. The one before is the paragraph read last,
// its end now the table's start; when that paragraph is empty (or there is none) the block is
// the empty one of Qt's own, which the writer leaves out. The one after is filled by the next
// paragraph read.
#include "editor/rtfreadertablerows.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextformat_p.h>
#include <algorithm>
#include <iterator>
#include <optional>

namespace rtfread {

namespace {

constexpr int kDefaultCellTwips = 1440; // a cell without a \cellx of its own
constexpr int kMaxTwips = 31680 * 4;    // four of the widest pages side by side

int columnOf(const std::vector<int>& edges, int twips) {
    return int(std::lower_bound(edges.begin(), edges.end(), twips) - edges.begin());
}

bool isEmpty(const HeldCell& cell) {
    return std::all_of(cell.paragraphs.begin(), cell.paragraphs.end(),
                       [](const HeldParagraph& p) { return p.text.isEmpty(); });
}

// A merged cell's text: what the covered cells hold goes on in the first one.
void appendParagraphs(HeldCell& to, HeldCell& from) {
    if (isEmpty(from))
        return;
    std::move(from.paragraphs.begin(), from.paragraphs.end(), std::back_inserter(to.paragraphs));
    from.paragraphs.clear();
}

} // namespace

void RowDefinition::reset() {
    *this = RowDefinition();
}

void RowDefinition::addEdge(int twips) {
    if (edges_.size() < std::size_t(kMaxColumns))
        edges_.push_back({std::clamp(twips, -kMaxTwips, kMaxTwips), across_, down_});
    across_ = CellMerge::None;
    down_ = CellMerge::None;
}

HeldCell& TableRows::cell() {
    if (!cellOpen_) {
        // Cells past the last column a row may have go on in the last one.
        if (cells_.size() < std::size_t(kMaxColumns))
            cells_.emplace_back();
        cellOpen_ = true;
    }
    return cells_.back();
}

void TableRows::endCell() {
    cell();
    cellOpen_ = false;
}

void TableRows::endRow(const RowDefinition& definition) {
    cellOpen_ = false;
    lastDefinition_ = definition;
    const std::vector<CellEdge>& edges = definition.edges();
    if (cells_.empty())
        return; // a \row without cells
    cells_.resize(std::max(cells_.size(), edges.size()));

    // Each cell's edges; the merge words join a cell to the one before it.
    HeldRow row;
    int left = std::clamp(definition.left(), -kMaxTwips, kMaxTwips);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        HeldCell& cell = cells_[i];
        const int right = i < edges.size() ? edges[i].right : left + kDefaultCellTwips;
        cell.from = left;
        cell.to = std::max(right, left + 1);
        left = cell.to;
        if (i < edges.size()) {
            cell.across = edges[i].across;
            cell.down = edges[i].down;
        }
        if (cell.across == CellMerge::Next && !row.cells.empty() &&
            row.cells.back().across != CellMerge::None) {
            row.cells.back().to = cell.to;
            appendParagraphs(row.cells.back(), cell);
        } else {
            row.cells.push_back(std::move(cell));
        }
    }
    cells_.clear();

    std::vector<int> rowEdges;
    rowEdges.reserve(row.cells.size() + 1);
    rowEdges.push_back(row.cells.front().from);
    for (const HeldCell& cell : row.cells)
        rowEdges.push_back(cell.to);
    if (!tables_.empty()) {
        std::vector<int> joined;
        std::set_union(tables_.back().edges.begin(), tables_.back().edges.end(), rowEdges.begin(),
                       rowEdges.end(), std::back_inserter(joined));
        if (joined.size() <= std::size_t(kMaxColumns) + 1) {
            tables_.back().edges = std::move(joined);
            tables_.back().rows.push_back(std::move(row));
            return;
        }
    }
    tables_.push_back({{}, std::move(rowEdges)});
    tables_.back().rows.push_back(std::move(row));
}

std::vector<HeldTable> TableRows::take() {
    if (!cells_.empty())
        endRow(lastDefinition_); // a row the input left without its \row
    cellOpen_ = false;
    std::vector<HeldTable> tables = std::move(tables_);
    tables_.clear();
    return tables;
}

// ---- the builder's side --------------------------------------------------------------------

Builder::~Builder() = default;

void Builder::holdParagraph(const ParaState& para, const CharState& chr) {
    HeldParagraph held;
    held.text = std::move(paraText_);
    held.runs = std::move(runs_);
    held.para = para;
    held.para.inTable = false;
    held.chr = chr;
    paraText_ = QString();
    runs_.clear();
    rows_->cell().paragraphs.push_back(std::move(held));
}

void Builder::endCell(const ParaState& para, const CharState& chr) {
    holdParagraph(para, chr);
    rows_->endCell();
}

void Builder::endRow(const ParaState& para, const CharState& chr, const RowDefinition& row) {
    if (!paraText_.isEmpty())
        endCell(para, chr); // the last cell's text without its \cell
    rows_->endRow(row);
}

void Builder::putTables() {
    // The paragraph being read comes after the tables.
    QString text = std::move(paraText_);
    std::vector<Run> runs = std::move(runs_);
    paraText_ = QString();
    runs_.clear();
    for (const HeldTable& table : rows_->take()) {
        const std::size_t cells = table.rows.size() * (table.edges.size() - 1);
        if (cells > cellsLeft_) {
            putAsParagraphs(table);
        } else {
            cellsLeft_ -= cells;
            putTable(table);
        }
    }
    paraText_ = std::move(text);
    runs_ = std::move(runs);
}

void Builder::putAsParagraphs(const HeldTable& table) {
    for (const HeldRow& row : table.rows) {
        for (const HeldCell& cell : row.cells) {
            for (const HeldParagraph& paragraph : cell.paragraphs) {
                paraText_ = paragraph.text;
                runs_ = paragraph.runs;
                endParagraph(paragraph.para, paragraph.chr);
            }
        }
    }
}

namespace {

struct Region {
    int row;
    int column;
    int rows;
    int columns;
};

// Where the document merges cells: each cell across its columns, and down while the cells
// below in the same columns say \clvmrg. A \clvmrg with nothing to join stays a cell.
std::vector<Region> mergedRegions(const HeldTable& table, bool& lost) {
    const int columns = int(table.edges.size()) - 1;
    std::vector<std::optional<Region>> open(std::size_t(columns), std::nullopt);
    std::vector<Region> regions;
    const auto close = [&](int column) {
        std::optional<Region>& region = open[std::size_t(column)];
        if (region && region->rows * region->columns > 1)
            regions.push_back(*region);
        region.reset();
    };
    for (int r = 0; r < int(table.rows.size()); ++r) {
        std::vector<bool> touched(std::size_t(columns), false);
        for (const HeldCell& cell : table.rows[std::size_t(r)].cells) {
            const int from = columnOf(table.edges, cell.from);
            const int span = columnOf(table.edges, cell.to) - from;
            std::optional<Region>& region = open[std::size_t(from)];
            touched[std::size_t(from)] = true;
            if (cell.down == CellMerge::Next && region && region->columns == span &&
                region->row + region->rows == r) {
                ++region->rows;
                continue;
            }
            if (cell.down == CellMerge::Next)
                lost = true;
            close(from);
            region = Region{r, from, 1, span};
            if (cell.down != CellMerge::First)
                close(from);
        }
        for (int c = 0; c < columns; ++c) {
            if (!touched[std::size_t(c)])
                close(c);
        }
    }
    for (int c = 0; c < columns; ++c)
        close(c);
    return regions;
}

} // namespace

void Builder::putTable(const HeldTable& held) {
    const int columns = int(held.edges.size()) - 1;
    const int rows = int(held.rows.size());
    // A grid of thin lines, as word processors show a table.
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QColor(0x80, 0x80, 0x80));
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(3);
    QList<QTextLength> widths;
    widths.reserve(columns);
    for (int c = 0; c < columns; ++c)
        widths << QTextLength(QTextLength::FixedLength,
                              (held.edges[std::size_t(c) + 1] - held.edges[std::size_t(c)]) / 20.0);
    format.setColumnWidthConstraints(widths);

    if (paragraphs_ > 0 && !afterTable_ && lastParagraphEmpty_) {
        // An empty paragraph read before the table stays one: Qt's block comes after it.
        text_.insertBlock(end_, blockFormatIndex(ParaState(), false), formatOf(CharState()).index);
        ++end_;
    }
    QTextCursor cursor(&document_);
    cursor.setPosition(end_);
    QTextTable* table = cursor.insertTable(rows, columns, format);
    const int plainBlock = text_.formatCollection()->indexForFormat(QTextBlockFormat());

    // Each cell's text follows its marker; an empty cell is its marker alone.
    int position = end_ + 1;
    for (const HeldRow& row : held.rows) {
        std::size_t next = 0; // the row's next cell
        for (int c = 0; c < columns; ++c) {
            if (next < row.cells.size() && columnOf(held.edges, row.cells[next].from) == c) {
                bool first = true;
                for (const HeldParagraph& paragraph : row.cells[next].paragraphs) {
                    position = putCellParagraph(position, first, plainBlock, paragraph);
                    first = false;
                }
                ++next;
            }
            ++position;
        }
    }

    bool lost = false;
    for (const Region& region : mergedRegions(held, lost)) {
        if (mergesLeft_ <= 0) {
            lost = true;
            break;
        }
        --mergesLeft_;
        table->mergeCells(region.row, region.column, region.rows, region.columns);
    }
    if (lost)
        notKept_.add(RtfNotKept::MergedCells);
    end_ = table->lastPosition() + 1;
    afterTable_ = true;
}

// One paragraph of a cell at position; the cell's first one takes the block after the cell's
// marker. Returns where the paragraph ends.
int Builder::putCellParagraph(int position, bool firstInCell, int plainBlock,
                              const HeldParagraph& paragraph) {
    const int first =
        formatOf(paragraph.runs.empty() ? paragraph.chr : paragraph.runs.front().state).index;
    const ListSlot list = listSlotFor(paragraph.para);
    const bool listItem = list.open != nullptr;
    const int blockFormat = blockFormatIndex(paragraph.para, listItem);
    if (!firstInCell) {
        text_.insertBlock(position, blockFormat, first);
        ++position;
    } else if (blockFormat != plainBlock) {
        const QTextBlock block = document_.findBlock(position);
        text_.setBlockFormat(block, block,
                             text_.formatCollection()->format(blockFormat).toBlockFormat());
    }
    const int start = position;
    const QString& text = paragraph.text;
    const std::vector<Run>& runs = paragraph.runs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const qsizetype from = runs[i].start;
        const qsizetype to = i + 1 < runs.size() ? runs[i + 1].start : text.size();
        if (to <= from)
            continue;
        piece_.resize(0);
        piece_.append(QStringView(text).sliced(from, to - from));
        text_.insert(position, piece_, formatOf(runs[i].state).index);
        position += int(to - from);
    }
    if (listItem)
        addToList(list, document_.findBlock(start));
    return position;
}

} // namespace rtfread
