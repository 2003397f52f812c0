// Keeping changes on disk: the swap files this run owns (another live run's are left alone), the
// shown pad's changes written by themselves while typing goes on, and untitled text an earlier
// run could not settle, offered again.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "pads/recovery.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/companiondir.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"

#include <QDir>

// Beside the file, unless its folder refuses us new files: then in a folder of our own under the
// per-user state folder. Changes kept in either place are found.
QString Pads::swapOf(const QString& file) const {
    const QString beside = swapFileName(file);
    if (file.isEmpty() || d_.fs.companionExists(beside))
        return beside;
    const QString dir = companionDirFor(file);
    if (dir.isEmpty() || dir == extractFileDir(file))
        return beside;
    return joinFileName(dir, extractFileName(beside));
}

bool Pads::swapOfAnotherRun(const QString& file) const {
    return d_.fs.companionOwner(swapOf(file)) == CompanionOwner::AnotherRun;
}

void Pads::writeSwap() {
    const QString swap = swapOf(CurrentFile);
    const bool owned = d_.fs.companionOwner(swap) == CompanionOwner::ThisRun;
    if (!d_.fs.takeCompanion(swap, CurrentFile)) {
        throw CommandError(QStringLiteral("Cannot keep the changes to %1 beside it: another "
                                          "Quillet is keeping changes of that file")
                               .arg(CurrentFile));
    }
    try {
        d_.fs.writeCompanion(swap, d_.right.saveBytes(), CurrentFile);
    } catch (...) {
        if (!owned && !d_.fs.companionExists(swap))
            d_.fs.releaseCompanion(swap); // nothing of ours to guard
        throw;
    }
    autosavedSwap_ = false; // the pad's kept changes now, whoever wrote them
    autosave_.settled();
}

void Pads::dropSwap(const QString& file) {
    if (swapOfAnotherRun(file))
        return;
    const QString swap = swapOf(file);
    d_.fs.removeFile(swap);
    d_.fs.releaseCompanion(swap);
}

void Pads::announceEditedElsewhere(const QString& file) {
    d_.prompter.ask({QStringLiteral("The file %1 is being edited in another Quillet: it opens "
                                    "without the changes kept there.")
                         .arg(file),
                     QStringLiteral("Quillet"),
                     MessageIcon::Information,
                     {MessageButton::Ok}});
}

void Pads::shownTextEdited() {
    if (d_.right.modified())
        autosave_.edited(d_.clock.now());
}

void Pads::keepShownPadIfDue() {
    const QDateTime now = d_.clock.now();
    if (!autosave_.due(now))
        return;
    autosave_.settled();
    if (!d_.right.modified() || d_.right.isEmpty())
        return;
    try {
        if (CurrentFile.isEmpty()) {
            QByteArray bytes = d_.right.text().toUtf8();
            if (untitledCopy_.isEmpty()) {
                untitledCopy_ = keepInRecoveryFile(d_.fs, QString(), bytes, now);
                d_.fs.takeCompanion(untitledCopy_, untitledCopy_);
            } else {
                d_.fs.writeCompanion(untitledCopy_, bytes, untitledCopy_);
            }
        } else {
            writeSwap();
            autosavedSwap_ = true;
        }
        autosaveFailed_ = false;
    } catch (const CommandError&) {
        // Said once, not every few seconds; the changes are still in the editor.
        if (std::exchange(autosaveFailed_, true))
            return;
        throw;
    }
}

// Modified went off: saved, dropped by No, or replaced by another text. The copy the autosave
// kept of it is no longer anybody's changes.
void Pads::shownPadUnmodified() {
    autosave_.settled();
    autosaveFailed_ = false;
    if (autosavedSwap_ && !CurrentFile.isEmpty())
        dropSwap(CurrentFile);
    autosavedSwap_ = false;
    dropUntitledCopy();
}

void Pads::dropUntitledCopy() {
    if (untitledCopy_.isEmpty())
        return;
    d_.fs.removeFile(untitledCopy_);
    d_.fs.releaseCompanion(untitledCopy_);
    untitledCopy_.clear();
}

void Pads::offerRecoveredUntitledText() {
    const QDir folder(recoveryFolder());
    QString found;
    for (const QString& name :
         folder.entryList({QStringLiteral("untitled.*")}, QDir::Files, QDir::Time)) {
        const QString path = folder.filePath(name);
        if (!name.endsWith(QLatin1String(".lock")) && d_.fs.companionExists(path) &&
            d_.fs.companionOwner(path) == CompanionOwner::Nobody) {
            found = path; // the newest one that no live run is keeping
            break;
        }
    }
    if (found.isEmpty())
        return;
    const auto answer = d_.prompter.ask(
        {QStringLiteral("Untitled text from an earlier run was kept in %1. Show it?").arg(found),
         QStringLiteral("Quillet"),
         MessageIcon::Question,
         {MessageButton::Yes, MessageButton::No}});
    if (answer == MessageButton::No) {
        d_.fs.removeFile(found);
        return;
    }
    if (answer != MessageButton::Yes)
        return; // no answer: it waits for the next start
    d_.right.loadBytes(d_.fs.readFile(found));
    d_.right.setModified(true);
    // The file stays this run's copy of the text until it is settled.
    d_.fs.takeCompanion(found, found);
    untitledCopy_ = found;
    d_.view.setSaveDue(!d_.right.isEmpty());
    d_.view.showRightStatus();
}

bool Pads::settleKeptChanges(const QString& file) {
    const MessageButton answer =
        d_.prompter.ask({QStringLiteral("Keep Previous Changes?"),
                         QStringLiteral("Previous Changes Exist!"),
                         MessageIcon::Question,
                         {MessageButton::Yes, MessageButton::No, MessageButton::Cancel},
                         CaptionRole::Note});
    if (answer == MessageButton::Cancel)
        return false;
    if (answer == MessageButton::No)
        dropSwap(file);
    return true;
}
