#include "app/mainform.h"

#include "app/qtprompter.h"
#include "editor/editor.h"
#include "pads/padmenus.h"
#include "pads/pads.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "search/gotoline.h"
#include "search/numberentry.h"
#include "settings/filtereditor.h"
#include "typing/typinghook.h"
#include "ui/commandstate.h"
#include "ui/padwidgets.h"
#include "ui/statusbar.h"
#include "views/formatrect.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>

MainForm::MainForm(FileSystem& fs, Prompter* prompter, Clock* clock, QWidget* parent)
    : QMainWindow(parent), fs_(fs) {
    ui_.build(this);
    goToForm_ = new TGoToForm1(this);
    auto* filterEditor = new TFilterEditor(this);
    if (!prompter) {
        ownPrompter_ = std::make_unique<QtPrompter>(this, *goToForm_, *filterEditor);
        prompter = ownPrompter_.get();
    }
    prompter_ = prompter;
    if (!clock)
        clock = &systemClock();
    pads_ = std::make_unique<Pads>(PadsDeps{*ui_.RichEdit1, *ui_.RichEdit2, fs_, *prompter_,
                                            options_, dialogs_, *this, *clock});
    pads_->StartTime = clock->now();
    status_ = std::make_unique<StatusBar>(ui_.StatusPanels, ui_.SaveButton, ui_.PrintButton);

    wireCommands();
    wireOptions();
    wireEditors();
    typingHook_ = std::make_unique<TypingHook>(typing_, [this] { showRightStatus(); });
    ui_.RichEdit1->setKeyHook(typingHook_.get());
    refreshPasteButton();
    showRightStatus();
    status_->ShowCaretPos(*ui_.RichEdit1);
}

MainForm::~MainForm() = default;

namespace {
// The command line hands its names to the pad table's start-up loader.
class PadsStartupFiles final : public StartupFiles {
  public:
    explicit PadsStartupFiles(Pads& pads) : pads_(pads) {}
    QString load(const QString& name) override {
        pads_.reg().PadTarget = name;
        pads_.reg().setPosition(0, 0);
        pads_.ResolveStartupFile();
        return pads_.reg().PadTarget;
    }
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
    dialogs_.openDir = ProgramDir;
    dialogs_.saveDir = ProgramDir;
    PadsStartupFiles files(*pads_);
    run([&] { walkCommandLine(arguments, requests_, files, fs_); });
}

void MainForm::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const CommandError& error) {
        showErrorBox(*prompter_, error.message());
    } catch (const std::exception& error) {
        showErrorBox(*prompter_, QString::fromLocal8Bit(error.what()));
    }
}

void MainForm::on(std::initializer_list<QAction*> items, std::function<void()> handler) {
    for (QAction* item : items)
        connect(item, &QAction::triggered, this, [this, handler] { run(handler); });
}

Editor& MainForm::activeEditor() {
    return pads_->LeftSideActive ? *ui_.RichEdit2 : *ui_.RichEdit1;
}

void MainForm::wireCommands() {
    Editor& right = *ui_.RichEdit1;
    on({ui_.Exit1}, [this] { close(); });
    on({ui_.New1, ui_.NewFileButton1}, [this] { pads_->New1Click(); });
    on({ui_.Open1, ui_.openbutton}, [this] { pads_->Open1Click(); });
    on({ui_.Save1, ui_.SaveButton}, [this] { pads_->Save1Click(); });
    on({ui_.SaveAs1}, [this] { pads_->SaveCurrentAs(); });
    on({ui_.SaveAll1}, [this] { pads_->SaveAll1Click(); });
    on({ui_.Close1, ui_.CloseButton}, [this] { pads_->Close1Click(); });
    on({ui_.CloseAll1}, [this] { pads_->CloseAll1Click(); });
    for (int k = 1; k <= kHistoryCount; ++k)
        on({ui_.MenuFile[k - 1]}, [this, k] { pads_->openHistoryEntry(k); });
    on({ui_.ShowFileTabs1}, [this] { pads_->ShowFileTabs1Click(); });

    on({ui_.Undo1, ui_.Undo2}, [&right] { right.undo(); });
    on({ui_.Cut1, ui_.Cut2, ui_.CutButton}, [&right] { right.cut(); });
    on({ui_.Copy1, ui_.Copy2, ui_.CopyButton}, [this] {
        activeEditor().copy();
        refreshPasteButton();
    });
    on({ui_.Paste1, ui_.Paste2, ui_.PasteButton}, [&right] { right.paste(); });
    on({ui_.SelectAll1}, [&right] { right.selectAllText(); });

    on({ui_.GoToLine1}, [this] {
        if (auto position = goToLine(activeEditor(), *prompter_, options_.FindtoTop))
            status_->setPositionText(*position);
    });
    on({ui_.Endoffile}, [this] { goToLastLine(activeEditor()); });

    for (int k = 1; k <= kPadCount; ++k)
        on({ui_.PFilemenu[k - 1], ui_.parammenu[k - 1]}, [this, k] { pads_->showPad(k); });
    connect(ui_.TabControl1, &QTabBar::currentChanged, this,
            [this](int i) { run([this, i] { pads_->tabClicked(i); }); });

    connect(ui_.File1, &QMenu::aboutToShow, this, &MainForm::File1Click);
    connect(ui_.Edit1, &QMenu::aboutToShow, this, &MainForm::Edit1Click);
    connect(ui_.Pads1, &QMenu::aboutToShow, this, &MainForm::Pads1Click);
    connect(ui_.PopupMenu1, &QMenu::aboutToShow, this, &MainForm::PopupMenu1Popup);
    connect(ui_.Splitter1, &QSplitter::splitterMoved, this, &MainForm::UpdateFormatRect);
}

