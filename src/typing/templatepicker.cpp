// The template picker dialog.
#include "typing/templatepicker.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Runs a modal dialog that shows two lists in turn, the lines of a set or the set files, and hands
// back one pick. run() keeps the request, fills both lists and enters exec(); a handler that has
// an answer puts it in result_ before accept(), and run() returns it once the dialog closes. Which
// list is hidden is the only record of the current view, so OK and Cancel ask fileView() before
// they act. Key presses on the line list pass through eventFilter(), which searches the request's
// lines with wrap-around.
int nextLineStartingWith(const QStringList& lines, int from, QChar letter) {
    const qsizetype count = lines.size();
    for (qsizetype step = 1; step <= count; ++step) {
        // With 3 lines and from at 2 the steps visit 0, 1 and then 2, so the starting line is
        // tried last and found again when it is the sole match. A from below zero (no current row)
        // starts at 0. An empty list never enters the loop, so the modulo is never by zero.
        const qsizetype i = ((from < 0 ? -1 : from) + step) % count;
        if (lines[i].startsWith(letter, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

TTemplate1::TTemplate1(QWidget* parent) : FixedDialog(parent) {
    setWindowTitle(QStringLiteral("Templates"));
    setObjectName(QStringLiteral("Template1"));
    Label2 = new QLabel(this);
    QFont larger = Label2->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    Label2->setFont(larger);
    Label1 = new QLabel(this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->installEventFilter(this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    OkButton = makeButton(QStringLiteral("&OK"), "OkButton", this);
    CancelButton = makeButton(QStringLiteral("&Cancel"), "CancelButton", this);
    LoadButton = makeButton(QStringLiteral("&Load"), "LoadButton", this);
    NewButton = makeButton(QStringLiteral("&New"), "NewButton", this);
    OkButton->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {OkButton, CancelButton, LoadButton, NewButton})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* lists = new QVBoxLayout;
    lists->addWidget(Label2);
    lists->addWidget(Label1);
    lists->addWidget(ListBox1);
    lists->addWidget(FileListBox1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    setFixedSize(353, 303);

    connect(OkButton, &QPushButton::clicked, this, &TTemplate1::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TTemplate1::CancelButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TTemplate1::LoadButtonClick);
    connect(NewButton, &QPushButton::clicked, this, &TTemplate1::NewButtonClick);
}

std::optional<TemplatePickResult> TTemplate1::run(const TemplatePickRequest& request) {
    request_ = request;
    result_.reset();
    Label2->setText(request.saveAt ? QStringLiteral("Save At:") : QStringLiteral("Select:"));
    Label1->setText(u'(' + request.setName + u')');
    ListBox1->clear();
    ListBox1->addItems(request.lines);
    FileListBox1->clear();
    FileListBox1->addItems(request.setFiles.mid(0, kTemplatePickerMaxSetFiles));
    // The file view needs a file to select; without one a request for it falls back to the lines.
    if (request.fileView && FileListBox1->count() > 0)
        showFileView();
    else
        showTemplateView();
    exec();
    return result_;
}

// isHidden() follows the list's own hide() and show() calls, whereas isVisible() would also be
// false whenever the dialog itself is off the screen.
bool TTemplate1::fileView() const {
    return !FileListBox1->isHidden();
}

void TTemplate1::showTemplateView() {
    FileListBox1->hide();
    NewButton->hide();
    Label1->show();
    ListBox1->show();
    // Coming back from the file view resets the choice to the first line. An empty list gets -1,
    // which OkButtonClick() ignores.
    ListBox1->setCurrentRow(ListBox1->count() > 0 ? 0 : -1);
    ListBox1->setFocus();
}

// Both callers check that the file list has an entry first, so row 0 exists.
void TTemplate1::showFileView() {
    ListBox1->hide();
    Label1->hide();
    FileListBox1->show();
    NewButton->show();
    FileListBox1->setCurrentRow(0);
    FileListBox1->setFocus();
}

void TTemplate1::OkButtonClick() {
    if (fileView()) {
        QListWidgetItem* item = FileListBox1->currentItem();
        if (!item || item->text().isEmpty()) {
            showTemplateView();
            return;
        }
        // This is the bare name from the list, with -1 for the unused line number; the session
        // puts its folder in front.
        result_ = TemplatePickResult{TemplatePickResult::Kind::OpenSet, -1, item->text()};
        accept();
        return;
    }
    const int row = ListBox1->currentRow();
    if (row < 0)
        return; // nothing to choose in an empty list
    result_ = TemplatePickResult{TemplatePickResult::Kind::Line, row, QString()};
    accept();
}

// Going through the virtual reject() makes the button behave as Esc does.
void TTemplate1::CancelButtonClick() {
    reject();
}

void TTemplate1::reject() {
    // Esc and Cancel in the file view only go back to the template view.
    if (fileView() && isVisible()) {
        showTemplateView();
        return;
    }
    result_.reset();
    FixedDialog::reject();
}

void TTemplate1::LoadButtonClick() {
    if (FileListBox1->count() == 0)
        return;
    showFileView();
}

// The result holds the full path from the file dialog, unlike the bare name of OpenSet, and the
// file itself is created by the session. Cancelling the file dialog leaves the picker open as it
// was.
void TTemplate1::NewButtonClick() {
    QFileDialog dialog(this, QStringLiteral("Save New Template As:"), request_.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.tps"));
    dialog.setDefaultSuffix(QStringLiteral("tps"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    result_ = TemplatePickResult{TemplatePickResult::Kind::NewSet, -1,
                                 dialog.selectedFiles().constFirst()};
    accept();
}

bool TTemplate1::eventFilter(QObject* watched, QEvent* event) {
    // A letter jumps to the next line beginning with it, the way list boxes do, one key at a
    // time rather than Qt's typed-ahead words.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The row serves as an index into request_.lines because run() filled the list from
            // those lines in the same order.
            const int row = nextLineStartingWith(request_.lines, ListBox1->currentRow(), text[0]);
            if (row >= 0)
                ListBox1->setCurrentRow(row);
            // The key is consumed even when no line matches, so the list's own type-ahead search
            // never sees it.
            return true;
        }
    }
    return FixedDialog::eventFilter(watched, event);
}
