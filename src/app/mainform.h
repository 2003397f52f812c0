// The main window: builds its widgets, owns the modules, and connects menus, buttons and editor
// events to their operations. The rules themselves live in the modules; the commands' enabling
// rules live in the command table (ui/commands.h), which one refresh applies.
#pragma once

#include "app/mainformui.h"
#include "app/windowprompts.h"
#include "pads/aboutgesture.h"
#include "pads/padsview.h"
#include "search/findcommands.h"
#include "search/searchstate.h"
#include "settings/commandline.h"
#include "settings/options.h"
#include "typing/typingstate.h"
#include "ui/commands.h"
#include "views/displayfont.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class ClipboardCache;
class Clock;
class FileSystem;
class FileWatch;
class Formatting;
class Pads;
class Printing;
class QtPrinter;
class QtPrompter;
class SplitWindow;
class StandardInputReader;
class SyntaxColours;
class StatusBar;
class TGoToForm1;
class TypingHook;
class TemplateSession;

class MainForm : public QMainWindow, private PadsView {
    Q_OBJECT
  public:
    // With no prompts given, the window shows real dialogs.
    explicit MainForm(FileSystem& fs, WindowPrompts prompts = {}, Clock* clock = nullptr,
                      QWidget* parent = nullptr);
    ~MainForm() override;

    MainFormUi& ui() { return ui_; }
    Pads& pads() { return *pads_; }
    StatusBar& status() { return *status_; }
    Options& options() { return options_; }
    CommandLineOptions& requests() { return requests_; }
    TypingState& typing() { return typing_; }
    SearchState& search() { return search_; }

    // The creation steps: the dialogs start in the program's folder, then the command line
    // (the arguments without the program's name) is walked, its files measured against the
    // Maximum File Size stored at settingsPath (the initial one without it).
    void FormCreate(const QString& programDir, const QStringList& arguments,
                    const QString& settingsPath = QString());
    // Reads the stored settings from the file at settingsPath before the window is first shown;
    // they are written back there at exit. Without it nothing is read or written.
    void FormShow(const QString& settingsPath);

    // Runs one command: an error that ends it is shown in the error box and the program goes on.
    // Then every command's places follow what it changed, in one refresh however many steps
    // asked for one on the way (a command run inside another waits for the outer one).
    void run(const std::function<void()>& command);

    // Brings every menu item and tool-bar button to what the command rules say for the state
    // of this moment; while a command runs, its end does.
    void refreshCommands();

    // The editor of the side that has the focus.
    Editor& activeEditor();

    void UpdateFormatRect();
    // The menus' opening handlers.
    void File1Click();
    void Edit1Click();
    void Format1Click();
    void Options1Click();
    void Pads1Click();
    void PopupMenu1Popup();
    void RichEdit1SelectionChange();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The files a drop opens (views/droppedfiles), none when it takes none.
    QStringList droppedFiles(const QDropEvent& event) const;

  private:
    // One line per command: its handler, shared by all its places.
    void bind(CommandId id, std::function<void()> handler);
    void bindNumbered(CommandId id, std::function<void(int k)> handler);
    void bindRow(const Command& row, std::function<void()> handler);
    // The Options item of the settings entry bound to field.
    void bindOption(const SettingField& field, std::function<void()> handler);
    void wireCommands();
    void wireEditors();
    CommandContext commandContext() const;
    // The focus moved into the other side.
    void sideEntered(bool left);
    // The Paste button looks at the clipboard (start-up, after Copy, the right side entered).
    void lookAtClipboard();
    void notePadCheck();
    void ShowMenuHint(const QString& hint);
    void schedulePaintWork();
    void wireOptions();
    // The tool bar and the status bar show exactly while their options are on.
    void showOptionalBars();
    // The View menu's choices on the editors, as the options hold them.
    void showViewChoices();
    void applyStoredSettings(const struct StoredWindow& stored);
    void writeSettingsAtExit();
    void readStoredMaxLength(const QString& settingsPath);
    void setMaxLength(int length);
    // "-" on the command line: the piped text, read as it comes, reaches the pads at its end.
    void readPipedText();

    // What the pad operations ask of the window.
    void padTableChanged() override;
    void padTabsChanged() override;
    void fileModeChanged(bool rich) override;
    void setSaveDue(bool due) override;
    void showRightStatus() override;
    void showLeftStatus() override;
    void updateFormatRect() override;
    void resetEditor(Editor& editor) override;
    void historyChanged() override;
    void showCaretPos() override;

    // Templates (mainformtemplates.cpp).
    TemplateSession& templates();
    void MacroRecord1Click();
    void EndRecording();
    void Macro1Click();

    // The run's printer and the print commands, made at the first print.
    Printing& printing();

    FileSystem& fs_;
    Clock* clock_ = nullptr;
    MainFormUi ui_;
    TGoToForm1* goToForm_ = nullptr;
    std::unique_ptr<QtPrompter> ownPrompter_;
    WindowPrompts prompts_;

    Options options_;
    FileDialogState dialogs_;
    TypingState typing_;
    DisplayFont displayFont_;
    CommandLineOptions requests_;
    QString ProgramDir;
    QString settingsPath_;
    bool FontFromRegistry = false;
    SearchState search_;

    std::unique_ptr<Pads> pads_;
    std::unique_ptr<SplitWindow> split_;
    SyntaxColours* rightColours_ = nullptr; // each owned by its editor
    SyntaxColours* leftColours_ = nullptr;
    std::unique_ptr<FileWatch> fileWatch_;
    std::unique_ptr<StandardInputReader> pipedText_;
    std::unique_ptr<StatusBar> status_;
    std::unique_ptr<TypingHook> typingHook_;
    std::unique_ptr<TemplateSession> templates_; // made at the first use, after the command line
    // Find, Replace and their dialogs' listener for the whole run.
    std::unique_ptr<FindCommands> find_;
    ClipboardCache* clipboard_ = nullptr;
    // The formatting commands and the font command, and the format the buttons show.
    std::unique_ptr<Formatting> formatting_;
    CommandMemory memory_;
    int commandsRunning_ = 0; // commands under way, one inside another
    // The About box's gesture asks for the history to go; the File menu empties it next.
    AboutGesture about_;
    std::unique_ptr<QtPrinter> printer_;
    std::unique_ptr<Printing> printing_;
};