void MainForm::wireEditors() {
    for (Editor* editor : {ui_.RichEdit1, ui_.RichEdit2}) {
        editor->installEventFilter(this);
        // Keys reach the view inside the editor, whichever of its views shows the text.
        for (QWidget* view : editor->findChildren<QAbstractScrollArea*>(Qt::FindDirectChildrenOnly))
            view->installEventFilter(this);
        connect(editor, &Editor::contextMenuRequested, this,
                [this](QPoint at) { ui_.PopupMenu1->popup(at); });
    }
    connect(ui_.RichEdit1, &Editor::selectionMoved, this, &MainForm::RichEdit1SelectionChange);
    // Qt reports the caret's move within the edit, before the text counts as modified; the
    // modified mark follows once it does, as after any edit.
    connect(ui_.RichEdit1, &Editor::modificationChanged, this, [this] {
        if (!typing_.SelChangeSuppressed)
            status_->showModifiedMark(*ui_.RichEdit1);
    });
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        if (!options_.ShowTHints)
            return true;
        break;
    case QEvent::Resize:
        if (watched == ui_.RichEdit1 || watched == ui_.RichEdit2)
            UpdateFormatRect();
        break;
    case QEvent::ShortcutOverride:
        // A key may reach an Edit-menu item without the menu being opened: its enabling is
        // brought up to date first, as opening the menu would.
        Edit1Click();
        break;
    case QEvent::KeyPress:
        // The editors copy with their own key; the Paste button follows the clipboard once the
        // key has done its work, as the Copy command does.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            QTimer::singleShot(0, this, &MainForm::refreshPasteButton);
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
    if (pads_->LeftSideActive)
        showLeftStatus();
    else
        showRightStatus();
}

