// The widgets of the main window: every control, menu, menu item, tool-bar button and status
// panel in its place and state at start. Items and buttons are made from the command table
// (ui/commands.h), which holds their captions, keys, icons, hints and rules. No behaviour lives
// here; mainform.cpp connects these parts to the program's commands.
#pragma once

#include "ui/commandactions.h"
#include "ui/hints.h"

#include <QList>
#include <QString>
#include <array>

class Editor;
class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class PadTabBar;
class QToolBar;
class QWidget;

struct MainFormUi {
    // Creates everything as children of window and sets its caption, size and icon.
    void build(QMainWindow* window);

    // Every action made by build(): menu items, separators, pop-up items and tool-bar buttons.
    QList<QAction*> allActions() const;
    // The Options menu's item for the settings entry bound to field.
    QAction* optionItem(const SettingField& field) const;

    QMainWindow* window = nullptr;
    // Every item and button, by command and place.
    CommandActions commands;

    // Tool bar. A QToolBar draws its own edge against the menu bar, so there is no Bevel1.
    QToolBar* Panel1 = nullptr;
    QAction* NewFileButton1 = nullptr;
    QAction* openbutton = nullptr;
    QAction* SaveButton = nullptr;
    QAction* CloseButton = nullptr;
    QAction* PrintButton = nullptr;
    QAction* CutButton = nullptr;
    QAction* CopyButton = nullptr;
    QAction* PasteButton = nullptr;
    QAction* PreviousButton = nullptr;
    QAction* NextButton = nullptr;
    QAction* IndentButton = nullptr;
    QAction* wordwbutton = nullptr;
    QAction* SplitButton = nullptr;
    QAction* BoldButton = nullptr;
    QAction* ItalicButton = nullptr;
    QAction* UnderlineButton = nullptr;
    QAction* LeftJButton = nullptr;
    QAction* CenterJButton = nullptr;
    QAction* RightJButton = nullptr;
    QAction* BulletButton = nullptr;
    QActionGroup* AlignButtons = nullptr; // exactly one of the three alignment buttons is down

    // Client area, top to bottom.
    QWidget* Panel2 = nullptr; // message bar
    QLabel* Label1 = nullptr;
    PadTabBar* TabControl1 = nullptr;
    QSplitter* Splitter1 = nullptr; // holds RichEdit2 (left) and RichEdit1
    Editor* RichEdit2 = nullptr;
    Editor* RichEdit1 = nullptr;
    Editor* RichEdit3 = nullptr; // never shown, in no layout
    QStatusBar* StatusBar1 = nullptr;
    // Position, Modified, INS/OVR, file name or menu hint.
    std::array<QLabel*, 4> StatusPanels{};

    // Main menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* SaveAll1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* CloseAll1 = nullptr;
    QAction* FlipFiles1 = nullptr;
    QAction* N1 = nullptr;
    std::array<QAction*, 8> MenuFile{}; // MenuFile1 ... MenuFile8, the edited-file history
    QAction* N2 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* N11 = nullptr;
    QAction* Exit1 = nullptr;

    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* N4 = nullptr;
    QAction* Find1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* Replace1 = nullptr;
    QAction* SelectedPrev1 = nullptr;
    QAction* SelectedNext1 = nullptr;
    QAction* N9 = nullptr;
    QAction* Matching1 = nullptr;
    QAction* GoToLine1 = nullptr;
    QAction* Endoffile = nullptr;
    QAction* FlipLocations1 = nullptr;
    QAction* N14 = nullptr;
    QAction* Macro1 = nullptr;
    QAction* MacroRecord1 = nullptr;

    QMenu* Format1 = nullptr;
    QAction* LeftJustify1 = nullptr;
    QAction* Center1 = nullptr;
    QAction* RightJustify1 = nullptr;
    QActionGroup* AlignItems = nullptr; // the three radio items above
    QAction* N5 = nullptr;
    QAction* Bullets1 = nullptr;
    QAction* N6 = nullptr;
    QAction* Margins1 = nullptr;
    QAction* N15 = nullptr;
    QAction* Font1 = nullptr;
    QAction* N7 = nullptr;
    QAction* Wordwrap1 = nullptr;
    QAction* Split1 = nullptr;
    QAction* FlipSizes1 = nullptr;

    // The View menu's choices come from the settings table's View items, as the Options menu's.
    QMenu* View1 = nullptr;
    QAction* N16 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* ResetZoom1 = nullptr;

    // Made from the settings table's items (settings/optionsmenu.h); optionItem finds them.
    QMenu* Options1 = nullptr;

    QMenu* Pads1 = nullptr;
    std::array<QAction*, 10> PFilemenu{}; // PFile1menu ... PFile10menu

    QMenu* Help1 = nullptr;
    QAction* QuilletNotes1 = nullptr;
    QAction* About1 = nullptr;

    // Pop-up menu, attached to nothing: whoever opens it calls PopupMenu1->popup(). Its items
    // show their twins' keys, but the keys are bound to the pop-up's own widget, so they reach
    // the main-menu items only. Attaching the items to a widget that takes the focus (an editor
    // with Qt::ActionsContextMenu) would make those keys ambiguous there.
    QMenu* PopupMenu1 = nullptr;
    QAction* Undo2 = nullptr;
    QAction* Cut2 = nullptr;
    QAction* Copy2 = nullptr;
    QAction* Paste2 = nullptr;
    QAction* Previous2 = nullptr;
    QAction* FindNext2 = nullptr;
    QAction* Next2 = nullptr;
    QAction* Split2 = nullptr;
    QAction* FlipFiles2 = nullptr;
    QAction* FlipLocations2 = nullptr;
    QAction* N12 = nullptr;
    std::array<QAction*, 10> parammenu{}; // param1menu ... param10menu

  private:
    QAction* addItem(QMenu* menu, CommandId id, int k = 0);
    QAction* addPopupItem(CommandId id, int k = 0);
    QAction* addSeparatorItem(QMenu* menu, const char* name);
    void buildMenus();
    void buildPopupMenu();
    void buildToolBar();
    void buildClientArea();
    void buildStatusBar();
};
