// The marks a view draws beneath the text for the caret: the bracket at it with its partner, as
// extra selections, which Qt paints under the selection and which are no part of the document.
// (The band behind the caret's line is painted by the view's aids, beneath the text.)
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

// The extra selections for the bracket beside the caret and its partner; none without a pair.
QList<QTextEdit::ExtraSelection> bracketMarks(const QTextCursor& caret, const AidColours& colours);
