// The loaded files and the two sides that show them: the pad table, the names shown on the right
// (currentFile) and left (leftFile), the tab strip, and the operations that move pads in and out
// of the editors. Operations that take a pad are given its name and view position. Only the
// shown pads' texts are in memory; every other pad is a name, a view position and perhaps a swap
// file beside its file.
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

    const PadTable& table() const { return table_; }
    const PadTabs& tabs() const { return tabs_; }
    const History& history() const { return history_; }

    // The right side's pad (empty: untitled text) and the left side's (empty: nothing, or the
    // untitled text the split opened on).
    const QString& currentFile() const { return currentFile_; }
    const QString& leftFile() const { return leftFile_; }
    // The left side has the focus: opening and showing pads act on it.
    bool leftSideActive() const { return leftSideActive_; }
    // The split window is open: the left side shows beside the right one.
    bool splitOpen() const { return splitOpen_; }
    // The command line named a file not shown yet.
    bool firstFilePending() const { return firstFilePending_; }

    // The focus moved into the left side (left) or the right side: its pad's tab is selected.
    void sideEntered(bool left);
    // The split window opened: the left side shows the right side's pad.
    void splitOpened();
    // The split window closed: the left side's pad keeps its view position in its slot.
    void splitClosed();

    bool padsFull() const { return table_.full(); }
    bool sameFile(const QString& a, const QString& b) const { return table_.sameFile(a, b); }

    // The slot of name's file keeps view as the position to come back to.
    void storePadPosition(const QString& name, ViewPosition view) {
        table_.storePosition(name, view);
    }
    // Moves name to slot 1 with view as its position, refreshes the pad menus and gives a new
    // name a tab. True when name was in the table already.
    bool bringToFront(const QString& name, ViewPosition view);

    // Secures the right side's unsaved changes before its content is replaced. False when the
    // user chose to save untitled text and then cancelled the Save As dialog: the caller must
    // not replace the text.
    bool stashCurrentPad();
    // Shows the pad target on the active side at the view position given.
    void switchToPad(const QString& target, ViewPosition view);

    // Makes line topLine the first visible one as far as the text allows, caret at caretPos.
    static void restoreView(Editor& editor, int topLine, int caretPos);

    // The Open command: stashes the shown pad and loads the file chosen in the Open dialog.
    void Open1Click();
    // Files dropped on the window: each opens as a file chosen in the Open dialog does.
    void openDroppedFiles(const QStringList& names);
    // The size check before a load: bytes against the Maximum File Size, for rich files against
    // a generous bound on what markup can add (the text read is measured after the load).
    static constexpr qint64 kRichBytesPerCharacter = 16;
    bool tooLargeToLoad(const QString& name, qint64 bytes) const;
    // The "too large" notice for a file of the given name.
    void announceTooLarge(const QString& name);

    // A file named on the command line: the accepted full name, brought to the front, or empty
    // when refused.
    QString acceptStartupFile(const QString& given);
    // Text piped to the program ("-" on the command line), shown as untitled changed text; when
    // the user has started on something else meanwhile, in a new untitled text as New makes,
    // else kept in a recovery file.
    void showStandardInput(const QByteArray& bytes);
    // The first command-line file becomes the current one, to be shown at the first paint.
    void takeFirstStartupFile(const QString& acceptedName);
    // The first-paint work, run on every paint of the window: the first command-line file shown
    // at its end or at the requested line, or the Open dialog when asked for; then the right side
    // gets the focus. A paint that arrives behind a dialog of this work does nothing. True when
    // work is left for a later paint (a file named before the Open dialog option).
    bool FormPaint(CommandLineOptions& requests);

    // Saving and closing.
    void Save1Click();
    void SaveAs1Click();
    void SaveAll1Click();
    // Ask "Save changes to File:" for file's swap file (unasked during Save All); false when the
    // box was closed without an answer, or when the file was changed by another program and the
    // user kept it: the swap file stays and the caller stops.
    bool saveOrDiscardSwap(QString file);
    void New1Click();
    void Close1Click();
    void CloseAll1Click();
    // The pad side of ending the program: nothing unsaved is dropped without the user's word.
    void closeAtExit();

    // The edited-file history.
    void openHistoryEntry(int k);
    // A name from the stored history, made absolute, goes first when such a file exists.
    void restoreHistoryEntry(const QString& stored);
    // Every entry goes, and the history's menu items follow.
    void clearHistory();
    void ShowFileTabs1Click();

    // Pad menu item k (1..10) chosen, from the Pads menu or the pop-up menu.
    void showPad(int k);
    // Tab i clicked.
    void tabClicked(int i);
    // The tab of name's pad, if it has one, becomes the selected one.
    void selectPadTab(const QString& name);
    void setTabsShown(bool shown);

    // The left side of the split window (leftside.cpp). The Open command while the left side
    // has the focus: a file chosen in the dialog shows there, read from the file itself.
    void openOnLeft();
    // Switch File Sides: the two sides exchange their pads, with their view positions. False
    // unless the sides show two titled files.
    bool switchFileSides();
    // Switch Side Locations: one titled file on both sides, the sides exchange view positions.
    // False unless both sides show the same titled file.
    bool switchSideLocations();
    // After a save the left side reads its pad again, at the first line it showed.
    void refreshLeftSide();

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
    void announcePadsFull();
    static ViewPosition viewPositionOf(const Editor& editor);
    static void restoreView(Editor& editor, ViewPosition view) {
        restoreView(editor, view.topLine, view.caretPos);
    }
    // The Open and Save As dialogs start in file's folder from now on.
    void openDialogsAt(const QString& file);

    void openWithDialog();
    bool makeRoomToOpen();
    void openChosenFile(const QString& name);
    // Loads currentFile_ into the right side after the size check; empties currentFile_ when the
    // file is too large.
    void loadCurrentFile();
    // Absolute against the current folder; empty when no such file exists.
    QString qualifiedFileName(const QString& name) const;
    // Plain or rich text for the right side, from currentFile_'s extension.
    void applyFileMode();

    // The steps of switchToPad on each side: the pad named by the side's file comes into its
    // editor, from its swap file or its file.
    void loadRightPad();
    void loadLeftPad();
    // The split opened on untitled text, or emptied by a closed pad, shows the right side's
    // file from now on.
    void fillEmptyLeftSide();
    void storeLeftPosition();
    // The two sides' view positions, exchanged once the sides are.
    struct SidePositions {
        ViewPosition left, right;
    };
    SidePositions sidePositions() const;
    void showSidesExchanged(const SidePositions& before);
    // Both sides titled: the condition of both switches.
    bool bothSidesTitled() const { return !currentFile_.isEmpty() && !leftFile_.isEmpty(); }
    void selectActivePadTab() { selectPadTab(leftSideActive_ ? leftFile_ : currentFile_); }

    // Writes the right side to currentFile_; false when the user kept an encoding that cannot
    // store the text, which stays unsaved.
    bool writeCurrentFile();
    std::optional<QByteArray> bytesToSave();
    void makeBackup(const QString& file);
    bool saveOrDiscardAllSwaps();
    bool newPad();
    void clearAllPads();
    // Writes the right side's text under a name chosen in the Save As dialog; true when written.
    bool saveUntitledAs(bool ask);
    // A file just saved, or saved in an earlier run, goes first in the history and its menu
    // items follow.
    void recordSavedFile(const QString& name);
    void addPadTab(const QString& name);

    // Where a pad's swap file is, or goes (swapfiles.cpp).
    QString swapOf(const QString& file) const;
    // Whose changes wait in a file's swap file: none, ours to show, another live run's, or
    // something not ours stands at its name or its lock's, so the pad keeps no swap file.
    enum class KeptChanges { None, Ours, AnotherRun, NotOurs };
    KeptChanges keptChangesOf(const QString& file) const;
    QString notOursAtSwapOf(const QString& file) const;
    void writeSwap(); // the right side's text as currentFile_'s swap file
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

    void loadPadInto(Editor& editor, const QString& name, const QString& swap);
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

    // What a rich pad's file held that its text lacks (notkept.cpp). The question before a save
    // puts such text over file: true when nothing is lacking or the user said Yes.
    bool maySaveWithout(const QString& file, RtfNotKeptKinds kinds);
    // A save put the pad's text over file, which from now on lacks nothing the text has.
    void savedOverFile(const QString& file);
    // The right side's text as its swap file holds it: with our note of what it lacks.
    QByteArray swapBytes() const;
    // A pad's kept changes into editor, lacking what their note and the pad's slot say.
    void loadKeptChanges(Editor& editor, const QString& file, const QString& swap);
    // What file's swap file lacks of the file, by its note and the pad's slot; noted gets the
    // swap file's bytes when they carry a note, which must not reach the file.
    RtfNotKeptKinds swapNotKept(const QString& file, const QString& swap, QByteArray& noted) const;
    // The swap file taken off its note could not replace its file: the note goes back on.
    void restoreNote(const QString& swap, const QByteArray& noted, const QString& file);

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
    PadTabs tabs_;
    History history_;
    QString currentFile_;
    QString leftFile_;
    bool leftSideActive_ = false;
    bool splitOpen_ = false;
    bool firstFilePending_ = false;
    bool savingAll_ = false;      // Save All is running: swap files replace files unasked
    QDateTime startTime_;         // backups are made once per file after this moment
    bool firstPaintBusy_ = false; // the first-paint work is running, behind a dialog perhaps
    bool closing_ = false;        // a close or the exit is asking its questions
    bool startupFocusDone_ = false;
    QHash<QString, FileStamp> stamps_; // by the name the pad was shown or saved under
    QString followed_;                 // the file whose text the right side was given last
    QSet<QString> putOffSwaps_;        // kept changes the user put off at start, by file
    QSet<QString> toldNotKept_;        // pads the user was told keep no swap file
    QSet<QString> toldNoBackup_;       // backup names the user was told are not ours
    FileWatch* watch_ = nullptr;
};
