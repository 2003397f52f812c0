// Table rows as the RTF reader meets them. A row is defined by \trowd, \trleft and one \cellx
// per cell (its right edge, in twips), each \cellx taking the merge words read before it; the
// cells' paragraphs carry \intbl and each cell ends in \cell, the row in \row.
//
// The builder holds a table's rows until a paragraph outside it (or the end) comes, then puts
// the whole table in at once (Builder::putTables in rtfreadertablerows.cpp): its columns are
// every edge any of its rows has, so rows of other layouts join it, their cells spanning
// columns. A row that would take it past kMaxColumns starts a new table.
//
// Hostile input: at most kMaxColumns cells a row (later cells' paragraphs go into the last
// one), the table cells of a document are bounded by its size (beyond that rows come as
// paragraphs), and merges are bounded too.
#pragma once

#include "editor/rtfnotkept.h"
#include "editor/rtfreaderbuilder.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace rtfread {

constexpr int kMaxColumns = 63; // as Word allows
// Each merge costs Qt a walk over its table's cells.
constexpr int kMaxMerges = 4096;

enum class CellMerge : std::uint8_t { None, First, Next };

// One cell's right edge in a row definition and how the cell merges with its neighbours.
struct CellEdge {
    int right = 0;                      // twips
    CellMerge across = CellMerge::None; // \clmgf, \clmrg
    CellMerge down = CellMerge::None;   // \clvmgf, \clvmrg
};

class RowDefinition {
  public:
    void reset(); // \trowd
    void setLeft(int twips) { left_ = twips; }
    void mergeAcross(CellMerge merge) { across_ = merge; }
    void mergeDown(CellMerge merge) { down_ = merge; }
    void addEdge(int twips); // \cellx

    int left() const { return left_; }
    const std::vector<CellEdge>& edges() const { return edges_; }

  private:
    int left_ = 0;
    std::vector<CellEdge> edges_;
    CellMerge across_ = CellMerge::None;
    CellMerge down_ = CellMerge::None;
};

// A paragraph read but not yet put into the document.
struct HeldParagraph {
    QString text;
    std::vector<Builder::Run> runs;
    ParaState para;
    CharState chr; // the format an empty paragraph ends in
};

struct HeldCell {
    std::vector<HeldParagraph> paragraphs;
    int from = 0; // edges, in twips
    int to = 0;
    CellMerge across = CellMerge::None;
    CellMerge down = CellMerge::None;
};

struct HeldRow {
    std::vector<HeldCell> cells;
};

// A table as read: its rows and the sorted column edges of all of them.
struct HeldTable {
    std::vector<HeldRow> rows;
    std::vector<int> edges;
};

class TableRows {
  public:
    bool empty() const { return tables_.empty() && cells_.empty(); }
    // The cell being read.
    HeldCell& cell();
    // \cell: the next paragraphs are the next cell's.
    void endCell();
    bool rowHasCells() const { return !cells_.empty(); }
    // \row: the cells read since the last row are a row of the definition.
    void endRow(const RowDefinition& definition);
    // The tables read so far, the cells of a row not ended by \row as its last row.
    std::vector<HeldTable> take();

  private:
    std::vector<HeldTable> tables_;
    std::vector<HeldCell> cells_;
    bool cellOpen_ = false;
    RowDefinition lastDefinition_;
};

} // namespace rtfread
