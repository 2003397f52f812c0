// Builds the main window's widgets, menus and tool bar in their state at start; every item and
// button is made from its row of the command table.
#include "app/mainformui.h"

#include "app/icons.h"
#include "editor/editor.h"
#include "settings/optionsmenu.h"
#include "typing/recordingnote.h"
#include "ui/padtabbar.h"
#include "ui/toolbuttonaccess.h"
#include "views/displayfont.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QAction* addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The tool bar's measures: 25-pixel buttons side by side, a gap of 5 between groups and 5 before
// the first, which puts the last button 550 pixels in, within the window's first width.
constexpr int kButtonSize = 25;
constexpr int kGroupGap = 5;
constexpr int kIconSize = 16;

// A style gives a tool bar its own spacing and margins, enough to push the last buttons behind
// the overflow arrow, and gives them again whenever the style changes; this one keeps ours.
class ToolBarPanel : public QToolBar {
  public:
    ToolBarPanel(const QString& title, QWidget* parent) : QToolBar(title, parent) {
        keepMeasures();
    }

  protected:
    void changeEvent(QEvent* event) override {
        QToolBar::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            keepMeasures();
    }

  private:
    void keepMeasures() {
        // 5 above and 2 below make the bar 32 pixels high. Qt starts the row of buttons as far
        // from the left as the top margin says, so the two are the same.
        layout()->setContentsMargins(kGroupGap, kGroupGap, kGroupGap, 2);
        layout()->setSpacing(0);
    }
};

} // namespace

QAction* MainFormUi::addItem(QMenu* menu, CommandId id, int k) {
    QAction* action = commands.create(id, Place::Menu, menu, k);
    menu->addAction(action);
    return action;
}

QAction* MainFormUi::addPopupItem(CommandId id, int k) {
    QAction* action = commands.create(id, Place::Popup, PopupMenu1, k);
    PopupMenu1->addAction(action);
    return action;
}

QAction* MainFormUi::addSeparatorItem(QMenu* menu, const char* name) {
    QAction* separator = addSeparator(menu, name);
    commands.adoptSeparator(separator);
    return separator;
}

void MainFormUi::build(QMainWindow* mainWindow) {
    window = mainWindow;
    window->setWindowTitle(QStringLiteral("Scrivora"));
    window->setWindowIcon(appIcon());
    window->resize(564, 351);

    buildMenus();
    buildPopupMenu();
    buildToolBar();
    buildClientArea();
    buildStatusBar();
}

