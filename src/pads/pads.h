// The loaded files and the two sides that show them: the pad table, the operand register, the
// names shown on the right (CurrentFile) and left (LFilename), the tab strip, and the operations
// that move pads in and out of the editors. Only the shown pads' texts are in memory; every
// other pad is a name, a view position and perhaps a swap file beside its file.
#pragma once

#include "pads/autosave.h"
#include "pads/filestamp.h"
#include "pads/history.h"
#include "pads/padtable.h"
#include "pads/padtabs.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class Clock;
class Editor;
class FileSystem;
class FileWatch;
class Prompter;
enum class MessageButton;
class PadsView;
struct Options;
struct CommandLineOptions;
struct FileDialogState;

struct PadsDeps {
    Editor& right; // RichEdit1: the current pad, the only editable side
    Editor& left;  // RichEdit2: the read-only left side of the split window
    FileSystem& fs;
    Prompter& prompter;
    Options& options;
    FileDialogState& dialogs;
    PadsView& view;
    Clock& clock;
};

class Pads {
  public:
    explicit Pads(PadsDeps deps);
    ~Pads();
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    PadTable& table() { return table_; }
    const PadTable& table() const { return table_; }
    PadRegister& reg() { return reg_; }
    const PadTabs& tabs() const { return tabs_; }
    History& history() { return history_; }
    const History& history() const { return history_; }

    QString CurrentFile;
    QString LFilename;
    bool LeftSideActive = false;
    bool leftSideShown = false;    // the split window is open
    bool FirstFilePending = false; // the command line named a file not shown yet
    bool SavingAll = false;        // Save All is running: swap files replace files unasked
    QDateTime StartTime;           // backups are made once per file after this moment

    bool PadsFull() const { return table_.PadsFull(); }
    void AnnouncePadsFull();
    bool SameFile(const QString& a, const QString& b) const { return table_.SameFile(a, b); }

    void StorePadPosition() { table_.StorePadPosition(reg_); }
    // Moves PadTarget to slot 1, refreshes the pad menus and gives a new name a tab.
    bool BringToFront();
    void RemovePad(int n) { table_.RemovePad(n); }

    // Secures the right side's unsaved changes before its content is replaced. False when the
    // user chose to save untitled text and then cancelled the Save As dialog: the caller must
    // not replace the text.
    bool StashCurrentPad();
    // Shows the pad named by PadTarget on the active side at the register's view position.
    void SwitchToPad();

    // Reads an editor's view position into the register.
    void readViewPosition(const Editor& editor);
    // Makes line topLine the first visible one as far as the text allows, caret at caretPos.
    static void restoreView(Editor& editor, int topLine, int caretPos);

    // The Open command: stashes the shown pad and loads the file chosen in the Open dialog.
    void Open1Click();
    void OpenWithDialog();
    // Files dropped on the window: each opens as a file chosen in the Open dialog does.
    void openDroppedFiles(const QStringList& names);
    // Loads CurrentFile into the right side after the size check; empties CurrentFile when the
    // file is too large.
    void LoadCurrentFile();
    // The size check before a load: bytes against the Maximum File Size, for rich files against
    // a generous bound on what markup can add (the text read is measured after the load).
    static constexpr qint64 kRichBytesPerCharacter = 16;
    bool tooLargeToLoad(const QString& name, qint64 bytes) const;
    // The "too large" notice for a file of the given name.
    void announceTooLarge(const QString& name);

    // For the command line: PadTarget as written becomes the accepted full name, brought to the
    // front, or empty when refused.
    void ResolveStartupFile();
    // Text piped to the program ("-" on the command line), shown as untitled changed text; when
    // the user has started on something else meanwhile, in a new untitled text as New makes,
    // else kept in a recovery file.
    void showStandardInput(const QByteArray& bytes);
    // The first command-line file becomes the current one, to be shown at the first paint.
    void takeFirstStartupFile(const QString& acceptedName);
    // Makes PadTarget absolute against the current folder; empties it when no such file exists.
    void QualifyFileName();
    // The first-paint work, run on every paint of the window: the first command-line file shown
    // at its end or at the requested line, or the Open dialog when asked for; then the right side
    // gets the focus. A paint that arrives behind a dialog of this work does nothing. True when
    // work is left for a later paint (a file named before the Open dialog option).
    bool FormPaint(CommandLineOptions& requests);

    // Saving and closing.
    void Save1Click();
    void SaveCurrentAs();
    void SaveAll1Click();
    // Writes the right side to CurrentFile; false when the user kept an encoding that cannot
    // store the text, which stays unsaved.
    bool WriteCurrentFile();
    std::optional<QByteArray> bytesToSave();
    void MakeBackup();
    // Ask "Save changes to File:" for PadTarget's swap file (unasked during Save All); false
    // when the box was closed without an answer, or when the file was changed by another
    // program and the user kept it: the swap file stays and the caller stops.
    bool SaveOrDiscardSwap();
    bool SaveOrDiscardAllSwaps();
    void New1Click();
    bool NewPad();
    void Close1Click();
    void CloseAll1Click();
    void ClearAllPads();
    // The pad side of ending the program: nothing unsaved is dropped without the user's word.
    void closeAtExit();

    // The edited-file history.
    void openHistoryEntry(int k);
    void AddNameToHistory();
    void ShowFileTabs1Click();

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

