// Filter strings of the file dialogs, as Qt's dialogs get them.
#include "platform/dialogfilter.h"

#include <gtest/gtest.h>
#include <ostream>

TEST(DialogFilter, ConvertsEachNameAndPatternPair) {
    struct Row {
        const char* name;
        QString filter;
        QStringList expected;
    };
    const Row rows[] = {
        {"empty string gives no filters", "", {}},
        {"upper-case pattern matches either case",
         "Text Files (*.TXT)|*.TXT",
         {"Text Files (*.TXT) (*.[tT][xX][tT])"}},
        {"every pair in order",
         "Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF",
         {"Text Files (*.TXT) (*.[tT][xX][tT])", "Rich Text Files (*.RTF) (*.[rR][tT][fF])"}},
        {"*.* lists every file, with or without a dot",
         "All Files (*.*)|*.*",
         {"All Files (*.*) (*)"}},
        {"a trailing .* also matches the bare name",
         "Read me|readme.*",
         {"Read me ([rR][eE][aA][dD][mM][eE] [rR][eE][aA][dD][mM][eE].*)"}},
        {"several patterns separated by ;",
         "Sources|*.c;*.H; *.cpp ",
         {"Sources (*.[cC] *.[hH] *.[cC][pP][pP])"}},
        {"patterns differing only in case appear once",
         "Text|*.txt;*.TXT",
         {"Text (*.[tT][xX][tT])"}},
        {"? and digits are kept", "Logs|log?.1", {"Logs ([lL][oO][gG]?.1)"}},
        {"a trailing name without pattern is dropped",
         "Text|*.txt|Orphan",
         {"Text (*.[tT][xX][tT])"}},
        {"a lone name is dropped", "Orphan", {}},
        {"an empty pattern lists every file", "Anything|", {"Anything (*)"}},
        {"an empty name keeps its pattern", "|*.tps", {"(*.[tT][pP][sS])"}},
        {"a trailing separator is a name without pattern",
         "Text|*.txt|",
         {"Text (*.[tT][xX][tT])"}},
        {"brackets in a pattern are literal", "Odd|[a].x", {"Odd ([[][aA][]].[xX])"}},
        {"blanks and parentheses inside a pattern become single wildcards",
         "Odd|my (1).txt",
         {"Odd ([mM][yY]??1?.[tT][xX][tT])"}},
    };
    for (const Row& row : rows) {
        // All rows share one test, so the trace is what tells which row a failure belongs to;
        // EXPECT lets the rows after it still run.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toQtNameFilters(row.filter), row.expected);
    }
}
