// The main window's life: building and wiring its parts, running commands through the error
// box, its events (hints, resizes, the copy key, close), and what the pad operations ask of it.
#include "app/mainform.h"

#include "app/qtprompter.h"
#include "dialogs/printdialogs.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/filewatch.h"
#include "platform/standardinput.h"
#include "search/numberentry.h"
#include "settings/filtereditor.h"
#include "typing/templatesession.h"
#include "typing/typinghook.h"
#include "ui/clipboardcache.h"
#include "ui/padwidgets.h"
#include "ui/statusbar.h"
#include "views/droppedfiles.h"
#include "views/formatrect.h"
#include "views/formatting.h"
#include "views/printing.h"
#include "views/syntaxcolours.h"
#include "views/splitwindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>

MainForm::MainForm(FileSystem& fs, WindowPrompts prompts, Clock* clock, QWidget* parent)
    : QMainWindow(parent), fs_(fs) {
    ui_.build(this);
    goToForm_ = new TGoToForm1(this);
    auto* filterEditor = new TFilterEditor(this);
    if (!prompts.questions) {
        ownPrompter_ = std::make_unique<QtPrompter>(this, *goToForm_, *filterEditor);
        prompts = ownPrompter_.get();
    }
    prompts_ = prompts;
    if (!clock)
        clock = &systemClock();
    clock_ = clock;
    pads_ =
        std::make_unique<Pads>(PadsDeps{*ui_.RichEdit1, *ui_.RichEdit2, fs_, *prompts_.questions,
                                        options_, dialogs_, *this, *clock});
    split_ = std::make_unique<SplitWindow>(SplitParts{*pads_, *ui_.RichEdit1, *ui_.RichEdit2,
                                                      *ui_.Splitter1, *ui_.Panel2, *this,
                                                      options_.LWidth});
    rightColours_ = new SyntaxColours(*ui_.RichEdit1);
    leftColours_ = new SyntaxColours(*ui_.RichEdit2);
    fileWatch_ = makeQtFileWatch();
    fileWatch_->onChange([this] { run([this] { pads_->followShownFile(); }); });
    pads_->setFileWatch(fileWatch_.get());
    status_ = std::make_unique<StatusBar>(ui_.StatusPanels);
    clipboard_ = new ClipboardCache(QApplication::clipboard(), this);

    wireCommands();
    wireOptions();
    wireEditors();
    typingHook_ = std::make_unique<TypingHook>(
        typing_, options_, [this] { showRightStatus(); },
        [this] { status_->ShowCaretPos(*ui_.RichEdit1); });
    // The shown pad's changes go to disk by themselves (the pads decide when).
    auto* keeper = new QTimer(this);
    connect(keeper, &QTimer::timeout, this,
            [this] { run([this] { pads_->keepShownPadIfDue(); }); });
    keeper->start(1000);
    ui_.RichEdit1->setKeyHook(typingHook_.get());
    lookAtClipboard();
    showRightStatus();
    status_->ShowCaretPos(*ui_.RichEdit1);
}

MainForm::~MainForm() = default;

namespace {
// The command line hands its names to the pad table's start-up loader.
class PadsStartupFiles final : public StartupFiles {
  public:
    explicit PadsStartupFiles(Pads& pads) : pads_(pads) {}
    QString load(const QString& name) override { return pads_.acceptStartupFile(name); }
    void takeFirstFile(const QString& acceptedName) override {
        pads_.takeFirstStartupFile(acceptedName);
    }

  private:
    Pads& pads_;
};
} // namespace

void MainForm::FormCreate(const QString& programDir, const QStringList& arguments,
                          const QString& settingsPath) {
    if (!settingsPath.isEmpty())
        readStoredMaxLength(settingsPath);
    ProgramDir = programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + u'/';
    // Installed, the program lives in /usr/bin: the dialogs start where it was started from.
    const QString startDir = fs_.currentDir();
    dialogs_.openDir = startDir.endsWith(u'/') ? startDir : startDir + u'/';
    dialogs_.saveDir = dialogs_.openDir;
    PadsStartupFiles files(*pads_);
    run([&] { walkCommandLine(arguments, requests_, files, fs_, !standardInputIsTerminal()); });
    if (requests_.ReadStandardInput)
        readPipedText();
}

void MainForm::readPipedText() {
    pipedText_ = readStandardInput(
        ui_.RichEdit1->maxLength(),
        {.finished =
             [this](const QByteArray& bytes) { run([&] { pads_->showStandardInput(bytes); }); },
         .tooLarge = [this] { run([this] { pads_->announceTooLarge(QStringLiteral("-")); }); },
         .failed =
             [this](int error) {
                 run([error] { throw CommandError::cannotOpen(QStringLiteral("-"), error); });
             }});
}

