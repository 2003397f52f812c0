// The search steps every search command is made of: the downward search from just after the
// selection start, the backward search for the last occurrence before it, and placing and
// selecting what was found. The scans themselves are the editor's.
#pragma once

#include "editor/editor.h"

#include <QList>
#include <QString>

// The first occurrence that begins after the start of the selection (an occurrence at the caret
// is stepped over), up to the end of the text; -1 when there is none. No wrap-around.
int findDownward(const Editor& editor, const QString& text, FindOptions options);

// The last occurrence that lies wholly before the start of the selection; -1 when there is none.
int FindBackward(const Editor& editor, const QString& text, FindOptions options);

// With findToTop on, scrolls so that the line holding position is the fourth visible line, as
// far as the view can scroll; does nothing otherwise.
void PlaceFoundLine(Editor& editor, int position, bool findToTop);

// Places the found line, then selects length characters at position.
void selectFound(Editor& editor, int position, int length, bool findToTop);

// Where Replace All replaces in text (as Editor::text() gives it): each occurrence from the
// start, the search going on after the text put in its place, so what was inserted is never
// searched. The whole-word rule looks at the inserted text where an occurrence follows it.
QList<qsizetype> replaceAllPositions(const QString& text, const QString& needle,
                                     const QString& replacement, FindOptions options);
