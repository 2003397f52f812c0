// Message boxes, the Open and Save As dialogs, the number dialog, the filter editor, the template
// picker, the find and replace dialogs and the program's own dialogs, shown for real.
#include "app/qtprompter.h"

#include "app/icons.h"
#include "dialogs/aboutbox.h"
#include "dialogs/fontdialog.h"
#include "dialogs/marginform.h"
#include "dialogs/notesdialog.h"
#include "dialogs/printdialogs.h"
#include "platform/dialogfilter.h"
#include "search/finddialogs.h"
#include "search/numberentry.h"
#include "settings/filtereditor.h"
#include "typing/templatepicker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {
// Puts the program's questions to the user as real dialogs and hands back plain values, with an
// empty optional where a dialog was cancelled. Message boxes and file dialogs are built anew for
// each call. The find and replace dialogs come with the prompter, and the template, notes, About,
// font and margin dialogs are made at first use and then kept as children of parent_. Dialogs that
// are reused get their fields filled from the request before they run, so one call's values do not
// leak into the next.
QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok leaves the switch for the last return, so a value outside the list also gets a usable
// caption. The & marks the Alt key of Yes and No.
QString buttonCaption(MessageButton button) {
    switch (button) {
    case MessageButton::Yes:
        return QStringLiteral("&Yes");
    case MessageButton::No:
        return QStringLiteral("&No");
    case MessageButton::Cancel:
        return QStringLiteral("Cancel");
    case MessageButton::Dismissed:
        return QStringLiteral("Close");
    case MessageButton::Ok:
        break;
    }
    return QStringLiteral("OK");
}

// The answer of Esc and the close box: Cancel, else OK; never No, which may discard work.
std::optional<MessageButton> escapeAnswer(const QList<MessageButton>& buttons) {
    for (const MessageButton b : {MessageButton::Cancel, MessageButton::Ok}) {
        if (buttons.contains(b))
            return b;
    }
    return std::nullopt;
}

// The window manager cuts a caption that its title bar cannot hold ("Save … File:"), and Qt's box
// is only as wide as its caption in the plain font plus 50 pixels. A title bar draws the caption
// in its own font, bold on most desktops (Qt knows it as the title-bar font where the desktop
// gives one, else it is the application's), and keeps room on both sides of a centred caption
// for the window's icon and buttons: here, as wide as four lines of that font are high.
constexpr int kTitleBarSideLines = 4;

int captionWidth(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 2 * kTitleBarSideLines * metrics.height();
}

// The box takes the width of its layout, which it works out again at every showing and change;
// a spacer across the layout holds it at least as wide as the caption needs.
void makeRoomForCaption(QMessageBox& box) {
    QLayout* layout = box.layout();
    if (!layout)
        return;
    const QMargins margins = layout->contentsMargins();
    const int room = captionWidth(box.windowTitle()) - margins.left() - margins.right();
    auto* spacer = new QSpacerItem(qMax(0, room), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(spacer);
}

// Shared by Open and Save As, which set their mode first and pass their own lastName. A cancelled
// dialog leaves lastName as it was.
std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogRequest& request,
                                     QString& lastName) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDirectory(request.initialDir.isEmpty() ? QDir::currentPath() : request.initialDir);
    dialog.setNameFilters(toQtNameFilters(request.filter));
    // Only the bare name is remembered, so it is offered in whatever directory this request starts
    // in: after /a/notes.txt, a request starting in /b offers notes.txt there.
    if (!lastName.isEmpty())
        dialog.selectFile(lastName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    lastName = QFileInfo(chosen).fileName();
    return chosen;
}
} // namespace

// numberDialog and filterEditor are held by reference, so both must outlive the prompter.
QtPrompter::QtPrompter(QWidget* parent, TGoToForm1& numberDialog, TFilterEditor& filterEditor)
    : parent_(parent), numberDialog_(numberDialog), filterEditor_(filterEditor),
      findDialog_(new TFindDialog(parent)), replaceDialog_(new TReplaceDialog(parent)) {
}

