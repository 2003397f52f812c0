// Keeping changes on disk while the pad is shown: the shown pad's changes written to its swap
// file by themselves while typing goes on, untitled text to a recovery file, and untitled text
// an earlier run could not settle, offered again.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "pads/recovery.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/statefolder.h"

#include <QDir>

void Pads::shownTextEdited() {
    if (d_.right.modified())
        autosave_.edited(d_.clock.now());
}

void Pads::keepShownPadIfDue() {
    // While a close or exit asks its questions the answers decide what is kept.
    if (closing_)
        return;
    const QDateTime now = d_.clock.now();
    if (!autosave_.due(now))
        return;
    autosave_.settled();
    if (!d_.right.modified() || d_.right.isEmpty())
        return;
    try {
        if (currentFile_.isEmpty()) {
            const QByteArray bytes = d_.right.text().toUtf8();
            const QString before = untitledCopy_;
            untitledCopy_ = untitledCopy_.isEmpty()
                                ? keepInRecoveryFile(QString(), bytes, now)
                                : rewriteRecoveryFile(d_.fs, untitledCopy_, bytes, now);
            if (untitledCopy_ != before)
                d_.fs.takeCompanion(untitledCopy_);
        } else {
            writeSwap();
            autosavedSwap_ = true;
        }
        autosaveFailed_ = false;
    } catch (const CommandError&) {
        // Said once, not every few seconds; the changes are still in the editor. A pad the user
        // was told keeps no swap file has been said already.
        if (std::exchange(autosaveFailed_, true) || toldNotKept_.contains(currentFile_))
            return;
        throw;
    }
}

// Modified went off: saved, dropped by No, or replaced by another text. The copy the autosave
// kept of it is no longer anybody's changes.
void Pads::shownPadUnmodified() {
    autosave_.settled();
    autosaveFailed_ = false;
    if (autosavedSwap_ && !currentFile_.isEmpty())
        dropSwap(currentFile_);
    autosavedSwap_ = false;
    dropUntitledCopy();
}

void Pads::dropUntitledCopy() {
    if (untitledCopy_.isEmpty())
        return;
    if (d_.fs.companionOwner(untitledCopy_) == CompanionOwner::ThisRun)
        d_.fs.removeFile(untitledCopy_);
    d_.fs.releaseCompanion(untitledCopy_);
    untitledCopy_.clear();
}

void Pads::offerRecoveredUntitledText() {
    const QString recovery = ownStateFolder(QStringLiteral("recovery"), false);
    if (recovery.isEmpty())
        return;
    const QDir folder(recovery);
    QString found;
    for (const QString& name : folder.entryList({QStringLiteral("untitled.*")},
                                                QDir::Files | QDir::NoSymLinks, QDir::Time)) {
        const QString path = folder.filePath(name);
        if (d_.fs.companionStanding(path, QString()) == Standing::Ours &&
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
    d_.right.loadBytes(d_.fs.readCompanion(found, QString()));
    d_.right.setModified(true);
    // The file stays this run's copy of the text until it is settled.
    d_.fs.takeCompanion(found);
    untitledCopy_ = found;
    d_.view.setSaveDue(!d_.right.isEmpty());
    d_.view.showRightStatus();
}
