// The marks a view draws beneath the text for the caret: the band behind its line and the
// bracket at it with its partner. They are extra selections, which Qt paints under the
// selection and which are no part of the document.
#pragma once

#include <QList>
#include <QTextEdit>
#include <optional>
#include <utility>

class QTextCursor;
class QTextDocument;
struct AidColours;

// Partners are looked for this many characters away at most, so a caret move stays cheap.
inline constexpr int kBracketReach = 100'000;

// The bracket beside offset caret and its partner: the one after the caret when there is one,
// else the one before it; nothing when that bracket has no partner within kBracketReach.
std::optional<std::pair<int, int>> bracketsAtCaret(const QTextDocument& document, int caret);

struct MarksShown {
    bool currentLine = false;
    bool brackets = false;
};

// The extra selections for the caret: the band first, so the bracket marks lie over it.
QList<QTextEdit::ExtraSelection> caretMarks(const QTextCursor& caret, MarksShown shown,
                                            const AidColours& colours);
