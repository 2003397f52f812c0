// The Margins dialog `TMarginForm`: its controls, the key filter of the boxes, the checking of
// their texts, the spin controls and the deferred refresh that shows a stepped value.
#include "dialogs/marginform.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr QChar kInchMark = u'"';
constexpr int kBoxLength = 6;
constexpr int kSpinMax = 150; // tenths: 15.0
constexpr int kRefreshMs = 20;

// The locale of the user's numbers, without thousands separators either way.
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}
} // namespace

QString formatMarginValue(float value, const QLocale& locale) {
    // Two significant digits first, as printf's %g rounds, then one decimal.
    const double rounded = QString::number(double(value), 'g', 2).toDouble();
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded, 'f', 1);
}

std::optional<float> parseMarginText(const QString& text, const QLocale& locale) {
    QString number = text.section(kInchMark, 0, 0);
    if (number.isEmpty())
        number = QStringLiteral("0");
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    return float(value);
}

int truncateNear(double value) {
    constexpr double allowance = 1e-4;
    return int(std::trunc(value + (value < 0 ? -allowance : allowance)));
}

// ---- UpDown ------------------------------------------------------------------------------------

UpDown::UpDown(int min, int max, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(min) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAccessibleName(QStringLiteral("Up"));
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAccessibleName(QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void UpDown::step(int by) {
    emit changing();
    setPosition(position_ + by);
}

// ---- TMarginForm -------------------------------------------------------------------------------

TMarginForm::TMarginForm(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("MarginForm"));
    setWindowTitle(QStringLiteral("Margins"));
    Beep = [] { QApplication::beep(); };

    Label1 = new QLabel(QStringLiteral("Left:"), this);
    Label2 = new QLabel(QStringLiteral("Right:"), this);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    UpDown1 = new UpDown(0, kSpinMax, this);
    UpDown2 = new UpDown(0, kSpinMax, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    const std::pair<QLabel*, QLineEdit*> rows[] = {{Label1, Edit1}, {Label2, Edit2}};
    for (auto [label, box] : rows) {
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        box->installEventFilter(this);
    }
    Button1 = makeButton(QStringLiteral("&OK"), "Button1", this);
    Button1->setDefault(true);
    Button2 = makeButton(QStringLiteral("&Cancel"), "Button2", this);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(kRefreshMs);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(UpDown1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(UpDown2, 1, 2);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(243, 160);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { EditChange(0); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { EditChange(1); });
    connect(UpDown1, &UpDown::changing, this, [this] { UpDownChanging(0); });
    connect(UpDown2, &UpDown::changing, this, [this] { UpDownChanging(1); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TMarginForm::run() {
    exec();
    return MarginAccepted;
}

bool TMarginForm::refreshPending() const {
    return Timer1->isActive();
}

// Esc and the close box are Cancel: only OK applies.
void TMarginForm::reject() {
    Button2Click();
}

void TMarginForm::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window system merely re-shows it
        FormPaint();
}

bool TMarginForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress)
        return EditKeyPress(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    return FixedDialog::eventFilter(watched, event);
}

QString TMarginForm::shownValue(float value) const {
    return formatMarginValue(value, numberLocale()) + kInchMark;
}

// Each showing puts the values into the boxes and the spin controls. The dialog's own writes
// leave the values as they are: OK on untouched boxes keeps what the caller gave.
void TMarginForm::FormPaint() {
    Timer1->stop();
    MarginBusy = true;
    SpinInitialised = true;
    UpDown1->setPosition(truncateNear(double(MarginLeft) * 10));
    UpDown2->setPosition(truncateNear(double(MarginRight) * 10));
    LastGoodText[0] = shownValue(MarginLeft);
    LastGoodText[1] = shownValue(MarginRight);
    if (Edit1->text() != LastGoodText[0])
        Edit1->setText(LastGoodText[0]);
    if (Edit2->text() != LastGoodText[1])
        Edit2->setText(LastGoodText[1]);
    MarginBusy = false;
    Edit1->setFocus();
    Edit1->selectAll(); // typing replaces the offered value, as an edit box does on entry
}

bool TMarginForm::EditKeyPress(QLineEdit* box, QKeyEvent* event) {
    // Shortcuts are commands, not characters; what a paste brings is checked by EditChange.
    // Backspace, Enter (for the default button), Esc and Tab have control characters as text.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    const QString point = numberLocale().decimalPoint();
    if (text == point) {
        if (box->text().contains(point))
            return true;
    } else {
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return true;
        }
    }
    // Six characters typed at most; the dialog's own texts may be longer.
    return box->text().size() - box->selectedText().size() + text.size() > kBoxLength;
}

void TMarginForm::EditChange(int side) {
    // A key typed while the refresh of the previous one is pending is taken too: that refresh
    // only shows this box's own last text again.
    const bool ownRestorePending = Timer1->isActive() && PendingRestore == side;
    if (MarginBusy && !ownRestorePending)
        return;
    MarginBusy = true;
    QLineEdit* box = side == 0 ? Edit1 : Edit2;
    const QString text = box->text();
    // What the user brings in (a paste, a drop) is held to the six characters typing is.
    const bool grownTooLong = text.size() > kBoxLength && text.size() > LastGoodText[side].size();
    const std::optional<float> value =
        grownTooLong ? std::nullopt : parseMarginText(text, numberLocale());
    if (!value) {
        Timer1->stop();
        if (Beep)
            Beep();
        box->setText(LastGoodText[side]);
        MarginBusy = false;
        return;
    }
    LastGoodText[side] = text;
    SavedCaret = box->cursorPosition();
    (side == 0 ? MarginLeft : MarginRight) = *value;
    (side == 0 ? UpDown1 : UpDown2)->setPosition(truncateNear(double(*value) * 10));
    PendingRestore = side;
    Timer1->start();
}

void TMarginForm::UpDownChanging(int side) {
    if (MarginBusy)
        return;
    MarginBusy = true;
    PendingRestore = 2 + side;
    Timer1->start();
}

void TMarginForm::Timer1Timer() {
    Timer1->stop();
    const int side = PendingRestore % 2;
    QLineEdit* box = side == 0 ? Edit1 : Edit2;
    if (PendingRestore < 2) {
        if (box->text() != LastGoodText[side])
            box->setText(LastGoodText[side]);
        box->setCursorPosition(SavedCaret);
    } else {
        const float value = float((side == 0 ? UpDown1 : UpDown2)->position()) / 10.0f;
        (side == 0 ? MarginLeft : MarginRight) = value;
        // The stepped value is good text: a bad entry after it comes back to it.
        LastGoodText[side] = shownValue(value);
        box->setText(LastGoodText[side]);
    }
    MarginBusy = false;
}

void TMarginForm::Button1Click() {
    if (Timer1->isActive()) // a spin click just before OK counts
        Timer1Timer();
    MarginAccepted = true;
    accept();
}

void TMarginForm::Button2Click() {
    MarginAccepted = false;
    FixedDialog::reject();
}
