// Builds the main window's widgets, menus and tool bar in their state at start.
#include "app/mainformui.h"

#include "app/icons.h"
#include "editor/editor.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace {

QAction* newAction(QObject* owner, const char* name, const QString& caption,
                   const QKeySequence& key = {}) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    return action;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& key = {}) {
    QAction* action = newAction(menu, name, caption, key);
    menu->addAction(action);
    return action;
}

QAction* addCheckItem(QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& key = {}) {
    QAction* action = addItem(menu, name, caption, key);
    action->setCheckable(true);
    return action;
}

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

QString numbered(const char* pattern, int n) {
    return QString::fromLatin1(pattern).arg(n);
}

// "P&1" ... "P&9", "P1&0": the access key is the last digit.
QString padCaption(int n) {
    return n < 10 ? numbered("P&%1", n) : QStringLiteral("P1&0");
}

void setDisabled(std::initializer_list<QAction*> actions) {
    for (QAction* action : actions)
        action->setEnabled(false);
}

void setHidden(std::initializer_list<QAction*> actions) {
    for (QAction* action : actions)
        action->setVisible(false);
}

} // namespace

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
    MainMenu1 = window->menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    File1 = addMenu(MainMenu1, "File1", QStringLiteral("&File"));
    New1 = addItem(File1, "New1", QStringLiteral("&New"), Qt::CTRL | Qt::Key_N);
    Open1 = addItem(File1, "Open1", QStringLiteral("&Open..."), Qt::CTRL | Qt::Key_O);
    Save1 = addItem(File1, "Save1", QStringLiteral("&Save"), Qt::CTRL | Qt::Key_S);
    SaveAs1 = addItem(File1, "SaveAs1", QStringLiteral("Save &As..."));
    SaveAll1 = addItem(File1, "SaveAll1", QStringLiteral("Sa&ve All"));
    Close1 = addItem(File1, "Close1", QStringLiteral("&Close"));
    CloseAll1 = addItem(File1, "CloseAll1", QStringLiteral("C&lose All"));
    FlipFiles1 = addItem(File1, "FlipFiles1", QStringLiteral("Switch &File Sides"), Qt::Key_F12);
    N1 = addSeparator(File1, "N1");
    for (int k = 0; k < int(MenuFile.size()); ++k) {
        const QByteArray name = QByteArray("MenuFile") + QByteArray::number(k + 1);
        MenuFile[k] = addItem(File1, name.constData(), numbered("&%1", k + 1));
    }
    N2 = addSeparator(File1, "N2");
    PrintSetup1 = addItem(File1, "PrintSetup1", QStringLiteral("Print Set&up..."));
    Print1 = addItem(File1, "Print1", QStringLiteral("&Print..."), Qt::CTRL | Qt::Key_P);
    Print1->setData(1);
    N11 = addSeparator(File1, "N11");
    // Alt+F4 is only shown: the window manager closes the window, which runs the same close.
    Exit1 = addItem(File1, "Exit1", QStringLiteral("E&xit\tAlt+F4"));

    Edit1 = addMenu(MainMenu1, "Edit1", QStringLiteral("&Edit"));
    Undo1 = addItem(Edit1, "Undo1", QStringLiteral("&Undo"), Qt::CTRL | Qt::Key_Z);
    N3 = addSeparator(Edit1, "N3");
    Cut1 = addItem(Edit1, "Cut1", QStringLiteral("Cu&t"), Qt::CTRL | Qt::Key_X);
    Copy1 = addItem(Edit1, "Copy1", QStringLiteral("&Copy"), Qt::CTRL | Qt::Key_C);
    Paste1 = addItem(Edit1, "Paste1", QStringLiteral("&Paste"), Qt::CTRL | Qt::Key_V);
    SelectAll1 = addItem(Edit1, "SelectAll1", QStringLiteral("Se&lect All"), Qt::CTRL | Qt::Key_A);
    N4 = addSeparator(Edit1, "N4");
    Find1 = addItem(Edit1, "Find1", QStringLiteral("&Find..."), Qt::CTRL | Qt::Key_F);
    FindNext1 = addItem(Edit1, "FindNext1", QStringLiteral("Find &Again"), Qt::Key_F3);
    Replace1 = addItem(Edit1, "Replace1", QStringLiteral("&Replace..."), Qt::CTRL | Qt::Key_R);
    SelectedPrev1 =
        addItem(Edit1, "SelectedPrev1", QStringLiteral("Selected Pre&vious"), Qt::Key_F2);
    SelectedNext1 = addItem(Edit1, "SelectedNext1", QStringLiteral("Selected &Next"), Qt::Key_F4);
    N9 = addSeparator(Edit1, "N9");
    Matching1 =
        addItem(Edit1, "Matching1", QStringLiteral("Go To &Matching ( ){ }[ ]"), Qt::Key_F7);
    GoToLine1 = addItem(Edit1, "GoToLine1", QStringLiteral("&Go To Line..."), Qt::CTRL | Qt::Key_G);
    Endoffile = addItem(Edit1, "Endoffile", QStringLiteral("G&o To Last Line"), Qt::Key_F9);
    FlipLocations1 =
        addItem(Edit1, "FlipLocations1", QStringLiteral("S&witch Side Locations"), Qt::Key_F6);
    N14 = addSeparator(Edit1, "N14");
    Macro1 = addItem(Edit1, "Macro1", QStringLiteral("Template&s..."), Qt::Key_F5);
    // Checked while a template is being recorded.
    MacroRecord1 = addCheckItem(Edit1, "MacroRecord1", QStringLiteral("Template Recor&der..."),
                                Qt::CTRL | Qt::Key_T);

    Format1 = addMenu(MainMenu1, "Format1", QStringLiteral("Fo&rmat"));
    AlignItems = new QActionGroup(Format1);
    AlignItems->setExclusive(true);
    LeftJustify1 = addCheckItem(Format1, "LeftJustify1", QStringLiteral("&Left Justify"));
    Center1 = addCheckItem(Format1, "Center1", QStringLiteral("&Center"));
    RightJustify1 = addCheckItem(Format1, "RightJustify1", QStringLiteral("&Right Justify"));
    for (QAction* radio : {LeftJustify1, Center1, RightJustify1})
        AlignItems->addAction(radio);
    N5 = addSeparator(Format1, "N5");
    Bullets1 = addCheckItem(Format1, "Bullets1", QStringLiteral("&Bullets"));
    N6 = addSeparator(Format1, "N6");
    Margins1 = addItem(Format1, "Margins1", QStringLiteral("&Margins..."));
    N15 = addSeparator(Format1, "N15");
    Font1 = addItem(Format1, "Font1", QStringLiteral("Display &Font..."));
    N7 = addSeparator(Format1, "N7");
    Wordwrap1 = addCheckItem(Format1, "Wordwrap1", QStringLiteral("&WordWrap"));
    Split1 = addCheckItem(Format1, "Split1", QStringLiteral("&Split Window"), Qt::Key_F11);
    FlipSizes1 = addItem(Format1, "FlipSizes1", QStringLiteral("Switch Side Si&zes"), Qt::Key_F8);
    FlipSizes1->setVisible(false); // shown while the split window is open

    Options1 = addMenu(MainMenu1, "Options1", QStringLiteral("&Options"));
    AutoIndent1 = addCheckItem(Options1, "AutoIndent1", QStringLiteral("A&utoindent"));
    CreateBackups1 =
        addCheckItem(Options1, "CreateBackups1", QStringLiteral("Create &Backup Files"));
    FollowOpen1 = addCheckItem(Options1, "FollowOpen1", QStringLiteral("Follow &Open File Path"));
    FollowSaveAs1 =
        addCheckItem(Options1, "FollowSaveAs1", QStringLiteral("Follow Save &As File Path"));
    InsertSpaces1 =
        addCheckItem(Options1, "InsertSpaces1", QStringLiteral("&Insert Spaces for Tabs"));
    SetSpaces1 = addItem(Options1, "SetSpaces1", QStringLiteral("   Tab &Width..."));
    MaxSize1 = addItem(Options1, "MaxSize1", QStringLiteral("Maximum File Si&ze..."));
    PrinterControlCopies1 =
        addCheckItem(Options1, "PrinterControlCopies1", QStringLiteral("Printer &Controls Copies"));
    OpenFileEdit =
        addItem(Options1, "OpenFileEdit", QStringLiteral("O&pen File Dialog Filters..."));
    SaveFilterEdit =
        addItem(Options1, "SaveFilterEdit", QStringLiteral("Sa&ve As File Dialog Filters..."));
    FindsToTop =
        addCheckItem(Options1, "FindsToTop", QStringLiteral("Scroll Search &Results to line 4"));
    ShowFilelist1 =
        addCheckItem(Options1, "ShowFilelist1", QStringLiteral("Show &Edited File History List"));
    ShowFileTabs1 = addCheckItem(Options1, "ShowFileTabs1", QStringLiteral("Show &Filename Tabs"));
    ShowToolBar1 = addCheckItem(Options1, "ShowToolBar1", QStringLiteral("Show &Tool Bar"));
    ShowHints1 = addCheckItem(Options1, "ShowHints1", QStringLiteral("Show Tool Bar &Hints"));
    ShowStatus1 = addCheckItem(Options1, "ShowStatus1", QStringLiteral("Show &Status Bar"));
    N13 = addSeparator(Options1, "N13");
    SaveOnExit1 = addCheckItem(Options1, "SaveOnExit1", QStringLiteral("Save Settings on E&xit"));

    Pads1 = addMenu(MainMenu1, "Pads1", QStringLiteral("&Pads"));
    for (int k = 0; k < int(PFilemenu.size()); ++k) {
        const QByteArray name = QByteArray("PFile") + QByteArray::number(k + 1) + "menu";
        PFilemenu[k] = addCheckItem(Pads1, name.constData(), padCaption(k + 1));
    }

    Help1 = addMenu(MainMenu1, "Help1", QStringLiteral("&Help"));
    QuilletNotes1 = addItem(Help1, "QuilletNotes1", QStringLiteral("&Quillet Notes"), Qt::Key_F1);
    About1 = addItem(Help1, "About1", QStringLiteral("&About Quillet"));
}

