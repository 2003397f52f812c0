// The number-entry dialog `TGoToForm1`: fields, controls and the digit-only entry rules.
#include "search/numberentry.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

TGoToForm1::TGoToForm1(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("GoToForm1"));
    setWindowTitle(QStringLiteral("Go To Line"));

    Label1 = new QLabel(QStringLiteral("Enter Number"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LineNumEdit1 = new QLineEdit(this);
    LineNumEdit1->setObjectName(QStringLiteral("LineNumEdit1"));
    LineNumEdit1->setAccessibleName(Label1->text());
    Label1->setBuddy(LineNumEdit1);
    GoToOkButton = makeButton(QStringLiteral("&OK"), "GoToOkButton", this);
    GoToOkButton->setDefault(true);
    GoToCancelButton = makeButton(QStringLiteral("&Cancel"), "GoToCancelButton", this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GoToOkButton);
    buttons->addWidget(GoToCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(LineNumEdit1);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(217, 142);

    LineNumEdit1->installEventFilter(this);
    connect(LineNumEdit1, &QLineEdit::textChanged, this, [this] { LineNumEdit1Change(); });
    connect(GoToOkButton, &QPushButton::clicked, this, [this] { GoToOkButtonClick(); });
    connect(GoToCancelButton, &QPushButton::clicked, this, [this] { GoToCancelButtonClick(); });
}

QString TGoToForm1::run() {
    exec();
    return NumberText;
}

// Esc and the window's close box arrive here as well as the Cancel button.
void TGoToForm1::reject() {
    GoToCancelButtonClick();
}

void TGoToForm1::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window system merely re-shows it
        FormShow();
}

bool TGoToForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LineNumEdit1 && event->type() == QEvent::KeyPress)
        return LineNumEdit1KeyPress(static_cast<QKeyEvent*>(event));
    return FixedDialog::eventFilter(watched, event);
}

void TGoToForm1::FormShow() {
    NumberText = InitialText;
    if (!PromptText.isEmpty()) {
        Label1->setText(PromptText);
        LineNumEdit1->setAccessibleName(PromptText);
    }
    if (!TitleText.isEmpty())
        setWindowTitle(TitleText);
    LineNumEdit1->setText(NumberText);
    LineNumEdit1->selectAll(); // typing replaces the offered number, as an edit box does on entry
    LineNumEdit1->setFocus();
}

bool TGoToForm1::LineNumEdit1KeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        GoToOkButtonClick();
        return true;
    }
    // Shortcuts such as Ctrl+V are commands, not characters; what they insert is checked by
    // LineNumEdit1Change. Backspace, Tab and Esc have control characters as text.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint())
        return false;
    return !allDigits(text);
}

void TGoToForm1::LineNumEdit1Change() {
    if (EditGuard)
        return;
    EditGuard = true;
    const QString text = LineNumEdit1->text();
    if (allDigits(text)) {
        NumberText = text;
    } else {
        // Undo the change, leaving the caret where it was before the added characters.
        const qsizetype c = LineNumEdit1->cursorPosition();
        const qsizetype L = text.size();
        const qsizetype K = NumberText.size();
        LineNumEdit1->setText(NumberText);
        LineNumEdit1->setCursorPosition(int(qBound<qsizetype>(0, c + K - L, K)));
    }
    EditGuard = false;
}

void TGoToForm1::GoToOkButtonClick() {
    accept();
}

void TGoToForm1::GoToCancelButtonClick() {
    NumberText.clear();
    FixedDialog::reject();
}
