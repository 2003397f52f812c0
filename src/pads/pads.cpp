#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/clock.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

Pads::Pads(PadsDeps deps)
    : d_(deps), table_(deps.fs), history_(deps.fs), startTime_(deps.clock.now()) {
    editedConnection_ =
        QObject::connect(&d_.right, &Editor::textChanged, [this] { shownTextEdited(); });
    unmodifiedConnection_ =
        QObject::connect(&d_.right, &Editor::modificationChanged, [this](bool on) {
            if (!on)
                shownPadUnmodified();
        });
}

Pads::~Pads() {
    QObject::disconnect(editedConnection_);
    QObject::disconnect(unmodifiedConnection_);
}

void Pads::emptyLeftIfShowing(const QString& closed) {
    if (!splitOpen_ || leftFile_.isEmpty() || leftFile_ != closed)
        return;
    // As if the split had been opened on an empty text: the next pad shown on the right
    // fills it again.
    d_.left.clear();
    d_.left.setModified(false);
    leftFile_.clear();
    d_.view.showLeftStatus();
}

void Pads::announcePadsFull() {
    d_.prompter.ask({QStringLiteral("Close a file before opening another."),
                     QStringLiteral("NOTICE: All PADs in use!"),
                     MessageIcon::Warning,
                     {MessageButton::Ok},
                     CaptionRole::Note});
}

bool Pads::bringToFront(const QString& name, ViewPosition view) {
    const QString last = table_.slot(kPadCount).fileName;
    const bool found = table_.bringToFront(name, view);
    // A pad pushed out of a full table is closed: the left side lets go of it too.
    if (!last.isEmpty() && !found && table_.slot(kPadCount).fileName != last)
        emptyLeftIfShowing(last);
    d_.view.padTableChanged();
    if (!found && !name.isEmpty() && tabs_.count() < kMaxTabs)
        addPadTab(name);
    return found;
}

bool Pads::stashCurrentPad() {
    if (!d_.right.modified())
        return true;
    if (currentFile_.isEmpty())
        return leftSideActive_ || offerUntitledText(); // left-side commands leave the right alone
    writeSwap();
    return true;
}

// Untitled text has no swap file: the only way to keep it is to save it now. No drops it; a Save
// As dialog cancelled after Yes keeps it, and so does a box closed without an answer; the
// command that asked stops there.
Pads::UntitledAnswer Pads::askAboutUntitledText() {
    if (d_.right.isEmpty())
        return UntitledAnswer::Settled;
    const auto answer = d_.prompter.ask({QStringLiteral("Save As A File?"),
                                         QStringLiteral("(untitled) will be lost!"),
                                         MessageIcon::Question,
                                         {MessageButton::Yes, MessageButton::No},
                                         CaptionRole::Note});
    if (answer == MessageButton::Dismissed)
        return UntitledAnswer::Dismissed;
    if (answer != MessageButton::Yes)
        return UntitledAnswer::Settled;
    if (!saveUntitledAs(false))
        return UntitledAnswer::Unsettled;
    recordSavedFile(currentFile_);
    return UntitledAnswer::Settled;
}

void Pads::recordSavedFile(const QString& name) {
    history_.putFirst(name);
    d_.view.historyChanged();
}

ViewPosition Pads::viewPositionOf(const Editor& editor) {
    return {editor.firstVisibleLine(), editor.selStart()};
}

void Pads::restoreView(Editor& editor, int topLine, int caretPos) {
    editor.setSelStart(caretPos);
    editor.lineScroll(topLine - editor.firstVisibleLine());
}

void Pads::switchToPad(const QString& target, ViewPosition view) {
    // Taken once: a question on the way (another run's changes) may move the focus meanwhile.
    const bool left = leftSideActive_;
    Editor& editor = left ? d_.left : d_.right;
    QString& shown = left ? leftFile_ : currentFile_;
    // The pad being left keeps its position. A target not yet in the table enters slot 1 with
    // that position too; its own is restored below.
    const ViewPosition leaving = viewPositionOf(editor);
    storePadPosition(shown, leaving);
    shown = target;
    bringToFront(target, leaving);
    if (left)
        loadLeftPad();
    else
        loadRightPad();
    restoreView(editor, view);
    if (left)
        d_.view.showLeftStatus();
    else
        d_.view.showRightStatus();
    d_.view.updateFormatRect();
}

void Pads::loadRightPad() {
    applyFileMode();
    if (d_.options.FollowOpenPath)
        openDialogsAt(currentFile_);
    d_.view.resetEditor(d_.right);
    d_.right.setParagraphIndents(0, 0, 0);
    const FileStamp onDisk =
        stampFile(d_.fs, currentFile_); // taken first: a change during the read shows as one
    loadPadInto(d_.right, currentFile_, swapOf(currentFile_));
    shownFileLoaded(onDisk);
    // Save is due for kept changes only: a pad loaded from its own file has nothing to save,
    // whatever the text shown before it had.
    d_.view.setSaveDue(d_.right.modified() && !d_.right.isEmpty());
    fillEmptyLeftSide();
}

