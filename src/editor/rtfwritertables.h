// The RTF writer's tables: which tables the document holds and each row's definition. The
// cells' paragraphs are written by rtfwriter.cpp like any other, marked \intbl.
//
// Every column has its own \cellx in every row, so a reader sees one table of one layout; a
// merged cell is written as Qt holds it: its first column \clmgf and the others \clmrg, its
// first row \clvmgf and the rows below \clvmrg, each covered cell an empty \cell.
#pragma once

#include "editor/rtfwritersink.h"

#include <vector>

class QTextDocument;
class QTextTable;

namespace rtfwriter {

// The document's tables outside any table, in their order.
std::vector<const QTextTable*> topLevelTables(const QTextDocument& document);

// Each column's right edge in twips, from the table's width constraints: fixed lengths are
// points, percentages are of a 6.5-inch line, the rest share what is left.
std::vector<int> columnEdges(const QTextTable& table);

// \trowd and the words of every cell of row up to its \cellx.
void writeRowDefinition(Sink& sink, const QTextTable& table, int row,
                        const std::vector<int>& edges);

} // namespace rtfwriter
