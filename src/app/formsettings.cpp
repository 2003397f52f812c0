// The main window's side of the stored settings and of the Options menu: what reading found is
// applied to the window, the window's state is handed to writing, and the option toggles.
#include "app/mainform.h"

#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "settings/optionsmenu.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "typing/typingoptions.h"
#include "ui/padwidgets.h"
#include "views/displayfont.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// Runs after FormCreate and before the window is shown. The path is kept in a member because
// writeSettingsAtExit stores to the same place, and writes nothing while it is empty.
void MainForm::FormShow(const QString& settingsPath) {
    settingsPath_ = settingsPath;
    SettingsStore store(fs_, settingsPath_);
    store.open();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to ask, 1024 x 768 stands in, so readSettings still gets a usable size.
    const WindowMetrics metrics{screen ? screen->size() : QSize(1024, 768),
                                ui_.Panel1->sizeHint().height(),
                                ui_.StatusBar1->sizeHint().height()};
    const StoredWindow stored = readSettings(store, options_, dialogs_, requests_, metrics);
    store.close();
    applyStoredSettings(stored);
}

// FormCreate calls this before it walks the command line, so both editors have their stored limit
// before a start-up file is handled; FormShow reads the full settings later.
void MainForm::readStoredMaxLength(const QString& settingsPath) {
    SettingsStore store(fs_, settingsPath);
    store.open();
    setMaxLength(readMaxLength(store));
    store.close();
}

void MainForm::applyStoredSettings(const StoredWindow& stored) {
    // Without a stored placement the window keeps the position and size it already has.
    if (stored.placement) {
        move(stored.placement->topLeft());
        resize(stored.placement->size());
    }
    // Only a stored false maximizes: a missing value and a stored true both leave the state alone.
    // The flag is OR-ed in so that other state bits survive.
    if (stored.normal && !*stored.normal)
        setWindowState(windowState() | Qt::WindowMaximized);
    // AddNameToHistory has no parameter and finds its name in PadTarget, so each name is put there
    // first. PadTarget still holds the last one after the loop.
    for (const QString& name : stored.history) {
        pads_->reg().PadTarget = name;
        pads_->AddNameToHistory();
    }
    FontFromRegistry = stored.fontFromRegistry;
    setMaxLength(stored.maxLength);

    Editor& right = *ui_.RichEdit1;
    // The font to start with may differ from the one in the options, so its family and size are
    // written back to options_ below. Only these two are replaced in the editor's font; its other
    // attributes stay.
    const QFont start = startDisplayFont(options_.FontName, options_.FontSize, FontFromRegistry);
    QFont font = right.font();
    font.setFamily(start.family());
    font.setPointSize(start.pointSize());
    right.setFont(font);
    options_.FontName = start.family();
    options_.FontSize = start.pointSize();
    historyChanged();

    ui_.Panel1->setVisible(options_.ShowToolBar);
    ui_.StatusBar1->setVisible(options_.ShowStatusBar);
    right.setWordWrap(requests_.WordWrapOption);
    // The scroll bar policy and the button have to agree with the wrap mode: wrapped lines fit the
    // width and need no horizontal bar.
    right.setHorizontalScrollBarPolicy(requests_.WordWrapOption ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded);
    ui_.wordwbutton->setChecked(requests_.WordWrapOption);
    // Comes after the bars and the wrap mode are set, since these change the room the text has.
    UpdateFormatRect();
    refreshCommands(); // the Auto Indent button, the history items
}

// Called from closeEvent through run, once the pads are settled, so an exception here ends in the
// error box and the window still closes.
void MainForm::writeSettingsAtExit() {
    if (settingsPath_.isEmpty())
        return;
    const Editor& right = *ui_.RichEdit1;
    WindowState w;
    w.normal =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    // pos() includes the window frame and size() does not, the same pair that move() and resize()
    // take in applyStoredSettings.
    w.normalGeometry = QRect(pos(), size());
    // A hidden left side has no meaningful width, so the remembered one is stored again.
    w.lWidth = ui_.RichEdit2->isVisibleTo(this) ? ui_.RichEdit2->width() : options_.LWidth;
    w.programDir = ProgramDir;
    w.editorFontName = right.font().family();
    w.editorFontSize = right.font().pointSize();
    w.fontFromRegistry = FontFromRegistry;
    w.chosenFontName = displayFont_.ChosenFontName;
    w.chosenFontSize = displayFont_.ChosenFontSize;
    // History entries count from 1, and kHistoryCount itself is included.
    for (int k = 1; k <= kHistoryCount; ++k)
        w.history << pads_->history().entry(k);
    w.maxLength = right.maxLength();

    SettingsStore store(fs_, settingsPath_);
    store.open();
    // The question is passed as a callback, so it appears only if writeSettings calls it; any
    // answer but Yes counts as no.
    writeSettings(store, options_, dialogs_, w, [this] {
        return prompter_->ask({QStringLiteral("Do you want to save Font changes?"),
                               QStringLiteral("NOTE: Font has changed."),
                               MessageIcon::Question,
                               {MessageButton::Yes, MessageButton::No},
                               CaptionRole::Note}) == MessageButton::Yes;
    });
    store.close();
}

