// The main window's commands: each command's handler, bound once by its id, the snapshot the
// command rules read, and the moments that refresh them (a menu opening, a command key, a
// selection change, the focus moving between the sides, the end of a command).
#include "app/mainform.h"

#include "dialogs/dialogprompts.h"
#include "dialogs/printdialogs.h"
#include "editor/editor.h"
#include "pads/padmenus.h"
#include "pads/pads.h"
#include "search/findcommands.h"
#include "search/gotoline.h"
#include "search/matching.h"
#include "ui/clipboardcache.h"
#include "ui/commandkeys.h"
#include "ui/padtabbar.h"
#include "ui/statusbar.h"
#include "views/formatting.h"
#include "views/margins.h"
#include "views/printing.h"
#include "views/splitwindow.h"
#include "views/wordwrap.h"

#include <QMenu>
#include <QSplitter>
#include <QTabBar>

// Handlers are attached to the command table once, each wrapped in run(), so an error ends that
// command alone and the outermost command finishes with one refresh. The refresh takes a snapshot
// of the pads, the editors, the options and the remembered marks, and hands it to the table. Menu
// openings, selection changes and moves between the sides ask for the same refresh without going
// through run(). The pads, the split, the clipboard cache and the prompts must exist before the
// wiring, while the printer waits for the first print.
void MainForm::bind(CommandId id, std::function<void()> handler) {
    ui_.commands.onTriggered(id, [this, handler](int) { run(handler); });
}

// The inner lambda may borrow k and handler because run() calls it before returning. The outer one
// holds its own copy of handler, since it fires long after this call is over.
void MainForm::bindNumbered(CommandId id, std::function<void(int k)> handler) {
    ui_.commands.onTriggered(id, [this, handler](int k) { run([&] { handler(k); }); });
}

void MainForm::bindRow(const Command& row, std::function<void()> handler) {
    ui_.commands.onTriggered(row, [this, handler] { run(handler); });
}

// The option items share a command id and differ by their number, so the row is looked up by the
// settings field instead.
void MainForm::bindOption(const SettingField& field, std::function<void()> handler) {
    bindRow(optionCommand(field), std::move(handler));
}

