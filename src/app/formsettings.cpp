// The main window's side of the stored settings and of the Options menu: what reading found is
// applied to the window, the window's state is handed to writing, and the Options items' handlers
// (the plain toggles from the settings table, the others by the field they change).
#include "app/mainform.h"

#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "settings/filterprompts.h"
#include "settings/optionsmenu.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "typing/typingoptions.h"
#include "ui/hints.h"
#include "views/displayfont.h"
#include "views/printing.h"
#include "views/splitwindow.h"
#include "views/syntaxcolours.h"
#include "views/wordwrap.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

// The path is kept because writeSettingsAtExit writes to the same file. The store is closed again
// before anything is applied to the window.
void MainForm::FormShow(const QString& settingsPath) {
    settingsPath_ = settingsPath;
    SettingsStore store(fs_, settingsPath_);
    store.open();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024 by 768 stands in. Size hints serve for the bars because they
    // do not depend on the window having been laid out.
    const WindowMetrics metrics{screen ? screen->size() : QSize(1024, 768),
                                ui_.Panel1->sizeHint().height(),
                                ui_.StatusBar1->sizeHint().height()};
    const StoredWindow stored = readSettings(store, options_, dialogs_, requests_, metrics);
    store.close();
    applyStoredSettings(stored);
}

// Takes the length limit alone and leaves settingsPath_ as it was, so this call by itself does not
// make writeSettingsAtExit write.
void MainForm::readStoredMaxLength(const QString& settingsPath) {
    SettingsStore store(fs_, settingsPath);
    store.open();
    setMaxLength(readMaxLength(store));
    store.close();
}

void MainForm::applyStoredSettings(const StoredWindow& stored) {
    // move() places the frame while resize() sizes the area inside it, matching the pos() and
    // size() taken at exit.
    if (stored.placement) {
        move(stored.placement->topLeft());
        resize(stored.placement->size());
    }
    // Only a stored false maximizes; with no stored value the window state stays as it is.
    if (stored.normal && !*stored.normal)
        setWindowState(windowState() | Qt::WindowMaximized);
    for (const QString& name : stored.history)
        pads_->restoreHistoryEntry(name);
    FontFromRegistry = stored.fontFromRegistry;
    setMaxLength(stored.maxLength);

    applyStartDisplayFont(*ui_.RichEdit1, options_, FontFromRegistry);
    historyChanged();

    showOptionalBars();
    showViewChoices();
    // The starting wrap comes from requests_, not options_. The format rectangles follow in any
    // case, since showOptionalBars updates them only when a bar changed.
    setStartWordWrap(*ui_.RichEdit1, requests_.WordWrapOption);
    UpdateFormatRect();
    refreshCommands(); // the Auto Indent button, the word wrap places, the history items
}

// Applies every view option again, at the start and after each View menu toggle, so each call here
// has to bear repeating.
void MainForm::showViewChoices() {
    Editor& right = *ui_.RichEdit1;
    showPaper(right, options_.ViewDesktopColours);
    for (Editor* side : {ui_.RichEdit1, ui_.RichEdit2}) {
        side->setLineNumbersShown(options_.ViewLineNumbers);
        side->setWhitespaceShown(options_.ViewWhitespace);
    }
    // The caret's marks belong to the side that is edited.
    right.setCurrentLineShown(options_.ViewCurrentLine);
    right.setBracketMarksShown(options_.ViewMatchingBrackets);
    // Both sides take the right editor's base colour as paper, so showPaper must come before this
    // loop.
    for (SyntaxColours* colours : {rightColours_, leftColours_}) {
        colours->setPaper(right.viewport()->palette().color(QPalette::Base));
        colours->setEnabled(options_.ViewSyntaxColours);
    }
}

