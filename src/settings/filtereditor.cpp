// The window `TFilterEditor`: its controls, and the handlers that keep the name list, the edit
// boxes and the entry table in step.
#include "settings/filtereditor.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// An arrow has no caption, so the spoken name is what a screen reader can announce.
QToolButton* makeArrowButton(Qt::ArrowType arrow, const char* name, const QString& spoken,
                             QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAccessibleName(spoken);
    button->setFixedSize(32, 32);
    return button;
}

// The label needs its caption before this call, because the field's spoken name is taken from it:
// "Name:" becomes "Name".
QLineEdit* makeField(QLabel* label, const char* name, int maxLength, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    QString spoken = label->text();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    field->setAccessibleName(spoken);
    label->setBuddy(field);
    return field;
}

QLabel* makeLabel(const QString& caption, const char* name, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

// Builds the controls once, without contents; FormShow fills them each time the window is shown.
// The widgets belong to their Qt parents, so nothing here is deleted by hand.
TFilterEditor::TFilterEditor(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("FilterEditor"));
    setWindowTitle(QStringLiteral("Dialog Filter Editor"));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Filter names"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    UpButton = makeArrowButton(Qt::UpArrow, "UpButton", QStringLiteral("Up"), GroupBox1);
    DnButton = makeArrowButton(Qt::DownArrow, "DnButton", QStringLiteral("Down"), GroupBox1);

    Label3 = makeLabel(QStringLiteral("Default Ext:"), "Label3", GroupBox1);
    Edit3 = makeField(Label3, "Edit3", 3, GroupBox1);
    Edit3->setFixedWidth(60);
    Label1 = makeLabel(QStringLiteral("Name:"), "Label1", GroupBox1);
    Edit1 = makeField(Label1, "Edit1", 64, GroupBox1);
    Label2 = makeLabel(QStringLiteral("Filter:"), "Label2", GroupBox1);
    Edit2 = makeField(Label2, "Edit2", 64, GroupBox1);

    NewButton = makeButton(QStringLiteral("&New"), "NewButton", GroupBox1);
    DelButton = makeButton(QStringLiteral("&Delete"), "DelButton", GroupBox1);
    DefsButton = makeButton(QStringLiteral("De&faults"), "DefsButton", GroupBox1);
    OKButton = makeButton(QStringLiteral("&OK"), "OKButton", this);
    OKButton->setDefault(true);
    CanButton = makeButton(QStringLiteral("&Cancel"), "CanButton", this);

    // The inner layouts are created without a parent and are taken over by the layout they are
    // added to.
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(UpButton);
    arrows->addWidget(DnButton);
    arrows->addStretch();

    auto* fields = new QVBoxLayout;
    fields->addWidget(Label3);
    fields->addWidget(Edit3);
    fields->addSpacing(8);
    fields->addWidget(Label1);
    fields->addWidget(Edit1);
    fields->addSpacing(8);
    fields->addWidget(Label2);
    fields->addWidget(Edit2);
    fields->addStretch();

    auto* table = new QHBoxLayout;
    table->addWidget(ListBox1, 1);
    table->addLayout(arrows);
    table->addLayout(fields, 1);

    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(NewButton);
    tableButtons->addWidget(DelButton);
    tableButtons->addWidget(DefsButton);
    tableButtons->addStretch();

    auto* group = new QVBoxLayout(GroupBox1);
    group->addLayout(table, 1);
    group->addLayout(tableButtons);

    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(OKButton);
    closeButtons->addWidget(CanButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(closeButtons);
    setFixedSize(553, 331);

    // The list follows the user's choice of row; rows chosen by the program are set with the
    // list's signals blocked. The boxes report only what the user types, so a text cut short by
    // a box's length limit is not written back unless the user edits it.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] { Edit2Change(); });
    connect(Edit3, &QLineEdit::textEdited, this, [this] { Edit3Change(); });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
    connect(DelButton, &QPushButton::clicked, this, [this] { DelButtonClick(); });
    connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
    connect(DnButton, &QToolButton::clicked, this, [this] { DnButtonClick(); });
    connect(DefsButton, &QPushButton::clicked, this, [this] { DefsButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CanButton, &QPushButton::clicked, this, [this] { CanButtonClick(); });
}

bool TFilterEditor::run() {
    // Blocks until the window closes. Accepted is cleared by FormShow and set only by
    // OKButtonClick, so every other way out yields false.
    exec();
    return Accepted;
}

// Esc and the window's close box arrive here as well as the Cancel button.
void TFilterEditor::reject() {
    CanButtonClick();
}

void TFilterEditor::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    if (!event->spontaneous()) // not when the window system merely re-shows it
        FormShow();
}

void TFilterEditor::FormShow() {
    // Clears the answer of an earlier run, since the same window can be shown again.
    Accepted = false;
    Label3->setVisible(ShowDefExt);
    Edit3->setVisible(ShowDefExt);
    if (ShowDefExt)
        Edit3->setText(DefExt);
    GroupBox1->setTitle(GroupTitle);
    clearLists();
    // The order matters: parsing fills the table and the list, selecting needs a row to exist, and
    // the button states are read from the table after that.
    ParseFilter();
    SelectEntry(0);
    UpdateButtons();
}

void TFilterEditor::ListBox1Click() {
    const int row = ListBox1->currentRow();
    // The row is -1 when the list has no current row, and there is no entry to show then.
    if (row < 0)
        return;
    SelectEntry(row);
    UpdateButtons();
}

void TFilterEditor::Edit1Change() {
    entries_.setName(Edit1->text());
    // Changes the one row in place. Going through showNames would rebuild the list and lose its
    // current row while the user types.
    if (QListWidgetItem* item = ListBox1->item(entries_.CurrentEntry()))
        item->setText(Edit1->text());
}

void TFilterEditor::Edit2Change() {
    entries_.setPattern(Edit2->text());
}

void TFilterEditor::Edit3Change() {
    // Goes straight into DefExt with each edit, whereas names and patterns stay in entries_ until
    // OK builds FilterText from them.
    DefExt = Edit3->text();
}

void TFilterEditor::NewButtonClick() {
    entries_.NewEntry();
    // The list has to be refilled before SelectEntry, which can only make an existing row current.
    showNames();
    SelectEntry(entries_.LastEntry());
    UpdateButtons();
}

void TFilterEditor::DelButtonClick() {
    entries_.DeleteEntry();
    showNames();
    // CurrentEntry is read after the deletion, so the table decides which entry takes the place of
    // the deleted one.
    SelectEntry(entries_.CurrentEntry());
    UpdateButtons();
}

void TFilterEditor::UpButtonClick() {
    entries_.MoveUp();
    showNames();
    // Refilling the list drops its current row; selecting the table's current entry again restores
    // it after the move.
    SelectEntry(entries_.CurrentEntry());
    UpdateButtons();
}

void TFilterEditor::DnButtonClick() {
    entries_.MoveDown();
    showNames();
    SelectEntry(entries_.CurrentEntry());
    UpdateButtons();
}

void TFilterEditor::DefsButtonClick() {
    // Replaces FilterText at once rather than on OK, then refills the window from it as FormShow
    // does. Edits still held in entries_ are dropped.
    FilterText = DefaultFilterText;
    DefExt = DefaultDefExtText;
    // Setting the text from code does not emit textEdited, so Edit3Change does not run and DefExt
    // has to be assigned separately, as above.
    Edit3->setText(DefExt);
    clearLists();
    ParseFilter();
    SelectEntry(0);
    UpdateButtons();
}

void TFilterEditor::OKButtonClick() {
    // Must come before clearLists, which empties the table that the filter is built from.
    FilterText = entries_.BuildFilter();
    Accepted = true;
    clearLists();
    accept();
}

void TFilterEditor::CanButtonClick() {
    clearLists();
    // The base class is named explicitly because a plain reject() would reach the override, which
    // calls this handler again without end.
    FixedDialog::reject();
}

void TFilterEditor::ParseFilter() {
    entries_.ParseFilter(FilterText);
    showNames();
}

// Makes entry k current and brings the list row and both edit boxes in line with it. The table
// must hold at least one entry here, because the entry is fetched by its row below.
void TFilterEditor::SelectEntry(int k) {
    entries_.SelectEntry(k);
    // The row is read back from the table instead of using k, so the list and the boxes show
    // whatever entry the table settled on.
    const int row = entries_.CurrentEntry();
    {
        // Unblocked, a changed row would call ListBox1Click and so enter SelectEntry a second
        // time. The braces end the blocking before the boxes are filled.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(row);
    }
    const FilterEntry& entry = entries_.entries().at(row);
    Edit1->setText(entry.name);
    Edit2->setText(entry.pattern);
    // Puts the keyboard in the name box after every selection, including a click on a list row.
    Edit1->setFocus();
}

void TFilterEditor::UpdateButtons() {
    // The table alone works out what is possible at its current entry, so this has to follow each
    // change of entries or selection.
    const FilterButtons state = entries_.UpdateButtons();
    UpButton->setEnabled(state.up);
    DnButton->setEnabled(state.down);
    NewButton->setEnabled(state.add);
    DelButton->setEnabled(state.remove);
}

void TFilterEditor::clearLists() {
    // Empties the table and then the visible list, so that no row is left without an entry behind
    // it.
    entries_.clear();
    showNames();
}

// ListBox1 shows the names of the table, one row per entry.
void TFilterEditor::showNames() {
    // Clearing and refilling can change the current row, which would otherwise run ListBox1Click
    // halfway through. No row is chosen here, so callers that go on showing entries call
    // SelectEntry next.
    const QSignalBlocker blocker(ListBox1);
    QStringList names;
    for (const FilterEntry& entry : entries_.entries())
        names << entry.name;
    ListBox1->clear();
    ListBox1->addItems(names);
}
