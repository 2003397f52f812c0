// The formatting commands of the right side, the font command and the format they show.
#include "views/formatting.h"

#include "editor/editor.h"
#include "platform/filenames.h"
#include "views/displayfont.h"

#include <QPalette>
#include <QTextCharFormat>

FontStyle fontStyleOf(const QFont& font) {
    return {font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

FontChoice selectionFont(const Editor& editor) {
    const QTextCharFormat format = editor.selectionCharFormat();
    // What the format leaves open is the editor's own font and colour. Every attribute is set
    // explicitly, so that the font stays whole when a widget takes it.
    const QFont resolved = format.font().resolve(editor.defaultFont());
    QFont font(resolved.family());
    if (resolved.pointSizeF() > 0)
        font.setPointSizeF(resolved.pointSizeF());
    else
        font.setPixelSize(resolved.pixelSize());
    font.setWeight(resolved.weight());
    font.setItalic(resolved.italic());
    font.setUnderline(resolved.underline());
    font.setStrikeOut(resolved.strikeOut());
    FontChoice choice{font, editor.view()->palette().color(QPalette::Text)};
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        choice.color = format.foreground().color();
    return choice;
}

void applySelectionFont(Editor& editor, const QFont& font, const QColor& color) {
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    if (color.isValid())
        format.setForeground(color);
    editor.setSelectionCharFormat(format);
}

Formatting::Formatting(Editor& right, DialogPrompts& dialogs, DisplayFont& displayFont,
                       std::function<void()> updateFormatRect)
    : right_(right), dialogs_(dialogs), displayFont_(displayFont),
      updateFormatRect_(std::move(updateFormatRect)) {
}

int Formatting::tag(StyleBit bit) const {
    switch (bit) {
    case StyleBit::Bold:
        return ShownFontStyle.bold ? 1 : 0;
    case StyleBit::Italic:
        return ShownFontStyle.italic ? 1 : 0;
    case StyleBit::Underline:
        break;
    }
    return ShownFontStyle.underline ? 1 : 0;
}

void Formatting::reflectSelection() {
    if (right_.plainTextMode())
        return;
    ShownFontStyle = fontStyleOf(selectionFont(right_).font);
    ShownNumbering = right_.paragraphNumbering();
    ShownAlignment = right_.paragraphAlignment();
}

void Formatting::alignParagraphs(ParagraphAlignment alignment) {
    right_.setParagraphAlignment(alignment);
    ShownAlignment = alignment;
}

void Formatting::Bullets1Click() {
    // What the places show, not the mark Qt flipped on the press itself.
    const bool bullet = ShownNumbering != ParagraphNumbering::Bullet;
    const ParagraphNumbering numbering =
        bullet ? ParagraphNumbering::Bullet : ParagraphNumbering::None;
    right_.setParagraphNumbering(numbering);
    ShownNumbering = numbering;
}

void Formatting::toggleStyle(StyleBit bit) {
    const FontChoice start = selectionFont(right_);
    QFont font = start.font;
    const bool on = tag(bit) != 1;
    switch (bit) {
    case StyleBit::Bold:
        font.setBold(on);
        break;
    case StyleBit::Italic:
        font.setItalic(on);
        break;
    case StyleBit::Underline:
        font.setUnderline(on);
        break;
    }
    applySelectionFont(right_, font, start.color);
    ShownFontStyle = fontStyleOf(font);
}

void Formatting::Font1Click(const LeftSide& left) {
    const FontChoice start = selectionFont(right_);
    dialogFont_ = start.font;
    if (!right_.plainTextMode() || right_.selLength() != 0)
        fontForSelection(start);
    else
        displayFont(start, left);
    // The style buttons take the dialog's style, whether or not it was chosen.
    ShownFontStyle = fontStyleOf(dialogFont_);
    if (updateFormatRect_)
        updateFormatRect_();
}

// Apply gives the selection the dialog's font of that moment.
FontRequest Formatting::requestFrom(const FontChoice& start) {
    return {start, [this](const FontChoice& now) {
                dialogFont_ = now.font;
                applySelectionFont(right_, now.font, now.color);
            }};
}

void Formatting::fontForSelection(const FontChoice& start) {
    const FontRequest request = requestFrom(start);
    if (const std::optional<FontChoice> chosen = dialogs_.chooseFont(request)) {
        dialogFont_ = chosen->font;
        applySelectionFont(right_, chosen->font, chosen->color);
    }
    // An empty text has no character to carry a font: the editor's own takes it.
    if (right_.isEmpty())
        right_.setDefaultFont(dialogFont_);
}

namespace {

// The whole plain text in a new font: no edit of the text, and the caret and the first visible
// line stay where they were.
void restyleWholeText(Editor& editor, const FontChoice& choice) {
    const int caret = editor.selStart();
    const int top = editor.firstVisibleLine();
    editor.setDefaultFont(choice.font);
    if (choice.color.isValid())
        editor.setTextColor(choice.color);
    if (editor.selStart() != caret)
        editor.setSelStart(caret);
    if (editor.firstVisibleLine() != top)
        editor.lineScroll(top - editor.firstVisibleLine());
}

} // namespace

void Formatting::displayFont(const FontChoice& start, const LeftSide& left) {
    const FontRequest request = requestFrom(start);
    const bool wasModified = right_.modified();
    const std::optional<FontChoice> chosen = dialogs_.chooseFont(request);
    if (!chosen)
        return;
    dialogFont_ = chosen->font;
    restyleWholeText(right_, *chosen);
    chooseDisplayFont(displayFont_, chosen->font);
    if (left.editor && left.shown && left.editor->plainTextMode() && !isRichTextName(left.fileName))
        restyleWholeText(*left.editor, *chosen);
    // A display font is no change of the text.
    right_.setModified(wasModified);
    right_.setFocus();
}
