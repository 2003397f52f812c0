// Turning a file-dialog filter string ("Name|pattern|Name|pattern") into Qt's name filters.
#pragma once

#include <QString>
#include <QStringList>

// One Qt name filter per name and pattern pair, "Name (p1 p2)", for a QFileDialog that hides
// the filter details (so the list shows the name alone). The patterns of a pair are separated by
// ';' and match regardless of letter case; a pattern ending in ".*" also matches names without
// an extension, so "*.*" lists every file. A pair with no pattern lists every file; a last name
// without a pattern field is dropped.
QStringList toQtNameFilters(const QString& filter);
