// The display font of plain-text pads: the one chosen in this run, else the stored one.
#pragma once

#include <QFont>
#include <QString>

class Editor;
struct Options;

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

// Prepares a plain-text editor for a new text: the display font in the window-text colour,
// an empty text, and the insertion point carrying that font. Rich-text editors are left alone.
void ResetEditor(Editor& editor, const DisplayFont& font, const Options& options);

// Remembers font as the display font chosen in this run (name, size and style).
void chooseDisplayFont(DisplayFont& chosen, const QFont& font);
