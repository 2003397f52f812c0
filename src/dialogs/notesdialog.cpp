// The notes dialog's widgets and keys.
#include "dialogs/notesdialog.h"

#include "dialogs/notestext.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kClientWidth = 507;
constexpr int kClientHeight = 372;
constexpr int kPanelHeight = 38;
} // namespace

TPadNotes::TPadNotes(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("PadNotes"));
    setWindowTitle(QStringLiteral("Quillet Notes:"));
    setFixedSize(kClientWidth, kClientHeight);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Read-only, yet the arrows, Page Up and Down move through the text.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The option lines of the notes part an option from its meaning with a tab.
    Memo1->setTabStopDistance(
        Memo1->fontMetrics().horizontalAdvance(QStringLiteral("  +T name  ")));
    Memo1->setPlainText(quilletNotesText());
    Memo1->setAccessibleName(QStringLiteral("Quillet Notes"));
    Memo1->installEventFilter(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHeight);
    Button1 = makeButton(QStringLiteral("&OK"), "Button1", Panel1);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addStretch();
    panelLayout->addWidget(Button1);
    panelLayout->addStretch();

    // The style's margins, as the other dialogs have, keep the text off the dialog's border.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);
}

void TPadNotes::run() {
    exec();
}

void TPadNotes::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    Memo1->setFocus();
}

// The dialog sees the text's keys first: Enter closes it as Esc does, where a text box would
// otherwise take the key.
bool TPadNotes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            reject();
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}