void MainForm::wireCommands() {
    using Id = CommandId;
    // The lambdas that capture right outlive this function; they refer to the editor itself, not
    // to this local name.
    Editor& right = *ui_.RichEdit1;
    bind(Id::Exit, [this] { close(); });
    bind(Id::MacroRecord, [this] { MacroRecord1Click(); });
    bind(Id::Macro, [this] { Macro1Click(); });
    bind(Id::New, [this] { pads_->New1Click(); });
    bind(Id::Open, [this] { pads_->Open1Click(); });
    bind(Id::Save, [this] { pads_->Save1Click(); });
    bind(Id::SaveAs, [this] { pads_->SaveAs1Click(); });
    bind(Id::SaveAll, [this] { pads_->SaveAll1Click(); });
    bind(Id::Close, [this] { pads_->Close1Click(); });
    bind(Id::CloseAll, [this] { pads_->CloseAll1Click(); });
    bindNumbered(Id::OpenHistory, [this](int k) { pads_->openHistoryEntry(k); });
    bind(Id::Print,
         [this] { printing().Print1Click(*ui_.RichEdit1, *ui_.RichEdit3, pads_->currentFile()); });
    bind(Id::PrintSetup, [this] { printing().PrintSetup1Click(); });

    bind(Id::Undo, [&right] { right.undo(); });
    bind(Id::Cut, [&right] { right.cut(); });
    // Copy serves whichever side is active, unlike Cut and Paste, which act on the right side. The
    // clipboard is looked at within the command, so the refresh at its end already has the new
    // pasteLit.
    bind(Id::Copy, [this] {
        activeEditor().copy();
        lookAtClipboard();
    });
    bind(Id::Paste, [&right] { right.paste(); });
    bind(Id::SelectAll, [&right] { right.selectAllText(); });
    // With no position returned, the status bar keeps the text it has.
    bind(Id::GoToLine, [this] {
        if (auto position = goToLine(activeEditor(), *prompts_.numbers, options_.FindtoTop))
            status_->setPositionText(*position);
    });
    bind(Id::Endoffile, [this] { activeEditor().goToLastLine(); });
    // The active editor is passed as a function because the focus may change sides between two
    // searches. Commands sent through the last callback get the same error box and refresh as a
    // menu command.
    find_ = std::make_unique<FindCommands>(
        search_, *prompts_.search, FindSides{right, [this]() -> Editor& { return activeEditor(); }},
        options_.FindtoTop, [this](const std::function<void()>& command) { run(command); });
    bind(Id::Find, [this] { find_->Find1Click(); });
    bind(Id::Replace, [this] { find_->Replace1Click(); });
    bind(Id::FindNext, [this] { find_->FindNext1Click(); });
    bind(Id::SelectedNext, [this] { find_->NextButtonClick(); });
    bind(Id::SelectedPrev, [this] { find_->PreviousButtonClick(); });
    bind(Id::Matching, [this] { GoToMatchingBracket(activeEditor()); });
    bind(Id::Wordwrap, [this, &right] { Wordwrap1Click(right, *this); });
    bind(Id::Margins, [this, &right] { Margins1Click(right, *prompts_.dialogs, *this); });

    bind(Id::QuilletNotes, [this] { prompts_.dialogs->showNotes(); });
    bind(Id::About, [this] { about_.About1Click(*prompts_.dialogs); });
    // RichEdit1SelectionChange() and showRightStatus() use formatting_ without a null check, so it
    // has to be made before the editors' signals are connected.
    formatting_ = std::make_unique<Formatting>(right, *prompts_.dialogs, displayFont_,
                                               [this] { UpdateFormatRect(); });
    bind(Id::LeftJustify, [this] { formatting_->alignParagraphs(ParagraphAlignment::Left); });
    bind(Id::Center, [this] { formatting_->alignParagraphs(ParagraphAlignment::Center); });
    bind(Id::RightJustify, [this] { formatting_->alignParagraphs(ParagraphAlignment::Right); });
    bind(Id::Bullets, [this] { formatting_->Bullets1Click(); });
    bind(Id::Bold, [this] { formatting_->toggleStyle(StyleBit::Bold); });
    bind(Id::Italic, [this] { formatting_->toggleStyle(StyleBit::Italic); });
    bind(Id::Underline, [this] { formatting_->toggleStyle(StyleBit::Underline); });
    bind(Id::Font, [this] {
        formatting_->Font1Click({ui_.RichEdit2, pads_->splitOpen(), pads_->leftFile()});
    });

    bindNumbered(Id::ShowPad, [this](int k) { pads_->showPad(k); });
    // Zoom acts on the right side; the left follows its zoomChanged (wireEditors).
    bind(Id::ZoomIn, [this] { ui_.RichEdit1->zoomIn(); });
    bind(Id::ZoomOut, [this] { ui_.RichEdit1->zoomOut(); });
    bind(Id::ResetZoom, [this] { ui_.RichEdit1->resetZoom(); });
    // When Split1Click() returns true the right side becomes the active one; if it already is,
    // sideEntered() returns at once.
    bind(Id::Split, [this] {
        if (split_->Split1Click())
            sideEntered(false);
    });
    bind(Id::FlipSizes, [this] { split_->FlipSizes1Click(); });
    // The two flip handlers copy this lambda, as the local one is gone when they run.
    const auto showPosition = [this](const std::optional<QString>& position) {
        if (position)
            status_->setPositionText(*position);
    };
    bind(Id::FlipFiles, [this, showPosition] { showPosition(split_->FlipFiles1Click()); });
    bind(Id::FlipLocations, [this, showPosition] { showPosition(split_->FlipLocations1Click()); });
    // The tab bar is not part of the command table, so its signal is wrapped in run() by hand.
    connect(ui_.TabControl1, &PadTabBar::tabChosen, this,
            [this](int i) { run([this, i] { pads_->tabClicked(i); }); });

    connect(ui_.File1, &QMenu::aboutToShow, this, &MainForm::File1Click);
    connect(ui_.Edit1, &QMenu::aboutToShow, this, &MainForm::Edit1Click);
    connect(ui_.Format1, &QMenu::aboutToShow, this, &MainForm::Format1Click);
    connect(ui_.Options1, &QMenu::aboutToShow, this, &MainForm::Options1Click);
    connect(ui_.Pads1, &QMenu::aboutToShow, this, &MainForm::Pads1Click);
    connect(ui_.PopupMenu1, &QMenu::aboutToShow, this, &MainForm::PopupMenu1Popup);
    // It is given functions rather than a finished snapshot, so it can ask for the state as it is
    // at that moment.
    new CommandKeyWatch(
        ui_.commands, this, [this] { return commandContext(); }, [this] { refreshCommands(); });
    connect(ui_.Splitter1, &QSplitter::splitterMoved, this, &MainForm::UpdateFormatRect);
}

// Printing is built on the printer, so the printer is made first. As printer_ is also declared
// first in the class, it is destroyed after printing_.
Printing& MainForm::printing() {
    if (!printing_) {
        printer_ = std::make_unique<QtPrinter>(this, &fs_);
        printing_ = std::make_unique<Printing>(*printer_, *prompts_.dialogs, options_);
    }
    return *printing_;
}