    // The left side of the split window (leftside.cpp). The Open command while the left side
    // has the focus: a file chosen in the dialog shows there, read from the file itself.
    void openOnLeft();
    // Switch File Sides (files) or Switch Side Locations: the two sides exchange their pads, or,
    // showing one file, their view positions. False when the sides do not allow it: both must be
    // titled, showing two files for the one and the same file for the other.
    bool SwitchSides(bool files);
    // After a save the left side reads its pad again, at the first line it showed.
    void refreshLeftSide();
    // The left pad's view position into its slot of the table.
    void storeLeftPosition();

    // Keeping the shown pad's changes on disk while it is shown (autosave.h): the timer of the
    // window calls keepShownPadIfDue every second; edits and Modified going off come from the
    // right side's signals.
    void keepShownPadIfDue();
    // Untitled text an earlier run left in the recovery folder, offered when nothing else shows.
    void offerRecoveredUntitledText();
    // Files changed on disk by other programs (ondisk.cpp). The watch follows the right side's
    // file; nothing while it is null.
    void setFileWatch(FileWatch* watch);
    // The watched file may have changed: the shown pad, while unmodified, reloads it at the same
    // view position; a modified one hears of the change when it is next saved.
    void followShownFile();

  private:
    bool makeRoomToOpen();
    void openChosenFile(const QString& name);
    // Where a pad's swap file is, or goes (swapfiles.cpp).
    QString swapOf(const QString& file) const;
    // Whose changes wait in a file's swap file: none, ours to show, another live run's, or
    // something not ours stands at its name or its lock's, so the pad keeps no swap file.
    enum class KeptChanges { None, Ours, AnotherRun, NotOurs };
    KeptChanges keptChangesOf(const QString& file) const;
    QString notOursAtSwapOf(const QString& file) const;
    void writeSwap(); // the right side's text as CurrentFile's swap file
    // Removes the file's swap file, after the user's No to its question.
    void dropSwap(const QString& file);
    // After the file was saved: its swap file goes when this run's or put off by the user.
    void dropSavedSwap(const QString& file);
    // "Keep Previous Changes?" for a file's swap file: No drops it. Yes, No, or Cancel for any
    // other answer.
    MessageButton askKeepPreviousChanges(const QString& file);
    // Shows name on the right side with its kept changes as the user answers "Keep Previous
    // Changes?". Cancel does not open it, or, with showAnyway (the first file at start), shows
    // the file as it is while its kept changes stay put off. False when nothing was loaded.
    bool loadWithKeptChanges(const QString& name, bool showAnyway);
    void announceEditedElsewhere(const QString& file);
    // A closed pad leaves the left side too, which then waits for the next pad shown.
    void emptyLeftIfShowing(const QString& closed);
    // Once per file: something not ours keeps the pad from having a swap file.
    void announceNotKept(const QString& file);
    // The kept changes of the first file were put off: said once, and the pad keeps no swap
    // file until it is saved or closed.
    void announcePutOff(const QString& file);
    void forgetPutOff(const QString& file);
    void shownTextEdited();
    void shownPadUnmodified();
    void dropUntitledCopy();

    void switchRight(const QString& target, int topLine, int caretPos);
    void switchLeft(const QString& target, int topLine, int caretPos);
    void loadPadInto(Editor& editor, const QString& name, const QString& swap);
    void addToHistory(const QString& name);
    enum class UntitledAnswer { Settled, Unsettled, Dismissed };
    // "Save As A File?" for the right side's untitled text: settled when saved or dropped by
    // No, unsettled when the Save As dialog was cancelled, dismissed when the box was closed
    // without an answer.
    UntitledAnswer askAboutUntitledText();
    bool offerUntitledText() { return askAboutUntitledText() == UntitledAnswer::Settled; }
    // The right side's text into a recovery file, and the user told where.
    void keepInRecovery();
    // Says where text that could not stay in the editor was kept.
    void tellKept(const QString& where);
    // At exit, for a titled pad whose swap file could not be written.
    void keepUnstashedText();

    // Stamps of the pads' files as last read or written (ondisk.cpp). A pad whose text comes from
    // its swap file keeps the stamp of the file its changes were made on.
    void shownFileLoaded(const FileStamp& onDisk);
    void fileWritten(const QString& file);
    void followFile(const QString& file);
    std::optional<FileStamp> rememberedStamp(const QString& file) const;
    void keepStamp(const QString& file, const std::optional<FileStamp>& stamp);
    // True when the file may be replaced: unchanged since its stamp, or the user said Yes.
    bool mayReplaceFile(const QString& file);

    PadsDeps d_;
    AutoSaveClock autosave_;
    bool autosavedSwap_ = false; // the shown pad's swap file was written by the autosave
    QString untitledCopy_;       // this run's recovery file of the untitled text, once written
    bool autosaveFailed_ = false;
    QMetaObject::Connection editedConnection_, unmodifiedConnection_;
    PadTable table_;
    PadRegister reg_;
    PadTabs tabs_;
    History history_;
    bool FirstPaintBusy = false; // the first-paint work is running, behind a dialog perhaps
    bool closing_ = false;       // a close or the exit is asking its questions
    bool StartupFocusDone = false;
    QHash<QString, FileStamp> stamps_; // by the name the pad was shown or saved under
    QString followed_;                 // the file whose text the right side was given last
    QSet<QString> putOffSwaps_;        // kept changes the user put off at start, by file
    QSet<QString> toldNotKept_;        // pads the user was told keep no swap file
    QSet<QString> toldNoBackup_;       // backup names the user was told are not ours
    FileWatch* watch_ = nullptr;
};