void MainFormUi::buildPopupMenu() {
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Undo2 = addItem(PopupMenu1, "Undo2", QStringLiteral("&Undo"), Qt::CTRL | Qt::Key_Z);
    Cut2 = addItem(PopupMenu1, "Cut2", QStringLiteral("Cu&t"), Qt::CTRL | Qt::Key_X);
    Copy2 = addItem(PopupMenu1, "Copy2", QStringLiteral("&Copy"), Qt::CTRL | Qt::Key_C);
    Paste2 = addItem(PopupMenu1, "Paste2", QStringLiteral("&Paste"), Qt::CTRL | Qt::Key_V);
    PopupMenu1->addSeparator();
    Previous2 = addItem(PopupMenu1, "Previous2", QStringLiteral("Selected P&revious"), Qt::Key_F2);
    FindNext2 = addItem(PopupMenu1, "FindNext2", QStringLiteral("Find &Again"), Qt::Key_F3);
    Next2 = addItem(PopupMenu1, "Next2", QStringLiteral("Selected &Next"), Qt::Key_F4);
    PopupMenu1->addSeparator();
    Split2 = addCheckItem(PopupMenu1, "Split2", QStringLiteral("&Split Window"), Qt::Key_F11);
    FlipFiles2 = addItem(PopupMenu1, "FlipFiles2", QStringLiteral("Switch &File Sides"));
    FlipLocations2 =
        addItem(PopupMenu1, "FlipLocations2", QStringLiteral("Switch Side &Locations"));
    N12 = addSeparator(PopupMenu1, "N12");
    for (int k = 0; k < int(parammenu.size()); ++k) {
        const QByteArray name = QByteArray("param") + QByteArray::number(k + 1) + "menu";
        parammenu[k] = addCheckItem(PopupMenu1, name.constData(), padCaption(k + 1));
        parammenu[k]->setVisible(false);
    }
    N12->setVisible(false);
    setDisabled({Cut2, Copy2, Paste2, Previous2, Next2});

    // Bound to the pop-up's own widget, the items' keys act at most while the pop-up is open
    // and never compete with their twins in the main menu.
    for (QAction* action : PopupMenu1->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
}

void MainFormUi::buildToolBar() {
    Panel1 = new QToolBar(QStringLiteral("Tool Bar"), window);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMovable(false);
    Panel1->setFloatable(false);
    Panel1->setIconSize(QSize(16, 16));
    // Whether the tool bar shows is an option of the program, not of the window's own menu.
    Panel1->setContextMenuPolicy(Qt::PreventContextMenu);
    window->addToolBar(Qt::TopToolBarArea, Panel1);

    struct Button {
        QAction* MainFormUi::*member;
        const char* name;
        const char* icon;
        const char* hint;
    };
    // Groups of buttons, a gap between each two.
    const std::vector<std::vector<Button>> groups = {
        {{&MainFormUi::NewFileButton1, "NewFileButton1", "document-new", "New File|"},
         {&MainFormUi::openbutton, "openbutton", "document-open", "Open"},
         {&MainFormUi::SaveButton, "SaveButton", "document-save", "Save File|"},
         {&MainFormUi::CloseButton, "CloseButton", "window-close", "Close File|"}},
        {{&MainFormUi::PrintButton, "PrintButton", "document-print", "Print|"}},
        {{&MainFormUi::CutButton, "CutButton", "edit-cut", "Cut|"},
         {&MainFormUi::CopyButton, "CopyButton", "edit-copy", "Copy|"},
         {&MainFormUi::PasteButton, "PasteButton", "edit-paste", "Paste|"}},
        {{&MainFormUi::PreviousButton, "PreviousButton", "go-previous", "Selected Previous|"},
         {&MainFormUi::NextButton, "NextButton", "go-next", "Selected Next|"}},
        {{&MainFormUi::IndentButton, "IndentButton", "format-indent-more", "Auto Indent|"}},
        {{&MainFormUi::wordwbutton, "wordwbutton", "format-justify-fill", "Word Wrap|"}},
        {{&MainFormUi::SplitButton, "SplitButton", "view-split-left-right", "Split Window|"}},
        {{&MainFormUi::BoldButton, "BoldButton", "format-text-bold", "Bold|"},
         {&MainFormUi::ItalicButton, "ItalicButton", "format-text-italic", "Italic|"},
         {&MainFormUi::UnderlineButton, "UnderlineButton", "format-text-underline", "Underline|"}},
        {{&MainFormUi::LeftJButton, "LeftJButton", "format-justify-left", "Align Left|"},
         {&MainFormUi::CenterJButton, "CenterJButton", "format-justify-center", "Center|"},
         {&MainFormUi::RightJButton, "RightJButton", "format-justify-right", "Align Right|"}},
        {{&MainFormUi::BulletButton, "BulletButton", "format-list-unordered", "Bullets|"}},
    };

    for (const std::vector<Button>& group : groups) {
        QAction* gap = &group == &groups.front() ? nullptr : Panel1->addSeparator();
        QList<QAction*> members;
        for (const Button& spec : group) {
            const QString hint = QString::fromLatin1(spec.hint);
            QAction* button = newAction(window, spec.name, hint.section(QLatin1Char('|'), 0, 0));
            button->setIcon(themedIcon(QString::fromLatin1(spec.icon)));
            Panel1->addAction(button);
            if (QWidget* shown = Panel1->widgetForAction(button))
                shown->setFixedSize(25, 25);
            setHint(button, hint);
            this->*spec.member = button;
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
        }
    }

    for (QAction* toggle :
         {IndentButton, wordwbutton, SplitButton, BoldButton, ItalicButton, UnderlineButton,
          LeftJButton, CenterJButton, RightJButton, BulletButton})
        toggle->setCheckable(true);
    AlignButtons = new QActionGroup(Panel1);
    AlignButtons->setExclusive(true);
    for (QAction* radio : {LeftJButton, CenterJButton, RightJButton})
        AlignButtons->addAction(radio);
    LeftJButton->setChecked(true);
    for (QAction* styleButton : {BoldButton, ItalicButton, UnderlineButton})
        styleButton->setData(0);

    setDisabled(
        {SaveButton, PrintButton, CutButton, CopyButton, PasteButton, PreviousButton, NextButton});
    setHidden({BoldButton, ItalicButton, UnderlineButton, LeftJButton, CenterJButton, RightJButton,
               BulletButton});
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
    QPalette paper = RichEdit1->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    RichEdit1->setPalette(paper);

    Panel2 = new QWidget(client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true); // its colour is set while it shows a note
    Panel2->setMinimumHeight(18);
    auto* noteRow = new QHBoxLayout(Panel2);
    noteRow->setContentsMargins(4, 1, 4, 1);
    Label1 =
        new QLabel(QStringLiteral("NOTE: Left Side is Read Only (Save File to Update)"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    noteRow->addWidget(Label1);
    Panel2->hide();

    TabControl1 = new QTabBar(client);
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
        panel->setObjectName(numbered("StatusPanel%1", i));
        panel->setAccessibleDescription(QString::fromLatin1(roles[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        const bool last = i + 1 == int(StatusPanels.size());
        if (!last)
            panel->setFixedWidth(widths[i]);
        StatusBar1->addPermanentWidget(panel, last ? 1 : 0);
        StatusPanels[i] = panel;
    }
}

QList<QAction*> MainFormUi::allActions() const {
    QList<QAction*> all;
    if (!MainMenu1)
        return all;
    for (QMenu* menu : {File1, Edit1, Format1, Options1, Pads1, Help1, PopupMenu1})
        all += menu->actions();
    for (QAction* action : Panel1->actions()) {
        if (!action->isSeparator())
            all.append(action);
    }
    return all;
}