// The selection, the line count and the plain mode come from the active side; undo, wrapping and
// alignment come from the right side whichever has the focus.
CommandContext MainForm::commandContext() const {
    const Pads& pads = *pads_;
    const Editor& right = *ui_.RichEdit1;
    const Editor& active = pads.leftSideActive() ? *ui_.RichEdit2 : right;
    CommandContext c;
    c.leftActive = pads.leftSideActive();
    c.splitOpen = pads.splitOpen();
    c.currentFile = pads.currentFile();
    c.lFilename = pads.leftFile();
    c.selLength = active.selLength();
    // The text is fetched just for a selection of length 1, so at(0) has a character to read;
    // otherwise selectedChar keeps its initial value.
    if (c.selLength == 1)
        c.selectedChar = active.selText().at(0);
    c.hasLines = active.writtenLineCount() != 0;
    c.plainMode = active.plainTextMode();
    c.canUndo = right.canUndo();
    c.rightModified = right.modified();
    c.rightHasLines = right.writtenLineCount() != 0;
    c.rightPlainMode = right.plainTextMode();
    c.rightWraps = right.wordWrap();
    c.clipboardHasText = clipboard_->hasText();
    c.lastFindTextSet = !search_.LastFindText.isEmpty();
    c.recording = typing_.Recording;
    // Pads count from 1 and the array from 0: pad 1 goes to padFiles[0].
    for (int k = 1; k <= kPadCount; ++k)
        c.padFiles[k - 1] = pads.table().slot(k).fileName;
    for (int k = 1; k <= kHistoryCount; ++k)
        c.historyFiles[k - 1] = pads.history().entry(k);
    c.options = options_;
    c.memory = memory_;
    c.rightAlignment = right.paragraphAlignment();
    // Before wireCommands() has made formatting_, shownFormat keeps its initial value.
    if (formatting_) {
        const FontStyle& style = formatting_->ShownFontStyle;
        c.shownFormat = {style.bold, style.italic, style.underline, formatting_->ShownAlignment,
                         formatting_->ShownNumbering == ParagraphNumbering::Bullet};
    }
    return c;
}

// When one command runs another, commandsRunning_ goes 1, 2, 1, 0: the inner run() asks for a
// refresh at 1 and gets none, the outer one asks at 0 and gets it.
void MainForm::refreshCommands() {
    // Whatever a command touches on its way, its end brings every place up to date once.
    if (commandsRunning_ > 0)
        return;
    ui_.commands.refresh(commandContext());
}

// This changes the remembered mark alone; the button follows at the next refresh.
void MainForm::lookAtClipboard() {
    memory_.pasteLit = clipboard_->hasText();
}

// A refresh does not work out the checked pad anew, so the two menus that list the pads call this
// first.
void MainForm::notePadCheck() {
    memory_.checkedPad = checkedPadItem(pads_->table(), pads_->currentFile());
}

// The history is cleared before the refresh, so the menu opens with its entries already gone.
void MainForm::File1Click() {
    if (about_.File1Opening())
        pads_->clearHistory();
    refreshCommands();
}

// Another program may have changed the clipboard since the last refresh, so the state is read
// again as the menu opens.
void MainForm::Edit1Click() {
    refreshCommands();
}

void MainForm::Format1Click() {
    refreshCommands();
}

void MainForm::Options1Click() {
    refreshCommands();
}

void MainForm::Pads1Click() {
    notePadCheck();
    refreshCommands();
}

void MainForm::PopupMenu1Popup() {
    notePadCheck();
    refreshCommands();
}

void MainForm::RichEdit1SelectionChange() {
    if (typing_.SelChangeSuppressed)
        return;
    const Editor& right = *ui_.RichEdit1;
    status_->showModifiedMark(right, memory_);
    status_->ShowCaretPos(right);
    // The snapshot reads the format held by formatting_, so this comes before the refresh.
    formatting_->reflectSelection();
    refreshCommands();
}

void MainForm::sideEntered(bool left) {
    if (left == pads_->leftSideActive())
        return;
    // activeEditor() below goes by the pads' active side, so the switch comes before the caret
    // position is shown.
    split_->sideEntered(left);
    noteSideEntered(memory_, left, clipboard_->hasText());
    status_->ShowCaretPos(activeEditor());
    if (left)
        showLeftStatus();
    else
        showRightStatus();
    // showRightStatus() refreshes by itself but showLeftStatus() does not, so entering the left
    // side depends on this call.
    refreshCommands();
}