void MainForm::run(const std::function<void()>& command) {
    ++commandsRunning_;
    try {
        command();
    } catch (const CommandError& error) {
        showErrorBox(*prompts_.questions, error.message());
    } catch (const std::exception& error) {
        showErrorBox(*prompts_.questions, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        --commandsRunning_;
        throw;
    }
    --commandsRunning_;
    refreshCommands();
}

Editor& MainForm::activeEditor() {
    return pads_->leftSideActive() ? *ui_.RichEdit2 : *ui_.RichEdit1;
}

void MainForm::wireEditors() {
    // Both sides zoom alike, by the View menu's items or Ctrl+wheel over either.
    connect(ui_.RichEdit1, &Editor::zoomChanged, ui_.RichEdit2, &Editor::setZoomSteps);
    connect(ui_.RichEdit2, &Editor::zoomChanged, ui_.RichEdit1, &Editor::setZoomSteps);
    for (Editor* editor : {ui_.RichEdit1, ui_.RichEdit2}) {
        editor->installEventFilter(this);
        // Keys reach the view inside the editor, whichever of its views shows the text.
        for (QWidget* view : editor->findChildren<QAbstractScrollArea*>(Qt::FindDirectChildrenOnly))
            view->installEventFilter(this);
        connect(editor, &Editor::contextMenuRequested, this,
                [this](QPoint at) { ui_.PopupMenu1->popup(at); });
    }
    connect(ui_.RichEdit1, &Editor::selectionMoved, this, &MainForm::RichEdit1SelectionChange);
    connect(ui_.RichEdit1, &Editor::filesDropped, this,
            [this](const QStringList& paths) { run([&] { pads_->openDroppedFiles(paths); }); });
    // Files dropped anywhere on the window but the left side open as pads.
    setAcceptDrops(true);
    connect(ui_.RichEdit2, &Editor::selectionMoved, this, [this] {
        if (!pads_->leftSideActive())
            return;
        status_->ShowCaretPos(*ui_.RichEdit2);
        refreshCommands();
    });
    connect(ui_.RichEdit1, &Editor::entered, this, [this] { sideEntered(false); });
    connect(ui_.RichEdit2, &Editor::entered, this, [this] { sideEntered(true); });
    // Qt reports the caret's move within the edit, before the text counts as modified; the
    // modified mark follows once it does, as after any edit.
    connect(ui_.RichEdit1, &Editor::modificationChanged, this, [this] {
        if (typing_.SelChangeSuppressed)
            return;
        status_->showModifiedMark(*ui_.RichEdit1, memory_);
        refreshCommands();
    });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == ui_.RichEdit1 || watched == ui_.RichEdit2)
            UpdateFormatRect();
        break;
    case QEvent::KeyPress:
        // The editors copy with their own key; the Paste button follows the clipboard once the
        // key has done its work, as the Copy command does.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            QTimer::singleShot(0, this, [this] {
                lookAtClipboard();
                refreshCommands();
            });
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ShowMenuHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    schedulePaintWork();
}

void MainForm::schedulePaintWork() {
    // The first-paint work may open dialogs, which must not run inside a paint event: it runs
    // as soon as the event loop has painted the window, and again while work is left over.
    QTimer::singleShot(0, this, [this] {
        bool paintAgain = false;
        run([&] { paintAgain = pads_->FormPaint(requests_); });
        if (paintAgain)
            schedulePaintWork();
    });
}

QStringList MainForm::droppedFiles(const QDropEvent& event) const {
    return filesTakenByDrop(event.mimeData(), childAt(event.position().toPoint()), *ui_.RichEdit2);
}

void MainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(*event).isEmpty())
        event->acceptProposedAction();
}

void MainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedFiles(*event).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainForm::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedFiles(*event);
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    run([&] { pads_->openDroppedFiles(paths); });
}

void MainForm::closeEvent(QCloseEvent* event) {
    // Ending cannot be cancelled: every pad with unsaved changes is settled first, then the
    // settings are stored.
    run([this] { pads_->closeAtExit(); });
    run([this] { writeSettingsAtExit(); });
    event->accept();
}

void MainForm::ShowMenuHint(const QString& hint) {
    if (status_->ShowMenuHint(hint))
        return;
    if (pads_->leftSideActive())
        showLeftStatus();
    else
        showRightStatus();
}

void MainForm::UpdateFormatRect() {
    ::UpdateFormatRect(*ui_.RichEdit1, *ui_.RichEdit2, ui_.RichEdit2->isVisibleTo(this));
}

// The pad and history items' captions and hints are rules over the names.
void MainForm::padTableChanged() {
    refreshCommands();
}

void MainForm::padTabsChanged() {
    syncTabBar(*ui_.TabControl1, pads_->tabs());
}

// The formatting buttons and the font item follow the mode at once.
void MainForm::fileModeChanged(bool) {
    refreshCommands();
}

void MainForm::setSaveDue(bool due) {
    memory_.saveLit = due;
}

void MainForm::showRightStatus() {
    const Editor& right = *ui_.RichEdit1;
    status_->ShowRightStatus(right, typing_.InsertMode, pads_->currentFile(), memory_);
    rightColours_->setFileName(pads_->currentFile());
    formatting_->reflectSelection(); // a pad just shown may start in another format
    refreshCommands();
}

void MainForm::showLeftStatus() {
    status_->ShowLeftStatus(pads_->leftFile(), pads_->currentFile());
    leftColours_->setFileName(pads_->leftFile());
}

void MainForm::updateFormatRect() {
    UpdateFormatRect();
}

void MainForm::resetEditor(Editor& editor) {
    ResetEditor(editor, displayFont_, options_);
}

void MainForm::historyChanged() {
    refreshCommands();
}

void MainForm::showCaretPos() {
    status_->ShowCaretPos(*ui_.RichEdit1);
}
