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
#include "ui/padwidgets.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

void MainForm::FormShow(const QString& settingsPath) {
    settingsPath_ = settingsPath;
    SettingsStore store(fs_, settingsPath_);
    store.open();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const WindowMetrics metrics{screen ? screen->size() : QSize(1024, 768),
                                ui_.Panel1->sizeHint().height(),
                                ui_.StatusBar1->sizeHint().height()};
    const StoredWindow stored = readSettings(store, options_, dialogs_, requests_, metrics);
    store.close();
    applyStoredSettings(stored);
}

void MainForm::readStoredMaxLength(const QString& settingsPath) {
    SettingsStore store(fs_, settingsPath);
    store.open();
    setMaxLength(readMaxLength(store));
    store.close();
}

void MainForm::applyStoredSettings(const StoredWindow& stored) {
    if (stored.placement) {
        move(stored.placement->topLeft());
        resize(stored.placement->size());
    }
    if (stored.normal && !*stored.normal)
        setWindowState(windowState() | Qt::WindowMaximized);
    for (const QString& name : stored.history) {
        pads_->reg().PadTarget = name;
        pads_->AddNameToHistory();
    }
    FontFromRegistry = stored.fontFromRegistry;
    setMaxLength(stored.maxLength);

    Editor& right = *ui_.RichEdit1;
    if (!options_.FontName.isEmpty()) {
        QFont font = right.font();
        font.setFamily(options_.FontName);
        font.setPointSize(qMax(1, options_.FontSize));
        right.setFont(font);
    } else {
        options_.FontName = right.font().family();
        options_.FontSize = right.font().pointSize();
    }
    historyChanged();

    ui_.IndentButton->setChecked(options_.AutoIndentOn);
    ui_.Panel1->setVisible(options_.ShowToolBar);
    ui_.StatusBar1->setVisible(options_.ShowStatusBar);
    right.setWordWrap(requests_.WordWrapOption);
    right.setHorizontalScrollBarPolicy(requests_.WordWrapOption ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded);
    ui_.wordwbutton->setChecked(requests_.WordWrapOption);
    UpdateFormatRect();
}

void MainForm::writeSettingsAtExit() {
    if (settingsPath_.isEmpty())
        return;
    const Editor& right = *ui_.RichEdit1;
    WindowState w;
    w.normal =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    w.normalGeometry = QRect(pos(), size());
    w.lWidth = ui_.RichEdit2->isVisibleTo(this) ? ui_.RichEdit2->width() : options_.LWidth;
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
    writeSettings(store, options_, dialogs_, w, [this] {
        return prompter_->ask({QStringLiteral("Do you want to save Font changes?"),
                               QStringLiteral("NOTE: Font has changed."),
                               MessageIcon::Question,
                               {MessageButton::Yes, MessageButton::No},
                               CaptionRole::Note}) == MessageButton::Yes;
    });
    store.close();
}

void MainForm::setMaxLength(int length) {
    options_.MaxLength = length;
    ui_.RichEdit1->setMaxLength(length);
    ui_.RichEdit2->setMaxLength(length);
}

namespace {
// The table names the Options menu's items and the widgets they show; a name the window does
// not have is a mistake in the table, caught at the window's first construction.
template <typename T> T* named(QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("Options menu: no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}
} // namespace

void MainForm::Options1Click() {
    for (const OptionItemState& s : optionItemStates(options_, pads_->LeftSideActive)) {
        QAction* item = named<QAction>(ui_.Options1, s.item);
        if (s.checked)
            item->setChecked(*s.checked);
        if (s.visible)
            item->setVisible(*s.visible);
        if (s.enabled)
            item->setEnabled(*s.enabled);
        if (s.caption)
            item->setText(*s.caption);
    }
}

void MainForm::wireOptions() {
    connect(ui_.Options1, &QMenu::aboutToShow, this, &MainForm::Options1Click);
    // Tool-bar tips show only while the option is on (see eventFilter).
    for (QWidget* button : ui_.Panel1->findChildren<QToolButton*>())
        button->installEventFilter(this);
    for (const OptionToggle& toggle : optionToggles()) {
        QWidget* follower =
            toggle.follows.isEmpty() ? nullptr : named<QWidget>(this, toggle.follows);
        on({named<QAction>(ui_.Options1, toggle.item)}, [this, item = toggle.item, follower] {
            const std::optional<bool> now = toggleOption(options_, item);
            if (follower && now) {
                follower->setVisible(*now);
                UpdateFormatRect();
            }
        });
    }
    on({ui_.MaxSize1}, [this] {
        if (const auto length = askMaxFileSize(*prompter_, ui_.RichEdit1->maxLength()))
            setMaxLength(*length);
    });
    on({ui_.OpenFileEdit}, [this] {
        if (const auto edited = prompter_->editFilters(
                {dialogs_.openFilter, QString(), kDefaultOpenFilter, QString(),
                 QStringLiteral(" Open File Dialog Filters "), false}))
            dialogs_.openFilter = edited->filterText;
    });
    on({ui_.SaveFilterEdit}, [this] {
        if (const auto edited = prompter_->editFilters(
                {dialogs_.saveFilter, dialogs_.saveDefExt, kDefaultSaveFilter, QString(),
                 QStringLiteral(" Save As File Dialog Filters "), true})) {
            dialogs_.saveFilter = edited->filterText;
            dialogs_.saveDefExt = edited->defExt;
        }
    });
}