void MainForm::refreshPasteButton() {
    ui_.PasteButton->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void MainForm::UpdateFormatRect() {
    ::UpdateFormatRect(*ui_.RichEdit1, *ui_.RichEdit2, ui_.RichEdit2->isVisibleTo(this));
}

CommandContext MainForm::commandContext() const {
    const bool leftActive = pads_->LeftSideActive;
    const Editor& e = leftActive ? *ui_.RichEdit2 : *ui_.RichEdit1;
    CommandContext c;
    c.leftActive = leftActive;
    c.canUndo = ui_.RichEdit1->canUndo();
    c.selLength = e.selLength();
    if (c.selLength == 1)
        c.selectedChar = e.selText().at(0);
    c.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    c.hasLines = e.linesCount() != 0;
    c.lastFindTextSet = !search_.LastFindText.isEmpty();
    c.plainMode = e.plainTextMode();
    c.recording = typing_.Recording;
    c.splitOpen = pads_->leftSideShown;
    c.currentFile = pads_->CurrentFile;
    c.lFilename = pads_->LFilename;
    return c;
}

void MainForm::Edit1Click() {
    const EditMenuState s = editMenuState(commandContext());
    for (auto [item, state] : {std::pair{ui_.Undo1, s.Undo1},
                               {ui_.Cut1, s.Cut1},
                               {ui_.Copy1, s.Copy1},
                               {ui_.Paste1, s.Paste1},
                               {ui_.SelectAll1, s.SelectAll1},
                               {ui_.Find1, s.Find1},
                               {ui_.FindNext1, s.FindNext1},
                               {ui_.Replace1, s.Replace1},
                               {ui_.SelectedPrev1, s.SelectedPrev1},
                               {ui_.SelectedNext1, s.SelectedNext1},
                               {ui_.Matching1, s.Matching1},
                               {ui_.Macro1, s.Macro1},
                               {ui_.MacroRecord1, s.MacroRecord1},
                               {ui_.FlipLocations1, s.FlipLocations1}})
        applyItemState(item, state);
}

void MainForm::PopupMenu1Popup() {
    const PopupMenuState s = popupMenuState(commandContext());
    for (auto [item, state] : {std::pair{ui_.Undo2, s.Undo2},
                               {ui_.Cut2, s.Cut2},
                               {ui_.Copy2, s.Copy2},
                               {ui_.Paste2, s.Paste2},
                               {ui_.Previous2, s.Previous2},
                               {ui_.Next2, s.Next2},
                               {ui_.FindNext2, s.FindNext2},
                               {ui_.Split2, s.Split2},
                               {ui_.FlipFiles2, s.FlipFiles2},
                               {ui_.FlipLocations2, s.FlipLocations2}})
        applyItemState(item, state);
    ui_.N12->setVisible(pads_->table().inUse(1));
    applyPadItemsState(padItemsState(pads_->table(), pads_->CurrentFile), ui_.parammenu);
}

void MainForm::Pads1Click() {
    applyPadItemsState(padItemsState(pads_->table(), pads_->CurrentFile), ui_.PFilemenu);
}

void MainForm::RichEdit1SelectionChange() {
    if (typing_.SelChangeSuppressed)
        return;
    const Editor& right = *ui_.RichEdit1;
    const bool selected = right.selLength() > 0;
    for (QAction* button : {ui_.NextButton, ui_.PreviousButton, ui_.CutButton, ui_.CopyButton})
        button->setEnabled(selected);
    ui_.PrintButton->setEnabled(!right.isEmpty());
    status_->showModifiedMark(right);
    status_->ShowCaretPos(right);
}

void MainForm::padTableChanged() {
    refreshPadCaptions(pads_->table(), ui_.PFilemenu, ui_.parammenu);
}

void MainForm::padTabsChanged() {
    syncTabBar(*ui_.TabControl1, pads_->tabs());
}

void MainForm::fileModeChanged(bool rich) {
    for (QAction* button : {ui_.BulletButton, ui_.LeftJButton, ui_.CenterJButton, ui_.RightJButton,
                            ui_.BoldButton, ui_.ItalicButton, ui_.UnderlineButton})
        button->setVisible(rich);
    ui_.Font1->setText(rich ? QStringLiteral("&Font...") : QStringLiteral("Display &Font..."));
}

void MainForm::setSaveEnabled(bool enabled) {
    ui_.SaveButton->setEnabled(enabled);
}

void MainForm::setPrintEnabled(bool enabled) {
    ui_.PrintButton->setEnabled(enabled);
}

void MainForm::showRightStatus() {
    status_->ShowRightStatus(*ui_.RichEdit1, typing_.InsertMode, pads_->CurrentFile);
}

void MainForm::showLeftStatus() {
    status_->ShowLeftStatus(pads_->LFilename, pads_->CurrentFile);
}

void MainForm::updateFormatRect() {
    UpdateFormatRect();
}

void MainForm::resetEditor(Editor& editor) {
    ResetEditor(editor, displayFont_, options_);
}

void MainForm::historyChanged() {
    refreshHistoryCaptions(pads_->history(), ui_.MenuFile);
}

void MainForm::showCaretPos() {
    status_->ShowCaretPos(*ui_.RichEdit1);
}

void MainForm::File1Click() {
    const Pads& pads = *pads_;
    FileMenuContext c;
    c.twoPads = pads.table().inUse(2);
    c.leftActive = pads.LeftSideActive;
    c.hasLines = ui_.RichEdit1->linesCount() != 0;
    c.modified = ui_.RichEdit1->modified();
    c.splitOpen = pads.leftSideShown;
    c.currentFile = pads.CurrentFile;
    c.lFilename = pads.LFilename;
    for (int k = 1; k <= kHistoryCount; ++k)
        c.historyUsed[k - 1] = !pads.history().entry(k).isEmpty();
    c.showFileList = options_.ShowFileList;
    const FileMenuState s = fileMenuState(c);
    for (auto [item, state] : {std::pair{ui_.New1, s.New1},
                               {ui_.Save1, s.Save1},
                               {ui_.SaveAs1, s.SaveAs1},
                               {ui_.SaveAll1, s.SaveAll1},
                               {ui_.Close1, s.Close1},
                               {ui_.CloseAll1, s.CloseAll1},
                               {ui_.FlipFiles1, s.FlipFiles1},
                               {ui_.N2, s.N2},
                               {ui_.PrintSetup1, s.PrintSetup1},
                               {ui_.Print1, s.Print1}})
        applyItemState(item, state);
    for (int k = 0; k < kHistoryCount; ++k)
        applyItemState(ui_.MenuFile[k], s.MenuFile[k]);
}
