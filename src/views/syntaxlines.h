// One language's pass over single lines, through Source-highlight: the state a line leaves for
// the next and, when asked, the coloured spans of the line in its own character positions.
// Knows no widget; views/syntaxcolours.cpp walks a document's blocks with it.
#pragma once

#include "views/syntaxpalette.h"

#include <QString>
#include <memory>
#include <srchilite/formattermanager.h>
#include <srchilite/formatterparams.h>
#include <srchilite/sourcehighlighter.h>
#include <vector>

// Where the highlighter stands between two lines: its state and the stack of states it returns
// to. An empty stack is kept as none, as most lines leave one.
struct SyntaxState {
    srchilite::HighlightStatePtr state;
    srchilite::HighlightStateStackPtr stack;
    bool operator==(const SyntaxState& other) const;
};

struct SyntaxSpan {
    int start = 0; // characters of the line
    int length = 0;
    SyntaxRole role = SyntaxRole::Plain;
};

class SyntaxLines {
  public:
    // Throws when the definition cannot be read or built.
    SyntaxLines(const QString& definitions, const QString& language);
    ~SyntaxLines();
    SyntaxLines(const SyntaxLines&) = delete;
    SyntaxLines& operator=(const SyntaxLines&) = delete;

    // The state before the first line.
    SyntaxState initial() const;
    // Runs the line from state; returns the state after it. With spans, fills them (sorted,
    // neighbours of one role joined); without, the library formats nothing.
    SyntaxState pass(const QString& line, const SyntaxState& from, std::vector<SyntaxSpan>* spans);

  private:
    class Sink;
    srchilite::HighlightStatePtr main_;
    std::unique_ptr<srchilite::SourceHighlighter> highlighter_;
    std::unique_ptr<srchilite::FormatterManager> formatters_;
    srchilite::FormatterParams params_;
    std::vector<SyntaxSpan> bytes_; // spans in UTF-8 bytes, as the library reports them
};
