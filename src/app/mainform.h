// The main window: builds its widgets, owns the modules, and connects menus, buttons and editor
// events to their operations. The rules themselves live in the modules.
#pragma once

#include "app/mainformui.h"
#include "pads/padsview.h"
#include "search/searchstate.h"
#include "settings/commandline.h"
#include "settings/options.h"
#include "typing/typingstate.h"
#include "views/displayfont.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class Clock;
class FileSystem;
class Pads;
class Prompter;
class StatusBar;
class TGoToForm1;
class TypingHook;
struct CommandContext;

class MainForm : public QMainWindow, private PadsView {
    Q_OBJECT
  public:
    // With no prompter given, the window shows real dialogs.
    explicit MainForm(FileSystem& fs, Prompter* prompter = nullptr, Clock* clock = nullptr,
                      QWidget* parent = nullptr);
    ~MainForm() override;

    MainFormUi& ui() { return ui_; }
    Pads& pads() { return *pads_; }
    StatusBar& status() { return *status_; }
    Options& options() { return options_; }
    CommandLineOptions& requests() { return requests_; }

    // The creation steps: the dialogs start in the program's folder, then the command line
    // (the arguments without the program's name) is walked, its files measured against the
    // Maximum File Size stored at settingsPath (the initial one without it).
    void FormCreate(const QString& programDir, const QStringList& arguments,
                    const QString& settingsPath = QString());
    // Reads the stored settings from the file at settingsPath before the window is first shown;
    // they are written back there at exit. Without it nothing is read or written.
    void FormShow(const QString& settingsPath);
    void Options1Click();

    // Runs one command: an error that ends it is shown in the error box and the program goes on.
    void run(const std::function<void()>& command);

    // The editor of the side that has the focus.
    Editor& activeEditor();

    void UpdateFormatRect();
    void Edit1Click();
    void PopupMenu1Popup();
    void Pads1Click();
    void File1Click();
    void RichEdit1SelectionChange();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void on(std::initializer_list<QAction*> items, std::function<void()> handler);
    void wireCommands();
    void wireEditors();
    CommandContext commandContext() const;
    void refreshPasteButton();
    void ShowMenuHint(const QString& hint);
    void schedulePaintWork();
    void wireOptions();
    void applyStoredSettings(const struct StoredWindow& stored);
    void writeSettingsAtExit();
    void readStoredMaxLength(const QString& settingsPath);
    void setMaxLength(int length);

    // What the pad operations ask of the window.
    void padTableChanged() override;
    void padTabsChanged() override;
    void fileModeChanged(bool rich) override;
    void setSaveEnabled(bool enabled) override;
    void setPrintEnabled(bool enabled) override;
    void showRightStatus() override;
    void showLeftStatus() override;
    void updateFormatRect() override;
    void resetEditor(Editor& editor) override;
    void historyChanged() override;
    void showCaretPos() override;

    FileSystem& fs_;
    MainFormUi ui_;
    TGoToForm1* goToForm_ = nullptr;
    std::unique_ptr<Prompter> ownPrompter_;
    Prompter* prompter_ = nullptr;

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
    std::unique_ptr<StatusBar> status_;
    std::unique_ptr<TypingHook> typingHook_;
};
