// The formatting commands of the right side, the font command and the buttons that show the
// selection's formatting.
#include "views/formatting.h"

#include "editor/editor.h"
#include "pads/pads.h"
#include "views/displayfont.h"

#include <QAction>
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

Formatting::Formatting(Editor& right, Prompter& prompter, DisplayFont& displayFont,
                       const FormatControls& controls, std::function<void()> updateFormatRect)
    : right_(right), prompter_(prompter), displayFont_(displayFont), controls_(controls),
      updateFormatRect_(std::move(updateFormatRect)) {
}

QAction* Formatting::styleButton(StyleBit bit) const {
    switch (bit) {
    case StyleBit::Bold:
        return controls_.BoldButton;
    case StyleBit::Italic:
        return controls_.ItalicButton;
    case StyleBit::Underline:
        break;
    }
    return controls_.UnderlineButton;
}

int Formatting::tag(StyleBit bit) const {
    return styleButton(bit)->data().toInt();
}

void Formatting::showStyle(const FontStyle& style) {
    if (style != ShownFontStyle)
        setStyleButtons(style);
}

// The cache stands for all three buttons, so all three follow whenever it is set.
void Formatting::setStyleButtons(const FontStyle& style) {
    const auto show = [this](StyleBit bit, bool on) {
        QAction* button = styleButton(bit);
        button->setChecked(on);
        button->setData(on ? 1 : 0);
    };
    show(StyleBit::Bold, style.bold);
    show(StyleBit::Italic, style.italic);
    show(StyleBit::Underline, style.underline);
    ShownFontStyle = style;
}

void Formatting::showAlignment(ParagraphAlignment alignment) {
    controls_.LeftJButton->setChecked(alignment == ParagraphAlignment::Left);
    controls_.CenterJButton->setChecked(alignment == ParagraphAlignment::Center);
    controls_.RightJButton->setChecked(alignment == ParagraphAlignment::Right);
    ShownAlignment = alignment;
}

void Formatting::showNumbering(ParagraphNumbering numbering) {
    const bool bullet = numbering == ParagraphNumbering::Bullet;
    controls_.BulletButton->setChecked(bullet);
    controls_.Bullets1->setChecked(bullet);
    ShownNumbering = numbering;
}

void Formatting::reflectSelection() {
    if (right_.plainTextMode())
        return;
    showStyle(fontStyleOf(selectionFont(right_).font));
    if (const ParagraphNumbering numbering = right_.paragraphNumbering();
        numbering != ShownNumbering)
        showNumbering(numbering);
    if (const ParagraphAlignment alignment = right_.paragraphAlignment();
        alignment != ShownAlignment)
        showAlignment(alignment);
}

void Formatting::alignParagraphs(ParagraphAlignment alignment) {
    right_.setParagraphAlignment(alignment);
    // Always: the press itself may have put the button up.
    showAlignment(alignment);
}

void Formatting::Bullets1Click() {
    // The cache, not the item's mark, which the press itself may just have flipped.
    const bool bullet = ShownNumbering != ParagraphNumbering::Bullet;
    const ParagraphNumbering numbering =
        bullet ? ParagraphNumbering::Bullet : ParagraphNumbering::None;
    right_.setParagraphNumbering(numbering);
    showNumbering(numbering);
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
    // Always: the press itself flipped its button.
    setStyleButtons(fontStyleOf(font));
}

void Formatting::Font1Click(const LeftSide& left) {
    const FontChoice start = selectionFont(right_);
    dialogFont_ = start.font;
    if (!right_.plainTextMode() || right_.selLength() != 0)
        fontForSelection(start);
    else
        displayFont(start, left);
    // The style buttons take the dialog's style, whether or not it was chosen.
    showStyle(fontStyleOf(dialogFont_));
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
    if (const std::optional<FontChoice> chosen = prompter_.chooseFont(request)) {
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
    const std::optional<FontChoice> chosen = prompter_.chooseFont(request);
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