MessageButton QtPrompter::ask(const MessageRequest& request) {
    QList<MessageButton> buttons = request.buttons;
    if (buttons.isEmpty())
        buttons << MessageButton::Ok;

    QMessageBox box(boxIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    parent_);
    box.setTextFormat(Qt::PlainText); // texts hold file names, never markup
    if (request.captionRole == CaptionRole::Question) {
        box.setText(request.caption);
        box.setInformativeText(request.text);
    } else if (request.captionRole == CaptionRole::Note) {
        box.setInformativeText(request.caption);
    }
    // One role for all, so that the buttons stand in the order asked for on every desktop.
    QHash<QAbstractButton*, MessageButton> answers;
    for (const MessageButton b : buttons) {
        QPushButton* button = box.addButton(buttonCaption(b), QMessageBox::ActionRole);
        answers.insert(button, b);
        if (answers.size() == 1)
            box.setDefaultButton(button);
    }
    const auto onEscape = escapeAnswer(buttons);
    if (onEscape) {
        box.setEscapeButton(answers.key(*onEscape));
    } else {
        // Esc and the close box need a button to stand for them; this one is never shown.
        QPushButton* dismiss = box.addButton(QStringLiteral("Dismiss"), QMessageBox::RejectRole);
        dismiss->hide();
        answers.insert(dismiss, MessageButton::Dismissed);
        box.setEscapeButton(dismiss);
    }

    makeRoomForCaption(box);
    box.exec();
    if (const auto it = answers.constFind(box.clickedButton()); it != answers.constEnd())
        return *it;
    return onEscape.value_or(MessageButton::Dismissed);
}

std::optional<QString> QtPrompter::chooseFileToOpen(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, request, lastOpenName_);
}

// AnyFile lets the user type a name that does not exist yet.
std::optional<QString> QtPrompter::chooseFileToSave(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog accepts an existing file without a word, so any question about overwriting is
    // left to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The suffix is added only to a name typed without one: with txt, notes becomes notes.txt.
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    return runFileDialog(dialog, request, lastSaveName_);
}

// The answer is the text as the dialog returns it, not a number; turning it into one is up to the
// caller.
QString QtPrompter::enterNumber(const NumberRequest& request) {
    numberDialog_.TitleText = request.title;
    numberDialog_.PromptText = request.prompt;
    numberDialog_.InitialText = request.initialText;
    return numberDialog_.run();
}

// FilterText and DefExt carry values both ways: they are set from the request and read back after
// an accepted run, before another call can overwrite them.
std::optional<FilterEditResult> QtPrompter::editFilters(const FilterEditRequest& request) {
    filterEditor_.FilterText = request.filterText;
    filterEditor_.DefExt = request.defExt;
    filterEditor_.DefaultFilterText = request.defaultFilterText;
    filterEditor_.DefaultDefExtText = request.defaultDefExtText;
    filterEditor_.GroupTitle = request.groupTitle;
    filterEditor_.ShowDefExt = request.showDefExt;
    if (!filterEditor_.run())
        return std::nullopt;
    return FilterEditResult{filterEditor_.FilterText, filterEditor_.DefExt};
}

std::optional<TemplatePickResult> QtPrompter::pickTemplate(const TemplatePickRequest& request) {
    if (!templatePicker_)
        templatePicker_ = new TTemplate1(parent_);
    return templatePicker_->run(request);
}

void QtPrompter::showFindDialog(FindDialogListener& listener) {
    findDialog_->showFor(listener);
}

void QtPrompter::showReplaceDialog(FindDialogListener& listener) {
    replaceDialog_->showFor(listener);
}

void QtPrompter::setFindDialogText(const QString& text) {
    findDialog_->setFindText(text);
}

// Hides the dialog and does not delete it, because findDialog_ is used again by later calls. The
// replace dialog is not touched.
void QtPrompter::closeFindDialog() {
    findDialog_->hide();
}

void QtPrompter::showNotes() {
    if (!notes_)
        notes_ = new TPadNotes(parent_);
    notes_->run();
}

AboutResult QtPrompter::showAbout(const AboutRequest& request) {
    if (!aboutBox_) {
        aboutBox_ = new TAboutBox(parent_);
        // The artwork is made to the size of Image1, so the box has to exist first; it is set once
        // and stays for later showings.
        aboutBox_->setArtwork(aboutArtwork(aboutBox_->Image1->size()));
    }
    return {aboutBox_->run(request.versionText)};
}

std::optional<FontChoice> QtPrompter::chooseFont(const FontRequest& request) {
    if (!fontDialog_)
        fontDialog_ = new TFontDialog(parent_);
    return fontDialog_->run(request);
}

// The form's two margins are input and result at once, so they are set before each run and a
// cancelled edit cannot show up in the next one.
std::optional<Margins> QtPrompter::editMargins(const MarginRequest& request) {
    if (!marginForm_)
        marginForm_ = new TMarginForm(parent_);
    marginForm_->MarginLeft = request.left;
    marginForm_->MarginRight = request.right;
    if (!marginForm_->run())
        return std::nullopt;
    return Margins{marginForm_->MarginLeft, marginForm_->MarginRight};
}

// Without a printer there is nothing to ask about, and the caller sees the same empty result as
// for a cancelled dialog.
std::optional<PrintChoice> QtPrompter::askPrint(const PrintRequest& request) {
    if (!request.printer)
        return std::nullopt;
    return showPrintDialog(request, parent_);
}

void QtPrompter::setUpPage(QPrinter* printer) {
    if (printer)
        showPageSetupDialog(*printer, parent_);
}
