#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

Pads::Pads(PadsDeps deps) : d_(deps), table_(deps.fs), history_(deps.fs) {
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
    if (!leftSideShown || LFilename.isEmpty() || LFilename != closed)
        return;
    // As if the split had been opened on an empty text: the next pad shown on the right
    // fills it again.
    d_.left.clear();
    d_.left.setModified(false);
    LFilename.clear();
    d_.view.showLeftStatus();
}

void Pads::AnnouncePadsFull() {
    d_.prompter.ask({QStringLiteral("Close a file before opening another."),
                     QStringLiteral("NOTICE: All PADs in use!"),
                     MessageIcon::Warning,
                     {MessageButton::Ok},
                     CaptionRole::Note});
}

bool Pads::BringToFront() {
    const QString last = table_.slot(kPadCount).FileName;
    const bool found = table_.BringToFront(reg_);
    // A pad pushed out of a full table is closed: the left side lets go of it too.
    if (!last.isEmpty() && !found && table_.slot(kPadCount).FileName != last)
        emptyLeftIfShowing(last);
    d_.view.padTableChanged();
    if (!found && !reg_.PadTarget.isEmpty() && tabs_.count() < kMaxTabs)
        AddPadTab(reg_.PadTarget);
    return found;
}

bool Pads::StashCurrentPad() {
    if (!d_.right.modified())
        return true;
    if (CurrentFile.isEmpty())
        return LeftSideActive || offerUntitledText(); // left-side commands leave the right alone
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
    if (!SaveUntitledAs(false))
        return UntitledAnswer::Unsettled;
    addToHistory(CurrentFile);
    return UntitledAnswer::Settled;
}

void Pads::addToHistory(const QString& name) {
    history_.AddToHistory(name);
    d_.view.historyChanged();
}

void Pads::readViewPosition(const Editor& editor) {
    reg_.setPosition(editor.firstVisibleLine(), editor.selStart());
}

void Pads::restoreView(Editor& editor, int topLine, int caretPos) {
    editor.setSelStart(caretPos);
    editor.lineScroll(topLine - editor.firstVisibleLine());
}

void Pads::SwitchToPad() {
    // The register is overwritten on the way (the pad being left stores its position through
    // it), so the target and its view position are taken first.
    const QString target = reg_.PadTarget;
    const int topLine = reg_.PadTargetTopLine;
    const int caretPos = reg_.PadTargetCaretPos;
    if (LeftSideActive)
        switchLeft(target, topLine, caretPos);
    else
        switchRight(target, topLine, caretPos);
}

void Pads::switchRight(const QString& target, int topLine, int caretPos) {
    readViewPosition(d_.right);
    reg_.PadTarget = CurrentFile;
    StorePadPosition();

    // The register still holds the position of the pad being left, so a target that was not
    // yet in slot 1 enters it with that position; the saved topLine/caretPos are restored below.
    CurrentFile = target;
    reg_.PadTarget = target;
    BringToFront();
    ApplyFileMode();
    if (d_.options.FollowOpenPath) {
        d_.dialogs.openDir = extractFilePath(CurrentFile);
        d_.dialogs.saveDir = d_.dialogs.openDir;
    }
    d_.view.resetEditor(d_.right);
    d_.right.setParagraphIndents(0, 0, 0);
    const FileStamp onDisk =
        stampFile(d_.fs, CurrentFile); // taken first: a change during the read shows as one
    loadPadInto(d_.right, CurrentFile, swapOf(target));
    shownFileLoaded(onDisk);
    // Save is due for kept changes only: a pad loaded from its own file has nothing to save,
    // whatever the text shown before it had.
    d_.view.setSaveDue(d_.right.modified() && !d_.right.isEmpty());

    if (leftSideShown && LFilename.isEmpty()) {
        d_.left.setPlainTextMode(!isRichTextName(CurrentFile));
        d_.view.resetEditor(d_.left);
        d_.left.loadFromFile(d_.fs, CurrentFile);
        LFilename = CurrentFile;
    }
    restoreView(d_.right, topLine, caretPos);
    d_.view.showRightStatus();
    d_.view.updateFormatRect();
}

void Pads::switchLeft(const QString& target, int topLine, int caretPos) {
    readViewPosition(d_.left);
    reg_.PadTarget = LFilename;
    StorePadPosition();

    LFilename = target;
    reg_.PadTarget = target;
    BringToFront();
    d_.left.setPlainTextMode(!isRichTextName(target));
    d_.view.resetEditor(d_.left);
    loadPadInto(d_.left, LFilename, swapOf(target));
    d_.left.setModified(false); // the left side is read-only: nothing there is unsaved
    restoreView(d_.left, topLine, caretPos);
    d_.view.showLeftStatus();
    d_.view.updateFormatRect();
}

void Pads::ApplyFileMode() {
    const bool rich = isRichTextName(CurrentFile);
    d_.right.setPlainTextMode(!rich);
    d_.view.fileModeChanged(rich);
}

bool Pads::SaveUntitledAs(bool ask) {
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
    // The name is taken only once the text is on disk, so a failed write leaves the text
    // untitled and modified rather than named after a file that does not hold it.
    const std::optional<QByteArray> bytes = bytesToSave();
    if (!bytes)
        return false;
    d_.fs.writeFile(*chosen, *bytes);
    addToRecentFiles(*chosen);
    CurrentFile = *chosen;
    fileWritten(CurrentFile);
    d_.right.setModified(false);

    reg_.PadTarget = CurrentFile;
    readViewPosition(d_.right);
    BringToFront();
    return true;
}

void Pads::showPad(int k) {
    if (!StashCurrentPad())
        return;
    const PadSlot& s = table_.slot(k);
    reg_.PadTarget = s.FileName;
    reg_.setPosition(s.TopLine, s.CaretPos);
    SelectPadTab();
    SwitchToPad();
}

void Pads::tabClicked(int i) {
    if (i < 0 || i >= tabs_.count())
        return;
    if (i == tabs_.index && SameFile(tabs_.rows.at(i), CurrentFile))
        return; // the pad shown already
    if (!StashCurrentPad()) {
        d_.view.padTabsChanged(); // the strip goes back to the pad still shown
        return;
    }
    tabs_.index = i;
    reg_.PadTarget = tabs_.rows.at(i);
    if (const int n = table_.findSlot(reg_.PadTarget))
        reg_.setPosition(table_.slot(n).TopLine, table_.slot(n).CaretPos);
    try {
        SwitchToPad();
    } catch (...) {
        // The strip shows the pad the right side actually holds, or none.
        tabs_.index = -1;
        reg_.PadTarget = CurrentFile;
        if (!CurrentFile.isEmpty() && d_.fs.fileExists(CurrentFile))
            SelectPadTab();
        d_.view.padTabsChanged();
        throw;
    }
    d_.view.padTabsChanged();
}

void Pads::AddPadTab(const QString& name) {
    if (d_.options.ShowFileTabs)
        tabs_.shown = true;
    tabs_.rows.append(name);
    tabs_.index = tabs_.count() - 1;
    d_.view.padTabsChanged();
}

void Pads::SelectPadTab() {
    if (!tabs_.shown)
        return;
    if (reg_.PadTarget.isEmpty()) {
        tabs_.index = -1;
    } else {
        const QString key = d_.fs.identity(reg_.PadTarget);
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
