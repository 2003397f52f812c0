// The rich-text formatting commands and the font command: bold, italic and underline, paragraph
// alignment and bullets of the right side's selection, the font dialog in both modes (in plain
// mode with nothing selected it sets the display font), and the reflection of the selection's
// formatting in the tool-bar buttons and the Bullets item. The caches remember what the buttons
// show, so that a selection move touches a button only when what it shows changes.
#pragma once

#include "editor/textformatting.h"
#include "platform/prompter.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class Editor;
class QAction;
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

// The places the formatting commands set. A style button's data() is its Tag: 1 while its
// style is on for the selection, else 0; the button's look follows, not the other way round.
struct FormatControls {
    QAction* BoldButton = nullptr;
    QAction* ItalicButton = nullptr;
    QAction* UnderlineButton = nullptr;
    QAction* LeftJButton = nullptr;
    QAction* CenterJButton = nullptr;
    QAction* RightJButton = nullptr;
    QAction* BulletButton = nullptr;
    QAction* Bullets1 = nullptr;
};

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
    QString fileName; // LFilename
};

class Formatting {
  public:
    // updateFormatRect runs after every use of the font dialog.
    Formatting(Editor& right, Prompter& prompter, DisplayFont& displayFont,
               const FormatControls& controls, std::function<void()> updateFormatRect);

    FontStyle ShownFontStyle;
    ParagraphAlignment ShownAlignment = ParagraphAlignment::Left;
    ParagraphNumbering ShownNumbering = ParagraphNumbering::None;

    // The buttons follow the right side's selection; nothing happens in plain-text mode.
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

    int tag(StyleBit bit) const;

  private:
    QAction* styleButton(StyleBit bit) const;
    void showStyle(const FontStyle& style); // only when it differs from ShownFontStyle
    void setStyleButtons(const FontStyle& style);
    void showAlignment(ParagraphAlignment alignment);
    void showNumbering(ParagraphNumbering numbering);
    FontRequest requestFrom(const FontChoice& start);
    void fontForSelection(const FontChoice& start);
    void displayFont(const FontChoice& start, const LeftSide& left);

    Editor& right_;
    Prompter& prompter_;
    DisplayFont& displayFont_;
    FormatControls controls_;
    std::function<void()> updateFormatRect_;
    // The dialog's font as last applied or chosen, which the style buttons take at the end.
    QFont dialogFont_;
};
