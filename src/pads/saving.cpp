// Pads going out to their files: Save, Save As, Save All, the backup copy, and the question for
// each pad whose changes wait in a swap file.
#include "pads/pads.h"

#include "editor/editor.h"
#include "editor/rtfnotkeptnote.h"
#include "pads/padsview.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

#include <QScopeGuard>

void Pads::Save1Click() {
    if (currentFile_.isEmpty()) {
        SaveAs1Click();
        return;
    }
    storePadPosition(currentFile_, viewPositionOf(d_.right));
    if (!writeCurrentFile())
        return;
    recordSavedFile(currentFile_);
    d_.view.setSaveDue(false);
    dropSavedSwap(currentFile_);
    refreshLeftSide();
    d_.view.showCaretPos();
    d_.view.showRightStatus();
}

bool Pads::writeCurrentFile() {
    if (!mayReplaceFile(currentFile_) || !maySaveWithout(currentFile_, d_.right.notKept()))
        return false;
    const std::optional<QByteArray> bytes = bytesToSave();
    if (!bytes)
        return false;
    makeBackup(currentFile_);
    d_.fs.writeFile(currentFile_, *bytes);
    fileWritten(currentFile_);
    addToRecentFiles(currentFile_);
    d_.right.setModified(false);
    savedOverFile(currentFile_);
    return true;
}

// A character the file's one-byte encoding cannot store is not dropped: the file may become
// UTF-8 instead. Nothing to save when the user keeps the encoding; the text stays modified.
std::optional<QByteArray> Pads::bytesToSave() {
    try {
        return d_.right.saveBytes();
    } catch (const UnstorableCharacter& refused) {
        const auto answer = d_.prompter.ask(
            {refused.message() + QStringLiteral(". Save the file as UTF-8 instead?"),
             QStringLiteral("Quillet"),
             MessageIcon::Question,
             {MessageButton::Yes, MessageButton::No}});
        if (answer != MessageButton::Yes)
            return std::nullopt;
        d_.right.storeAsUtf8();
        return d_.right.saveBytes();
    }
}

// The backup holds the file as it was before this run's first save of it. It is written as a
// copy through the safe write, so the file itself is replaced in place afterwards and keeps its
// permission bits and links, and there is no moment without the file; as a companion, never
// through a link. Something not ours at its name stays, and the file goes without a backup.
void Pads::makeBackup(const QString& file) {
    if (!d_.options.CreateBackups)
        return;
    if (!d_.fs.fileExists(file))
        return;
    const QString backup = backupFileName(file);
    const Standing standing = d_.fs.companionStanding(backup, file);
    if (standing == Standing::NotOurs) {
        if (!toldNoBackup_.contains(backup)) {
            toldNoBackup_.insert(backup);
            d_.prompter.ask({QStringLiteral("%1 is not a file of ours, so no backup of %2 is "
                                            "made this time.")
                                 .arg(backup, file),
                             QStringLiteral("Quillet"),
                             MessageIcon::Warning,
                             {MessageButton::Ok}});
        }
        return;
    }
    if (standing == Standing::Ours) {
        const auto stamp = d_.fs.modificationTime(backup);
        if (stamp && *stamp >= startTime_)
            return;
    }
    // A backup that cannot be made is no reason to refuse the save.
    try {
        d_.fs.writeCompanion(backup, d_.fs.readFile(file), file);
    } catch (const CommandError&) {
        return;
    }
    d_.fs.setModificationTime(backup, d_.clock.now());
}

void Pads::SaveAs1Click() {
    if (!saveUntitledAs(false))
        return;
    recordSavedFile(currentFile_);
    applyFileMode();
    if (d_.options.FollowSaveAsPath)
        openDialogsAt(currentFile_);
    if (splitOpen_ && leftFile_.isEmpty())
        leftFile_ = currentFile_;
    d_.view.setSaveDue(false);
    d_.view.showRightStatus();
}

bool Pads::saveOrDiscardSwap(QString file) {
    if (file.isEmpty() || keptChangesOf(file) != KeptChanges::Ours)
        return true; // none, or another Quillet keeps it (that one asks), or not ours to touch
    const QString swap = swapOf(file);
    if (!savingAll_) {
        const auto answer = d_.prompter.ask({extractFileName(file),
                                             QStringLiteral("Save changes to File:"),
                                             MessageIcon::None,
                                             {MessageButton::Yes, MessageButton::No},
                                             CaptionRole::Question});
        if (answer == MessageButton::Dismissed)
            return false; // no answer: the kept changes stay, offered at the next Open
        if (answer != MessageButton::Yes) {
            dropSwap(file);
            return true;
        }
    }
    if (!mayReplaceFile(file))
        return false; // the kept changes stay in the swap file: nothing is dropped
    QByteArray noted;
    if (!maySaveWithout(file, swapNotKept(file, swap, noted)))
        return false; // as above
    if (!d_.fs.takeCompanion(swap))
        return true; // taken by another run meanwhile: that one settles it
    if (!noted.isNull())
        d_.fs.writeCompanion(swap, withoutNotKeptNote(noted), file); // our note is not the file's
    makeBackup(file);
    // One rename: the file is never missing, and a failure leaves both as they were.
    if (d_.fs.moveFileOnto(swap, file)) {
        forgetPutOff(file);
        d_.fs.releaseCompanion(swap);
        fileWritten(file);
        savedOverFile(file);
    } else if (!noted.isNull()) {
        restoreNote(swap, noted, file);
    }
    return true;
}

bool Pads::saveOrDiscardAllSwaps() {
    for (int n = 1; n <= kPadCount; ++n) {
        // Save All goes on to the other pads after one whose file is kept; Close All stops.
        if (!saveOrDiscardSwap(table_.slot(n).fileName) && !savingAll_)
            return false;
    }
    return true;
}

void Pads::SaveAll1Click() {
    const bool stashed = stashCurrentPad();
    savingAll_ = true;
    const auto done = qScopeGuard([this] { savingAll_ = false; });
    saveOrDiscardAllSwaps();
    // Untitled text has no swap file to save: it stays modified unless it was just saved. A swap
    // file that could not replace its file still holds the only copy of the changes: the pad
    // stays modified too.
    if (stashed && !currentFile_.isEmpty() &&
        d_.fs.companionStanding(swapOf(currentFile_), currentFile_) == Standing::Missing)
        d_.right.setModified(false);
    d_.view.setSaveDue(d_.right.modified() && !d_.right.isEmpty());
}
