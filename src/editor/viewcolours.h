// The colours of the programmer's aids, for the paper they are drawn on: a light paper gets
// light marks and a dark one dark marks, so the text stays readable on both.
#pragma once

#include <QColor>

struct AidColours {
    QColor gutterPaper;  // behind the line numbers
    QColor gutterText;   // the numbers
    QColor caretNumber;  // the caret's line number
    QColor gutterEdge;   // the line between the numbers and the text
    QColor currentLine;  // the band behind the caret's line
    QColor bracket;      // behind a bracket and its partner
    QColor whitespace;   // the marks of tabs and spaces
};

AidColours aidColours(const QColor& paper);
