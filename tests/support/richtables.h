// The tables of a rich document as tests read them: the top-level tables in order, and a cell's
// paragraphs joined by '/'.
#pragma once

#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

inline std::vector<QTextTable*> tablesOf(const QTextDocument& doc) {
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

inline QTextTable* firstTable(const QTextDocument& doc) {
    const std::vector<QTextTable*> tables = tablesOf(doc);
    return tables.empty() ? nullptr : tables.front();
}

inline QString cellText(const QTextTableCell& cell) {
    QStringList paragraphs;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid())
            paragraphs << it.currentBlock().text();
    return paragraphs.join(u'/');
}