void MainFormUi::buildMenus() {
    using Id = CommandId;
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    File1 = addMenu(MainMenu1, "File1", QStringLiteral("&File"));
    New1 = addItem(File1, Id::New);
    Open1 = addItem(File1, Id::Open);
    Save1 = addItem(File1, Id::Save);
    SaveAs1 = addItem(File1, Id::SaveAs);
    SaveAll1 = addItem(File1, Id::SaveAll);
    Close1 = addItem(File1, Id::Close);
    CloseAll1 = addItem(File1, Id::CloseAll);
    FlipFiles1 = addItem(File1, Id::FlipFiles);
    N1 = addSeparatorItem(File1, "N1");
    for (int k = 1; k <= int(MenuFile.size()); ++k)
        MenuFile[k - 1] = addItem(File1, Id::OpenHistory, k);
    N2 = addSeparatorItem(File1, "N2");
    PrintSetup1 = addItem(File1, Id::PrintSetup);
    Print1 = addItem(File1, Id::Print);
    N11 = addSeparatorItem(File1, "N11");
    Exit1 = addItem(File1, Id::Exit);

    Edit1 = addMenu(MainMenu1, "Edit1", QStringLiteral("&Edit"));
    Undo1 = addItem(Edit1, Id::Undo);
    N3 = addSeparatorItem(Edit1, "N3");
    Cut1 = addItem(Edit1, Id::Cut);
    Copy1 = addItem(Edit1, Id::Copy);
    Paste1 = addItem(Edit1, Id::Paste);
    SelectAll1 = addItem(Edit1, Id::SelectAll);
    N4 = addSeparatorItem(Edit1, "N4");
    Find1 = addItem(Edit1, Id::Find);
    FindNext1 = addItem(Edit1, Id::FindNext);
    Replace1 = addItem(Edit1, Id::Replace);
    SelectedPrev1 = addItem(Edit1, Id::SelectedPrev);
    SelectedNext1 = addItem(Edit1, Id::SelectedNext);
    N9 = addSeparatorItem(Edit1, "N9");
    Matching1 = addItem(Edit1, Id::Matching);
    GoToLine1 = addItem(Edit1, Id::GoToLine);
    Endoffile = addItem(Edit1, Id::Endoffile);
    FlipLocations1 = addItem(Edit1, Id::FlipLocations);
    N14 = addSeparatorItem(Edit1, "N14");
    Macro1 = addItem(Edit1, Id::Macro);
    MacroRecord1 = addItem(Edit1, Id::MacroRecord);

    Format1 = addMenu(MainMenu1, "Format1", QStringLiteral("Fo&rmat"));
    LeftJustify1 = addItem(Format1, Id::LeftJustify);
    Center1 = addItem(Format1, Id::Center);
    RightJustify1 = addItem(Format1, Id::RightJustify);
    AlignItems = new QActionGroup(Format1);
    AlignItems->setExclusive(true);
    for (QAction* radio : {LeftJustify1, Center1, RightJustify1})
        AlignItems->addAction(radio);
    N5 = addSeparatorItem(Format1, "N5");
    Bullets1 = addItem(Format1, Id::Bullets);
    N6 = addSeparatorItem(Format1, "N6");
    Margins1 = addItem(Format1, Id::Margins);
    N15 = addSeparatorItem(Format1, "N15");
    Font1 = addItem(Format1, Id::Font);
    N7 = addSeparatorItem(Format1, "N7");
    Wordwrap1 = addItem(Format1, Id::Wordwrap);
    Split1 = addItem(Format1, Id::Split);
    FlipSizes1 = addItem(Format1, Id::FlipSizes);

    View1 = addMenu(MainMenu1, "View1", QStringLiteral("&View"));
    for (const SettingEntry* item : viewMenuItems()) {
        if (item->item.separatorBefore)
            addSeparatorItem(View1, item->item.separatorBefore);
        addItem(View1, Id::ViewOption, item->item.place);
        if (item->item.place == 5) {
            N16 = addSeparatorItem(View1, "N16");
            ZoomIn1 = addItem(View1, Id::ZoomIn);
            ZoomOut1 = addItem(View1, Id::ZoomOut);
            ResetZoom1 = addItem(View1, Id::ResetZoom);
        }
    }

    Options1 = addMenu(MainMenu1, "Options1", QStringLiteral("&Options"));
    for (const SettingEntry* item : optionsMenuItems()) {
        if (item->item.separatorBefore)
            addSeparatorItem(Options1, item->item.separatorBefore);
        addItem(Options1, Id::Option, item->item.place);
    }

    Pads1 = addMenu(MainMenu1, "Pads1", QStringLiteral("&Pads"));
    for (int k = 1; k <= int(PFilemenu.size()); ++k)
        PFilemenu[k - 1] = addItem(Pads1, Id::ShowPad, k);

    Help1 = addMenu(MainMenu1, "Help1", QStringLiteral("&Help"));
    QuilletNotes1 = addItem(Help1, Id::QuilletNotes);
    About1 = addItem(Help1, Id::About);
}