// Keeps the option and both editors at one limit, which is why the exit code can read it from the
// right editor alone.
void MainForm::setMaxLength(int length) {
    options_.MaxLength = length;
    ui_.RichEdit1->setMaxLength(length);
    ui_.RichEdit2->setMaxLength(length);
}

namespace {
// The settings table names the Options menu's toggles and the widgets they show; a name the
// window does not have is a mistake in a table, caught at the window's first construction.
template <typename T> T* named(QObject* parent, const QString& name) {
    // The search goes through all descendants and matches type as well as name, so a widget of
    // another type counts as missing.
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("Options menu: no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// qFatal does not return, so no value is needed after the loop.
CommandId commandOfMenuItem(const QString& name) {
    for (const Command& c : commandTable()) {
        if (c.menu.name == name)
            return c.id;
    }
    qFatal("Options menu: no command has the item %s", qPrintable(name));
}
} // namespace

// The one place where the command rules learn the Options menu's marks from the settings.
OptionMarks MainForm::optionMarks() const {
    // The active side counts as well as the options, and nothing is kept between calls.
    const OptionsMenuState s = optionsMenuState(options_, pads_->LeftSideActive);
    OptionMarks m;
    m.autoIndent = s.AutoIndent1;
    m.autoIndentEnabled = s.AutoIndent1Enabled;
    m.createBackups = s.CreateBackups1;
    m.followOpen = s.FollowOpen1;
    m.followSaveAs = s.FollowSaveAs1;
    m.insertSpaces = s.InsertSpaces1;
    m.tabWidthShown = s.SetSpaces1Visible;
    m.tabWidthCaption = s.SetSpaces1Caption;
    m.printerControlsCopies = s.PrinterControlCopies1;
    m.findsToTop = s.FindsToTop;
    m.showFileList = s.ShowFilelist1;
    m.showFileTabs = s.ShowFileTabs1;
    m.showToolBar = s.ShowToolBar1;
    m.showHints = s.ShowHints1;
    m.showStatusBar = s.ShowStatus1;
    m.saveOnExit = s.SaveOnExit1;
    return m;
}

void MainForm::wireOptions() {
    using Id = CommandId;
    // Tool-bar tips show only while the option is on (see eventFilter).
    for (QWidget* button : ui_.Panel1->findChildren<QToolButton*>())
        button->installEventFilter(this);
    for (const OptionToggle& toggle : optionToggles()) {
        // Looked up once, while wiring; an empty name means the toggle has no widget to show or
        // hide.
        QWidget* follower =
            toggle.follows.isEmpty() ? nullptr : named<QWidget>(this, toggle.follows);
        // The item name is captured by copy because the handler outlives this loop.
        bind(commandOfMenuItem(toggle.item), [this, item = toggle.item, follower] {
            // An empty result leaves the follower as it is. Otherwise true shows it and false
            // hides it, and the format rectangles are worked out again for the changed room.
            const std::optional<bool> now = toggleOption(options_, item);
            if (follower && now) {
                follower->setVisible(*now);
                UpdateFormatRect();
            }
        });
    }
    bind(Id::AutoIndent, [this] { AutoIndent1Click(options_); });
    bind(Id::AutoIndentButton, [this] { AutoIndent1Click(options_); });
    bind(Id::InsertSpaces, [this] { InsertSpaces1Click(options_); });
    bind(Id::SetSpaces, [this] { SetSpaces1Click(options_, *prompter_); });
    bind(Id::MaxSize, [this] {
        // An empty answer changes nothing; a number goes through setMaxLength and so reaches both
        // editors.
        if (const auto length = askMaxFileSize(*prompter_, ui_.RichEdit1->maxLength()))
            setMaxLength(*length);
    });
    bind(Id::OpenFileEdit, [this] {
        if (const auto edited = prompter_->editFilters(
                {dialogs_.openFilter, QString(), kDefaultOpenFilter, QString(),
                 QStringLiteral(" Open File Dialog Filters "), false}))
            dialogs_.openFilter = edited->filterText;
    });
    bind(Id::SaveFilterEdit, [this] {
        // The save filter is edited together with its default extension, and both are taken from
        // the same answer or neither is.
        if (const auto edited = prompter_->editFilters(
                {dialogs_.saveFilter, dialogs_.saveDefExt, kDefaultSaveFilter, QString(),
                 QStringLiteral(" Save As File Dialog Filters "), true})) {
            dialogs_.saveFilter = edited->filterText;
            dialogs_.saveDefExt = edited->defExt;
        }
    });
}
