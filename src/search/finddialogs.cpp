// The find and replace dialogs: their controls, the enabling of their buttons and the events
// they send.
#include "search/finddialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ---- what both dialogs have

// Screen readers name a field by its label without the colon.
QLineEdit* FindDialogBase::addTextRow(const QString& caption, const char* name) {
    auto* label = new QLabel(caption, this);
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(kFindTextMaxLength);
    field->setMinimumWidth(240);
    // chopped(1) drops the last character unseen, so a caption passed here must end in its colon.
    field->setAccessibleName(spokenCaption(caption).chopped(1));
    // Makes the label's Alt shortcut move the focus to the field.
    label->setBuddy(field);
    // Every row holds two widgets, so half the count is the next free row: 0 for the find text,
    // then 2 / 2 = 1 for the replacement.
    const int row = texts_->count() / 2;
    texts_->addWidget(label, row, 0);
    texts_->addWidget(field, row, 1);
    return field;
}

// The parent matters for radio buttons: those sharing one parent exclude each other.
template <typename Button>
Button* FindDialogBase::makeChoice(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new Button(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(spokenCaption(caption));
    return button;
}

void FindDialogBase::orderTabStops(std::initializer_list<QWidget*> order) {
    // Links neighbours pair by pair; the first widget has none before it, so it just becomes the
    // start of the chain.
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

FindDialogBase::FindDialogBase(FindDialogKind kind, const QString& title, QWidget* parent)
    : FixedDialog(parent), kind_(kind) {
    setWindowTitle(title);
    // The editors stay usable while the dialog is open.
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    // The layout holds the dialog at the size its contents need, so rows and buttons added later
    // by a derived constructor still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    texts_ = new QGridLayout;
    options_ = new QHBoxLayout;
    buttons_ = new QHBoxLayout;
    layout->addLayout(texts_);
    layout->addLayout(options_);
    layout->addStretch();
    layout->addLayout(buttons_);

    FindEdit = addTextRow(QStringLiteral("Fi&nd what:"), "FindEdit");
    WholeWordBox =
        makeChoice<QCheckBox>(QStringLiteral("Match &whole word only"), "WholeWordBox", this);
    MatchCaseBox = makeChoice<QCheckBox>(QStringLiteral("Match &case"), "MatchCaseBox", this);
    auto* checks = new QVBoxLayout;
    checks->addWidget(WholeWordBox);
    checks->addWidget(MatchCaseBox);
    checks->addStretch();
    options_->addLayout(checks);
    options_->addStretch();

    FindNextButton = makeButton(QStringLiteral("&Find Next"), "FindNextButton", this);
    FindNextButton->setDefault(true); // Enter in either field
    CancelButton = makeButton(QStringLiteral("Cancel"), "CancelButton", this);
    buttons_->addStretch();
    buttons_->addWidget(FindNextButton);
    buttons_->addWidget(CancelButton);

    // The buttons follow the text from here on, but their first state is left to the derived
    // constructors, which call refreshButtons once their own controls exist.
    connect(FindEdit, &QLineEdit::textChanged, this, [this] { refreshButtons(); });
    connect(FindNextButton, &QPushButton::clicked, this, [this] { FindNextButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void FindDialogBase::addOption(QWidget* control) {
    // Lands to the right of the check boxes, since the stretch was added before it.
    options_->addWidget(control);
}

void FindDialogBase::addButtonBeforeCancel(QPushButton* button) {
    // The place is looked up at each call, so buttons keep the order of the calls: Replace, then
    // Replace All, both between Find Next and Cancel.
    buttons_->insertWidget(buttons_->indexOf(CancelButton), button);
}

void FindDialogBase::showFor(FindDialogListener& listener) {
    // Kept as a plain pointer and not owned: the listener must live as long as the dialog can
    // report to it. A later call puts another listener in its place.
    listener_ = &listener;
    show();
    raise();
    activateWindow();
    // Typing replaces the offered text, as in an edit box that gets the focus.
    FindEdit->setFocus();
    FindEdit->selectAll();
}

void FindDialogBase::setFindText(const QString& text) {
    // A changed text sends textChanged, so the buttons are refreshed without a call here.
    FindEdit->setText(text.left(kFindTextMaxLength));
}

void FindDialogBase::setVisible(bool visible) {
    // Centred the first time, like the program's other dialogs; after that it opens where the
    // user left it.
    if (visible && placed_)
        QDialog::setVisible(visible);
    else
        FixedDialog::setVisible(visible);
    // Once shown, it stays true; hiding a dialog that was never shown does not count as placing
    // it.
    placed_ = placed_ || visible;
}

// Esc, the close box and the Cancel button.
void FindDialogBase::reject() {
    // Asked before the base class hides the dialog, as afterwards the answer would be false every
    // time. A reject on a dialog already hidden is not reported.
    const bool wasOpen = isVisible();
    FixedDialog::reject();
    if (wasOpen && listener_)
        listener_->findDialogClosed(kind_);
}

void FindDialogBase::refreshButtons() {
    FindNextButton->setEnabled(!FindEdit->text().isEmpty());
}

// Covers the two boxes that both dialogs have; each dialog adds the direction itself.
FindDialogOptions FindDialogBase::checkedOptions() const {
    FindDialogOptions options;
    options.setFlag(frMatchCase, MatchCaseBox->isChecked());
    options.setFlag(frWholeWord, WholeWordBox->isChecked());
    return options;
}

void FindDialogBase::FindNextButtonClick() {
    // Until showFor has run there is no listener. The text is tested here too, so a listener is
    // never handed an empty search text, whatever the button's state.
    if (listener_ && !FindEdit->text().isEmpty())
        listener_->findNext({kind_, FindEdit->text(), findOptions()});
}

// ---- the find dialog

TFindDialog::TFindDialog(QWidget* parent)
    : FindDialogBase(FindDialogKind::Find, QStringLiteral("Find"), parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    // Being the parent of both radio buttons, the group box makes them exclude each other.
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("DirectionGroup"));
    UpButton = makeChoice<QRadioButton>(QStringLiteral("&Up"), "UpButton", direction);
    DownButton = makeChoice<QRadioButton>(QStringLiteral("&Down"), "DownButton", direction);
    DownButton->setChecked(true);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(UpButton);
    directionRow->addWidget(DownButton);
    addOption(direction);
    // Without this Tab would follow the order of creation and reach Up and Down after Cancel,
    // because the base class made its buttons first.
    orderTabStops(
        {FindEdit, WholeWordBox, MatchCaseBox, UpButton, DownButton, FindNextButton, CancelButton});
    // Needed once by hand: Down was checked before the signal was connected.
    keepTabOnChosenDirection();
    // One button's signal is enough, since choosing Up always unchecks Down.
    connect(DownButton, &QRadioButton::toggled, this, [this] { keepTabOnChosenDirection(); });
    refreshButtons();
}

// The direction is one stop of the Tab walk, at the chosen button, as in the desktop's own
// dialogs; the arrow keys move between the two.
void TFindDialog::keepTabOnChosenDirection() {
    // StrongFocus takes Tab and click, ClickFocus the click alone. With Down chosen, Tab goes from
    // Match case to Down and skips Up, which the mouse can still reach.
    for (QRadioButton* button : {UpButton, DownButton})
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

FindDialogOptions TFindDialog::findOptions() const {
    FindDialogOptions options = checkedOptions();
    // Up has no flag of its own; it is the absence of frDown.
    options.setFlag(frDown, DownButton->isChecked());
    return options;
}

// ---- the replace dialog

TReplaceDialog::TReplaceDialog(QWidget* parent)
    : FindDialogBase(FindDialogKind::Replace, QStringLiteral("Replace"), parent) {
    setObjectName(QStringLiteral("ReplaceDialog1"));
    // Takes the grid's second row, below the find text that the base constructor placed.
    ReplaceEdit = addTextRow(QStringLiteral("Re&place with:"), "ReplaceEdit");
    ReplaceButton = makeButton(QStringLiteral("&Replace"), "ReplaceButton", this);
    ReplaceAllButton = makeButton(QStringLiteral("Replace &All"), "ReplaceAllButton", this);
    addButtonBeforeCancel(ReplaceButton);
    addButtonBeforeCancel(ReplaceAllButton);
    // The replacement is typed right after the text it replaces.
    orderTabStops({FindEdit, ReplaceEdit, WholeWordBox, MatchCaseBox, FindNextButton, ReplaceButton,
                   ReplaceAllButton, CancelButton});

    // Both buttons share one path, and the frReplaceAll flag alone tells the listener which was
    // pressed.
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { report({}); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { report(frReplaceAll); });
    // Comes last because refreshButtons uses the two buttons made above.
    refreshButtons();
}

// The replace dialog offers no direction: it always searches toward the end.
FindDialogOptions TReplaceDialog::findOptions() const {
    return checkedOptions() | frDown;
}

void TReplaceDialog::refreshButtons() {
    // The base looks after Find Next; the two replace buttons follow the same rule, that there
    // must be a text to find. The replacement may stay empty.
    FindDialogBase::refreshButtons();
    const bool offered = !FindEdit->text().isEmpty();
    ReplaceButton->setEnabled(offered);
    ReplaceAllButton->setEnabled(offered);
}

void TReplaceDialog::report(FindDialogOptions extra) {
    // Just the search text must be filled. An empty replacement is passed on as it is, which
    // deletes what it replaces.
    if (listener() && !FindEdit->text().isEmpty())
        listener()->replace({FindEdit->text(), ReplaceEdit->text(), findOptions() | extra});
}
