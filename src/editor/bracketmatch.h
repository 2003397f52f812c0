// The partner of a bracket, read from a document in place (editorscan.cpp), by the rules of
// Editor::matchingBracket.
#pragma once

class QTextDocument;

// The partner of the bracket at offset at, or -1; reach is the most characters read past the
// bracket toward its partner (-1: no limit), so a scan that runs each caret move stays short.
int matchingBracketIn(const QTextDocument& document, int at, int reach);
