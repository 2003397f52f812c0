// The font dialog's widgets, what they show of a font and what they make of it.
#include "dialogs/fontdialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The styles in list order: bit 0 italic, bit 1 bold.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Only suggestions for the drop-down list; the box also takes typed sizes.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The buddy gets the focus when the caption's Alt key is pressed, which the lists and boxes cannot
// offer themselves.
QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFontDialog::TFontDialog(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("Font"));

    name_ = new QFontComboBox(this);
    name_->setObjectName(QStringLiteral("FontName"));
    name_->setEditable(true);
    style_ = new QListWidget(this);
    style_->setObjectName(QStringLiteral("FontStyle"));
    for (const char* style : kStyles)
        style_->addItem(QString::fromLatin1(style));
    // The row height is known only once the list has items, so this follows the loop. Five row
    // heights leave room for the four styles and the frame.
    style_->setMaximumHeight(style_->sizeHintForRow(0) * 5);
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("FontSize"));
    size_->setEditable(true);
    // Any size the fonts can take, not only the listed ones.
    size_->lineEdit()->setValidator(new QIntValidator(1, 1638, size_));
    for (int size : kSizes)
        size_->addItem(QString::number(size));

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    underline_ = new QCheckBox(QStringLiteral("&Underline"), effects);
    underline_->setObjectName(QStringLiteral("FontUnderline"));
    strikeOut_ = new QCheckBox(QStringLiteral("Stri&keout"), effects);
    strikeOut_->setObjectName(QStringLiteral("FontStrikeOut"));
    colorButton_ = makeButton(QStringLiteral("C&olor..."), "FontColor", effects);
    auto* effectsColumn = new QVBoxLayout(effects);
    effectsColumn->addWidget(strikeOut_);
    effectsColumn->addWidget(underline_);
    effectsColumn->addWidget(colorButton_);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    sample_ = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    sample_->setObjectName(QStringLiteral("FontSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumSize(160, 48);
    auto* sampleColumn = new QVBoxLayout(sampleBox);
    sampleColumn->addWidget(sample_);

    ok_ = makeButton(QStringLiteral("OK"), "FontOK", this);
    ok_->setDefault(true);
    cancel_ = makeButton(QStringLiteral("Cancel"), "FontCancel", this);
    apply_ = makeButton(QStringLiteral("&Apply"), "FontApply", this);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(QStringLiteral("&Font:"), name_, this), 0, 0);
    grid->addWidget(caption(QStringLiteral("Font st&yle:"), style_, this), 0, 1);
    grid->addWidget(caption(QStringLiteral("&Size:"), size_, this), 0, 2);
    grid->addWidget(name_, 1, 0, Qt::AlignTop);
    grid->addWidget(style_, 1, 1);
    grid->addWidget(size_, 1, 2, Qt::AlignTop);
    grid->addWidget(effects, 2, 0);
    grid->addWidget(sampleBox, 2, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid);
    row->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Hands over the current choice and leaves the dialog open. applyNow_ is empty when the caller
    // gave no callback, and then the button does nothing.
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (applyNow_)
            applyNow_(choice());
    });
    connect(colorButton_, &QPushButton::clicked, this, &TFontDialog::chooseColor);
    // Connected after every widget exists, because showSample() goes through choice(), which reads
    // all of them whichever one changed.
    connect(name_, &QFontComboBox::currentFontChanged, this, &TFontDialog::showSample);
    connect(style_, &QListWidget::currentRowChanged, this, &TFontDialog::showSample);
    connect(size_, &QComboBox::currentTextChanged, this, &TFontDialog::showSample);
    connect(underline_, &QCheckBox::toggled, this, &TFontDialog::showSample);
    connect(strikeOut_, &QCheckBox::toggled, this, &TFontDialog::showSample);
}

// Fills the widgets from the request, then waits for OK or Cancel. Cancel returns nothing, but it
// does not take back what Apply has already handed to the caller.
std::optional<FontChoice> TFontDialog::run(const FontRequest& request) {
    load(request.start);
    applyNow_ = request.apply;
    const bool accepted = exec() == QDialog::Accepted;
    // The callback belongs to this one call, so it is dropped before returning and cannot be run
    // later with objects that are gone.
    applyNow_ = nullptr;
    if (!accepted)
        return std::nullopt;
    return choice();
}

// The setters raise the change signals, so the sample is redrawn from half-loaded values along the
// way; the redraw at the end shows the complete font.
void TFontDialog::load(const FontChoice& choice) {
    const QFont& font = choice.font;
    name_->setCurrentFont(font);
    // The font box may settle on another family when the wanted one is not installed; writing the
    // name into the edit field keeps the requested one.
    name_->setEditText(font.family());
    // The row number is the sum of the style bits: bold and italic give 1 + 2 = 3, the row of Bold
    // Italic. The order of kStyles must keep to this.
    style_->setCurrentRow((font.italic() ? 1 : 0) + (font.bold() ? 2 : 0));
    // pointSize() is -1 for a font whose size was set in pixels; such a font is shown as 10
    // points.
    const int points = font.pointSize() > 0 ? font.pointSize() : 10;
    size_->setEditText(QString::number(points));
    underline_->setChecked(font.underline());
    strikeOut_->setChecked(font.strikeOut());
    setColor(choice.color.isValid() ? choice.color : QColor(Qt::black));
    showSample();
}

// Builds a fresh font from what the widgets show, so properties the dialog has no control for,
// such as letter spacing, are not carried over from the font that was loaded. It is called on
// every change and must cope with half-typed input.
FontChoice TFontDialog::choice() const {
    QFont font;
    // A name that is blank after trimming falls back to the family the font box currently has.
    font.setFamily(name_->currentText().trimmed().isEmpty() ? name_->currentFont().family()
                                                            : name_->currentText().trimmed());
    // currentRow() is -1 when no row is selected; taken as a bit mask that would mean both bold
    // and italic, so it is raised to 0, Regular.
    const int row = std::max(0, style_->currentRow());
    font.setItalic(row & 1);
    font.setBold(row & 2);
    bool ok = false;
    const int points = size_->currentText().toInt(&ok);
    // While the user is retyping the size the field can be empty, and toInt() then fails; 10
    // stands in until there is a number above zero.
    font.setPointSize(ok && points > 0 ? points : 10);
    font.setUnderline(underline_->isChecked());
    font.setStrikeOut(strikeOut_->isChecked());
    return {font, color_};
}

// color_ has to be set before showSample(), which reads it through choice(). The icon is a 16 by
// 16 square filled with the colour.
void TFontDialog::setColor(const QColor& color) {
    color_ = color;
    QPixmap swatch(16, 16);
    swatch.fill(color);
    colorButton_->setIcon(QIcon(swatch));
    showSample();
}

void TFontDialog::chooseColor() {
    const QColor chosen = QColorDialog::getColor(color_, this, QStringLiteral("Color"));
    // A cancelled colour dialog returns an invalid colour, and the present one is kept.
    if (chosen.isValid())
        setColor(chosen);
}

void TFontDialog::showSample() {
    const FontChoice now = choice();
    sample_->setFont(now.font);
    QPalette colours = sample_->palette();
    // QLabel draws its text in the WindowText colour, so that is the entry to change; the rest of
    // the palette is kept.
    colours.setColor(QPalette::WindowText, now.color);
    sample_->setPalette(colours);
}
