// The Margins command: the left and right margins of the right side, asked in inches through the
// Margins dialog. An inch is 72 points on every screen; the editor turns points into pixels.
#pragma once

class Editor;
class PadsView;
class DialogPrompts;

constexpr double kPointsPerInch = 72;

// A dialog value in inches as points (truncated), and points as inches.
int inchesToPoints(float inches);
float pointsToInches(double points);

// The dialog opens with the margins of the paragraph at the selection. After OK, plain-text pads
// show the margins around the whole text, which stays unmodified (they last while the pad is
// shown); rich-text pads give them to the selection's paragraphs, or the caret's, as one undo
// step that makes the pad modified and is saved with it. The further lines' extra indent goes
// to 0. Cancel, Esc and the close box change nothing.
void Margins1Click(Editor& right, DialogPrompts& dialogs, PadsView& view);