// The font question is handed over as a callback, so it is asked only if writeSettings calls it.
void MainForm::writeSettingsAtExit() {
    // An empty path means that no settings file was given to FormShow, so there is none to write.
    if (settingsPath_.isEmpty())
        return;
    const Editor& right = *ui_.RichEdit1;
    WindowState w;
    w.normal =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // geometry() would leave out the frame: with a 30 pixel title bar, a window at 100 would be
    // stored as 130 and move down at each start.
    w.normalGeometry = QRect(pos(), size());
    w.lWidth = split_->leftWidth();
    w.programDir = ProgramDir;
    w.editorFontName = right.font().family();
    w.editorFontSize = right.font().pointSize();
    w.fontFromRegistry = FontFromRegistry;
    w.chosenFontName = displayFont_.ChosenFontName;
    w.chosenFontSize = displayFont_.ChosenFontSize;
    for (int k = 1; k <= kHistoryCount; ++k)
        w.history << pads_->history().entry(k);
    w.maxLength = right.maxLength();

    SettingsStore store(fs_, settingsPath_);
    store.open();
    writeSettings(store, options_, dialogs_, w,
                  [this] { return askToSaveFontChanges(*prompts_.questions); });
    store.close();
}

// Keeps the option and both editors at one limit; the limit prompt and the exit code read it back
// from the right editor.
void MainForm::setMaxLength(int length) {
    options_.MaxLength = length;
    ui_.RichEdit1->setMaxLength(length);
    ui_.RichEdit2->setMaxLength(length);
}

void MainForm::showOptionalBars() {
    // Hidden equal to wanted means the bar is in the wrong state: hidden true and option true must
    // change. isHidden() also answers correctly before the window is shown, when isVisible() is
    // still false. It has to be read before setVisible.
    const bool changed = ui_.Panel1->isHidden() == options_.ShowToolBar ||
                         ui_.StatusBar1->isHidden() == options_.ShowStatusBar;
    ui_.Panel1->setVisible(options_.ShowToolBar);
    ui_.StatusBar1->setVisible(options_.ShowStatusBar);
    if (changed)
        UpdateFormatRect();
}

void MainForm::wireOptions() {
    showToolBarTipsWhile(*ui_.Panel1, [this] { return options_.ShowTHints; });
    // An item whose click only flips its option needs nothing but its settings entry.
    for (const SettingEntry* item : optionsMenuItems()) {
        // Items of other roles need a handler of their own, bound by field further down.
        if (item->item.role != ItemRole::Flip)
            continue;
        // The handler keeps the item's pointer, so the settings entries must outlive the bindings.
        bindRow(command(CommandId::Option, item->item.place), [this, item] {
            toggleOption(options_, *item);
            showOptionalBars();
        });
    }
    for (const SettingEntry* item : viewMenuItems()) {
        bindRow(command(CommandId::ViewOption, item->item.place), [this, item] {
            toggleOption(options_, *item);
            showViewChoices();
        });
    }
    bindOption(&Options::AutoIndentOn, [this] { AutoIndent1Click(options_); });
    bindOption(&Options::SpacesForTabs, [this] { InsertSpaces1Click(options_); });
    bindOption(&Options::tabspacewidth, [this] { SetSpaces1Click(options_, *prompts_.numbers); });
    // The prompt starts from the limit in force, and no answer leaves it unchanged.
    bindOption(&Options::MaxLength, [this] {
        if (const auto length = askMaxFileSize(*prompts_.numbers, ui_.RichEdit1->maxLength()))
            setMaxLength(*length);
    });
    bindOption(&Options::PrintControlCopy, [this] { PrinterControlCopies1Click(options_); });
    bindOption(&Options::ShowFileTabs, [this] { pads_->ShowFileTabs1Click(); });
    bindOption(&FileDialogState::openFilter,
               [this] { editOpenFilters(dialogs_, *prompts_.filters); });
    bindOption(&FileDialogState::saveFilter,
               [this] { editSaveFilters(dialogs_, *prompts_.filters); });
}