void Pads::loadLeftPad() {
    d_.left.setPlainTextMode(!isRichTextName(leftFile_));
    d_.view.resetEditor(d_.left);
    loadPadInto(d_.left, leftFile_, swapOf(leftFile_));
    d_.left.setModified(false); // the left side is read-only: nothing there is unsaved
}

void Pads::fillEmptyLeftSide() {
    if (!splitOpen_ || !leftFile_.isEmpty())
        return;
    d_.left.setPlainTextMode(!isRichTextName(currentFile_));
    d_.view.resetEditor(d_.left);
    d_.left.loadFromFile(d_.fs, currentFile_);
    leftFile_ = currentFile_;
}

void Pads::openDialogsAt(const QString& file) {
    d_.dialogs.openDir = extractFilePath(file);
    d_.dialogs.saveDir = d_.dialogs.openDir;
}

void Pads::applyFileMode() {
    const bool rich = isRichTextName(currentFile_);
    d_.right.setPlainTextMode(!rich);
    d_.view.fileModeChanged(rich);
}

bool Pads::saveUntitledAs(bool ask) {
    if (d_.right.isEmpty())
        return false;
    if (ask) {
        const auto answer = d_.prompter.ask({QStringLiteral("Save As A File?"),
                                             QStringLiteral("(untitled) will be lost!"),
                                             MessageIcon::Question,
                                             {MessageButton::Yes, MessageButton::No},
                                             CaptionRole::Note});
        if (answer != MessageButton::Yes)
            return false;
    }
    const auto chosen = d_.prompter.chooseFileToSave(
        {d_.dialogs.saveDir, d_.dialogs.saveFilter, d_.dialogs.saveDefExt});
    if (!chosen)
        return false;
    if (!maySaveWithout(currentFile_, d_.right.notKept()))
        return false; // the text stays as it is, named after the file it came from
    // The name is taken only once the text is on disk, so a failed write leaves the text
    // untitled and modified rather than named after a file that does not hold it.
    const std::optional<QByteArray> bytes = bytesToSave();
    if (!bytes)
        return false;
    d_.fs.writeFile(*chosen, *bytes);
    addToRecentFiles(*chosen);
    currentFile_ = *chosen;
    fileWritten(currentFile_);
    d_.right.setModified(false);
    bringToFront(currentFile_, viewPositionOf(d_.right));
    savedOverFile(currentFile_);
    return true;
}

void Pads::showPad(int k) {
    if (!stashCurrentPad())
        return;
    const PadSlot chosen = table_.slot(k); // a copy: the switch reorders the table
    selectPadTab(chosen.fileName);
    switchToPad(chosen.fileName, chosen.view);
}

void Pads::tabClicked(int i) {
    if (i < 0 || i >= tabs_.count())
        return;
    if (i == tabs_.index && sameFile(tabs_.rows.at(i), currentFile_))
        return; // the pad shown already
    if (!stashCurrentPad()) {
        d_.view.padTabsChanged(); // the strip goes back to the pad still shown
        return;
    }
    tabs_.index = i;
    const QString target = tabs_.rows.at(i);
    // A pad pushed out of the table keeps its tab, and shows from the top again.
    const int n = table_.findSlot(target);
    const ViewPosition view = n ? table_.slot(n).view : ViewPosition{};
    try {
        switchToPad(target, view);
    } catch (...) {
        // The strip shows the pad the right side actually holds, or none.
        tabs_.index = -1;
        if (!currentFile_.isEmpty() && d_.fs.fileExists(currentFile_))
            selectPadTab(currentFile_);
        d_.view.padTabsChanged();
        throw;
    }
    d_.view.padTabsChanged();
}

void Pads::addPadTab(const QString& name) {
    if (d_.options.ShowFileTabs)
        tabs_.shown = true;
    tabs_.rows.append(name);
    tabs_.index = tabs_.count() - 1;
    d_.view.padTabsChanged();
}

void Pads::selectPadTab(const QString& name) {
    if (!tabs_.shown)
        return;
    if (name.isEmpty()) {
        tabs_.index = -1;
    } else {
        const QString key = d_.fs.identity(name);
        for (int i = 0; i < tabs_.count(); ++i) {
            if (d_.fs.identity(tabs_.rows.at(i)) == key) {
                tabs_.index = i;
                break;
            }
        }
    }
    d_.view.padTabsChanged();
}

void Pads::setTabsShown(bool shown) {
    tabs_.shown = shown;
    d_.view.padTabsChanged();
}
