// The loaded files and the two sides that show them: the pad table, the operand register, the
// names shown on the right (CurrentFile) and left (LFilename), the tab strip, and the operations
// that move pads in and out of the editors. Only the shown pads' texts are in memory; every
// other pad is a name, a view position and perhaps a swap file beside its file.
#pragma once

#include "pads/padtable.h"
#include "pads/padtabs.h"

#include <QString>

class Editor;
class FileSystem;
class Prompter;
class PadsView;
struct Options;
struct FileDialogState;

struct PadsDeps {
    Editor& right; // RichEdit1: the current pad, the only editable side
    Editor& left;  // RichEdit2: the read-only left side of the split window
    FileSystem& fs;
    Prompter& prompter;
    Options& options;
    FileDialogState& dialogs;
    PadsView& view;
};

class Pads {
public:
    explicit Pads(PadsDeps deps);

    PadTable& table() { return table_; }
    const PadTable& table() const { return table_; }
    PadRegister& reg() { return reg_; }
    const PadTabs& tabs() const { return tabs_; }

    QString CurrentFile;
    QString LFilename;
    bool LeftSideActive = false;
    bool leftSideShown = false;    // the split window is open
    bool FirstFilePending = false; // the command line named a file not shown yet

    bool PadsFull() const { return table_.PadsFull(); }
    void AnnouncePadsFull();
    bool SameFile(const QString& a, const QString& b) const { return table_.SameFile(a, b); }

    void StorePadPosition() { table_.StorePadPosition(reg_); }
    // Moves PadTarget to slot 1, refreshes the pad menus and gives a new name a tab.
    bool BringToFront();
    void RemovePad(int n) { table_.RemovePad(n); }

    // Secures the right side's unsaved changes before its content is replaced.
    void StashCurrentPad();
    // Shows the pad named by PadTarget on the active side at the register's view position.
    void SwitchToPad();

    // Reads an editor's view position into the register.
    void readViewPosition(const Editor& editor);
    // Makes line topLine the first visible one as far as the text allows, caret at caretPos.
    static void restoreView(Editor& editor, int topLine, int caretPos);

    // The Open command: stashes the shown pad and loads the file chosen in the Open dialog.
    void Open1Click();
    void OpenWithDialog();
    // Loads CurrentFile into the right side after the size check; empties CurrentFile when the
    // file is too large.
    void LoadCurrentFile();
    // The "too large" notice for a file of the given name.
    void announceTooLarge(const QString& name);

    // Plain or rich text for the right side, from CurrentFile's extension.
    void ApplyFileMode();
    // Writes the right side's text under a name chosen in the Save As dialog; true when written.
    bool SaveUntitledAs(bool ask);

    // Pad menu item k (1..10) chosen, from the Pads menu or the pop-up menu.
    void showPad(int k);
    // Tab i clicked.
    void tabClicked(int i);
    void AddPadTab(const QString& name);
    void SelectPadTab();
    void setTabsShown(bool shown);

private:
    void switchRight(const QString& target, int topLine, int caretPos);
    void switchLeft(const QString& target, int topLine, int caretPos);
    void loadPadInto(Editor& editor, const QString& name, const QString& swap);

    PadsDeps d_;
    PadTable table_;
    PadRegister reg_;
    PadTabs tabs_;
};

bool isRichTextName(const QString& name);
