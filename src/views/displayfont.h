// The display font of plain-text pads: the one chosen in this run, else the stored one, and the
// white paper the editors show their text on.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class Editor;
class QWidget;
struct Options;

// The editors' paper is white on every desktop, so text without a colour of its own is black on
// it: a dark scheme's light window text would not show there.
QColor paperTextColor();
// White paper and black text for editor; the selection keeps the desktop's highlight and
// highlighted text, which are made to go together.
void setWhitePaper(QWidget& editor);
// With the View menu's Desktop Colours the right side's paper, text and selection follow the
// desktop's palette instead (a dark theme gives dark paper and light text); plain text then
// takes the palette's text colour. Display only: no text or format changes.
void showPaper(Editor& right, bool desktopColours);
// The colour of plain text on an editor's paper: black on the white paper, else the palette's.
QColor plainTextColour(const Editor& editor, bool desktopColours);

struct DisplayFont {
    QString ChosenFontName; // empty until a font is chosen in this run
    int ChosenFontSize = 0;
    bool ChosenBold = false;
    bool ChosenItalic = false;
    bool ChosenUnderline = false;
    bool ChosenStrikeOut = false;
};

// The display font at start: the stored name and size, except that where nothing is stored, or
// the stored name is the old default and this system does not have it, the desktop's fixed-width
// font at its own size is taken, so that tab-aligned code lines up.
QFont startDisplayFont(const QString& storedName, int storedSize, bool stored);
// The right side at start: the family and size of startDisplayFont for the options' name and
// size, the rest of its font kept; the options then hold the name and size in force.
void applyStartDisplayFont(Editor& right, Options& options, bool stored);

// Prepares a plain-text editor for a new text: the display font in the paper's text colour,
// an empty text, and the insertion point carrying that font. Rich-text editors are left alone.
void ResetEditor(Editor& editor, const DisplayFont& font, const Options& options);

// Remembers font as the display font chosen in this run (name, size and style).
void chooseDisplayFont(DisplayFont& chosen, const QFont& font);
