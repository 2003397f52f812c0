// The rich-text formatting commands and the font command: bold, italic and underline, paragraph
// alignment and bullets of the right side's selection, the font dialog in both modes (in plain
// mode with nothing selected it sets the display font), and what the formatting places show of
// the selection. That shown format is plain state here; the command table's rules put it on the
// tool-bar buttons and the Bullets item.
#pragma once

#include "dialogs/dialogprompts.h"
#include "editor/textformatting.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class Editor;
struct DisplayFont;

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};
FontStyle fontStyleOf(const QFont& font);

enum class StyleBit { Bold, Italic, Underline };

// The font and colour of where the selection starts, as the font dialog shows them.
FontChoice selectionFont(const Editor& editor);
// Gives the whole selection (with nothing selected: what is typed next) the font's name, size,
// style and the colour, as one edit.
void applyFontChoice(Editor& editor, const QFont& font, const QColor& color);

// Where the font command looks besides the right side: the split window's left side, which
// takes a display font chosen for the right side while it shows a plain file.
struct LeftSide {
    Editor* editor = nullptr;
    bool shown = false;
    QString fileName; // Pads::leftFile
};

class Formatting {
  public:
    // updateFormatRect runs after every use of the font dialog.
    Formatting(Editor& right, DialogPrompts& dialogs, DisplayFont& displayFont,
               std::function<void()> updateFormatRect);

    // What the formatting places show: the style buttons (a style's Tag is 1 while its button
    // shows it), the alignment buttons, the bullet button and item.
    FontStyle ShownFontStyle;
    ParagraphAlignment ShownAlignment = ParagraphAlignment::Left;
    ParagraphNumbering ShownNumbering = ParagraphNumbering::None;

    // The shown format follows the right side's selection; nothing happens in plain-text mode.
    void reflectSelection();
    // The alignment buttons and items: the selection's paragraphs take the alignment.
    void alignParagraphs(ParagraphAlignment alignment);
    // BulletButton and Bullets1: the selection's paragraphs become bullets, or stop being.
    void Bullets1Click();
    // A style button: its Tag says whether the style is on, so whether pressing removes or
    // adds it; the whole selection takes the font of its first character with that change.
    void toggleStyle(StyleBit bit);
    // Font1: the font dialog for the selection, or with nothing selected in plain-text mode
    // for the display font of the whole text.
    void Font1Click(const LeftSide& left);

    // The style button's Tag: 1 while it shows its style, else 0.
    int tag(StyleBit bit) const;

  private:
    FontRequest requestFrom(const FontChoice& start);
    void fontForSelection(const FontChoice& start);
    void displayFont(const FontChoice& start, const LeftSide& left);

    Editor& right_;
    DialogPrompts& dialogs_;
    DisplayFont& displayFont_;
    std::function<void()> updateFormatRect_;
    // The dialog's font as last applied or chosen, which the style buttons take at the end.
    QFont dialogFont_;
};