void MainFormUi::buildPopupMenu() {
    using Id = CommandId;
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Undo2 = addPopupItem(Id::Undo);
    Cut2 = addPopupItem(Id::Cut);
    Copy2 = addPopupItem(Id::Copy);
    Paste2 = addPopupItem(Id::Paste);
    PopupMenu1->addSeparator();
    Previous2 = addPopupItem(Id::SelectedPrev);
    FindNext2 = addPopupItem(Id::FindNext);
    Next2 = addPopupItem(Id::SelectedNext);
    PopupMenu1->addSeparator();
    Split2 = addPopupItem(Id::Split);
    FlipFiles2 = addPopupItem(Id::FlipFiles);
    FlipLocations2 = addPopupItem(Id::FlipLocations);
    N12 = addSeparatorItem(PopupMenu1, "N12");
    N12->setVisible(false);
    for (int k = 1; k <= int(parammenu.size()); ++k)
        parammenu[k - 1] = addPopupItem(Id::ShowPad, k);

    // Bound to the pop-up's own widget, the items' keys act at most while the pop-up is open
    // and never compete with their twins in the main menu.
    for (QAction* action : PopupMenu1->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
}

void MainFormUi::buildToolBar() {
    Panel1 = new ToolBarPanel(QStringLiteral("Tool Bar"), window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMovable(false);
    Panel1->setFloatable(false);
    Panel1->setIconSize(QSize(kIconSize, kIconSize));
    // Whether the tool bar shows is an option of the program, not of the window's own menu.
    Panel1->setContextMenuPolicy(Qt::PreventContextMenu);
    window->addToolBar(Qt::TopToolBarArea, Panel1);

    using Id = CommandId;
    struct Button {
        QAction* MainFormUi::*member;
        const Command* row;
    };
    const auto row = [](CommandId id) { return &command(id); };
    // Groups of buttons, a gap between each two.
    const std::vector<std::vector<Button>> groups = {
        {{&MainFormUi::NewFileButton1, row(Id::New)},
         {&MainFormUi::openbutton, row(Id::Open)},
         {&MainFormUi::SaveButton, row(Id::Save)},
         {&MainFormUi::CloseButton, row(Id::Close)}},
        {{&MainFormUi::PrintButton, row(Id::Print)}},
        {{&MainFormUi::CutButton, row(Id::Cut)},
         {&MainFormUi::CopyButton, row(Id::Copy)},
         {&MainFormUi::PasteButton, row(Id::Paste)}},
        {{&MainFormUi::PreviousButton, row(Id::SelectedPrev)},
         {&MainFormUi::NextButton, row(Id::SelectedNext)}},
        {{&MainFormUi::IndentButton, &optionCommand(&Options::AutoIndentOn)}},
        {{&MainFormUi::wordwbutton, row(Id::Wordwrap)}},
        {{&MainFormUi::SplitButton, row(Id::Split)}},
        {{&MainFormUi::BoldButton, row(Id::Bold)},
         {&MainFormUi::ItalicButton, row(Id::Italic)},
         {&MainFormUi::UnderlineButton, row(Id::Underline)}},
        {{&MainFormUi::LeftJButton, row(Id::LeftJustify)},
         {&MainFormUi::CenterJButton, row(Id::Center)},
         {&MainFormUi::RightJButton, row(Id::RightJustify)}},
        {{&MainFormUi::BulletButton, row(Id::Bullets)}},
    };

    for (const std::vector<Button>& group : groups) {
        QAction* gap = &group == &groups.front() ? nullptr : Panel1->addSeparator();
        if (gap) {
            if (QWidget* line = Panel1->widgetForAction(gap))
                line->setFixedWidth(kGroupGap);
        }
        QList<QAction*> members;
        for (const Button& entry : group) {
            const Placement& place = placement(*entry.row, Place::Button);
            QAction* button = commands.create(entry.row->id, Place::Button, window, entry.row->k);
            button->setIcon(themedIcon(place.icon));
            Panel1->addAction(button);
            if (QWidget* shown = Panel1->widgetForAction(button)) {
                shown->setFixedSize(kButtonSize, kButtonSize);
                if (button->isCheckable())
                    giveClickingAccess(qobject_cast<QToolButton*>(shown));
            }
            this->*entry.member = button;
            members.append(button);
        }
        // A gap shows only while a button of its group does, so the rich-text groups hidden
        // in plain-text mode leave no run of empty gaps behind.
        if (gap) {
            auto follow = [gap, members] {
                bool any = false;
                for (QAction* member : members)
                    any = any || member->isVisible();
                gap->setVisible(any);
            };
            for (QAction* member : members)
                QObject::connect(member, &QAction::visibleChanged, gap, follow);
            follow();
        }
    }

    AlignButtons = new QActionGroup(Panel1);
    AlignButtons->setExclusive(true);
    for (QAction* radio : {LeftJButton, CenterJButton, RightJButton})
        AlignButtons->addAction(radio);
}

void MainFormUi::buildClientArea() {
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Created first so that it comes first in the tab order.
    RichEdit1 = new Editor(client);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setSideName(QStringLiteral("Right side"));
    RichEdit1->setTabChangesFocus(false);
    RichEdit1->setWordWrap(false);
    RichEdit1->setPlainTextMode(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWhitePaper(*RichEdit1);

    Panel2 = new QWidget(client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true); // its colour is set while it shows a note
    Panel2->setMinimumHeight(18);
    auto* noteRow = new QHBoxLayout(Panel2);
    noteRow->setContentsMargins(4, 1, 4, 1);
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    noteRow->addWidget(Label1);
    putNoteBarAtRest(*Panel2, *Label1);

    TabControl1 = new PadTabBar(client);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    TabControl1->setUsesScrollButtons(true);
    TabControl1->hide();

    RichEdit2 = new Editor(client);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    RichEdit2->setSideName(QStringLiteral("Left side"));
    RichEdit2->setReadOnly(true);
    RichEdit2->setWordWrap(false);
    RichEdit2->setPlainTextMode(true);
    RichEdit2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // A splitter hides the handle of a hidden pane by itself, so the divider needs no state.
    Splitter1 = new QSplitter(Qt::Horizontal, client);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(RichEdit2);
    Splitter1->addWidget(RichEdit1);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    for (Editor* side : {RichEdit2, RichEdit1})
        side->setMinimumWidth(40);
    RichEdit2->hide();
    // The left side opens 200 pixels wide.
    Splitter1->setSizes({200, window->width() - 200});

    column->addWidget(Panel2);
    column->addWidget(TabControl1);
    column->addWidget(Splitter1, 1);
    window->setCentralWidget(client);

    // The print scratch copy belongs to the window but never shows nor takes the focus.
    RichEdit3 = new Editor(window);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    RichEdit3->setFocusPolicy(Qt::NoFocus);
    RichEdit3->hide();

    QWidget::setTabOrder(RichEdit1, TabControl1);
    QWidget::setTabOrder(TabControl1, RichEdit2);
    RichEdit1->setFocus();
}

void MainFormUi::buildStatusBar() {
    StatusBar1 = new QStatusBar(window);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    window->setStatusBar(StatusBar1);

    // Permanent widgets, so that Qt's own transient status tips never cover the panels.
    const int widths[] = {76, 75, 40, 0};
    const char* roles[] = {"Position", "Modified", "Mode", "File"};
    for (int i = 0; i < int(StatusPanels.size()); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAccessibleDescription(QString::fromLatin1(roles[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        const bool last = i + 1 == int(StatusPanels.size());
        // Fixed in both directions, a panel's new text (the caret's position at every key)
        // repaints that panel alone rather than laying out and repainting the whole bar.
        // Their height is the bar's row: its font's and its size grip's at least, as the bar
        // lays it out itself.
        if (!last) {
            const QSizeGrip* grip = StatusBar1->findChild<QSizeGrip*>();
            panel->setText(QStringLiteral("0"));
            panel->setFixedSize(widths[i],
                                std::max({panel->sizeHint().height(),
                                          StatusBar1->fontMetrics().height(),
                                          grip ? grip->sizeHint().height() : 0}));
            panel->clear();
        }
        StatusBar1->addPermanentWidget(panel, last ? 1 : 0);
        StatusPanels[i] = panel;
    }
}

QAction* MainFormUi::optionItem(const SettingField& field) const {
    const Command& row = optionCommand(field);
    return commands.action(row.id, Place::Menu, row.k);
}

QList<QAction*> MainFormUi::allActions() const {
    QList<QAction*> all;
    if (!MainMenu1)
        return all;
    for (QMenu* menu : {File1, Edit1, Format1, View1, Options1, Pads1, Help1, PopupMenu1})
        all += menu->actions();
    for (QAction* action : Panel1->actions()) {
        if (!action->isSeparator())
            all.append(action);
    }
    return all;
}
