// The pads' swap files: where one goes, whether the changes in it are ours to show, keep or
// drop, and writing and removing it. Another live run's swap file, and anything at a swap
// file's name (or its lock's) that is not ours, is never read, written or removed: its pad
// works without one, and the user hears of it once. Changes the user has not yet been shown
// are never written over.
#include "pads/pads.h"

#include "editor/editor.h"
#include "platform/commanderror.h"
#include "platform/companiondir.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"

// Beside the file, unless its folder refuses us new files: then in a folder of our own under the
// per-user state folder. Changes kept in either place are found; anything beside the file keeps
// the name there, so that nothing planted beside it is passed by for a swap file elsewhere.
QString Pads::swapOf(const QString& file) const {
    const QString beside = swapFileName(file);
    if (file.isEmpty() || d_.fs.companionStanding(beside, file) != Standing::Missing)
        return beside;
    const QString dir = companionDirFor(file);
    if (dir.isEmpty() || dir == extractFileDir(file))
        return beside;
    return joinFileName(dir, extractFileName(beside));
}

Pads::KeptChanges Pads::keptChangesOf(const QString& file) const {
    const QString swap = swapOf(file);
    const CompanionOwner owner = d_.fs.companionOwner(swap);
    if (owner == CompanionOwner::NotOurs)
        return KeptChanges::NotOurs;
    switch (d_.fs.companionStanding(swap, file)) {
    case Standing::Missing:
        return KeptChanges::None;
    case Standing::NotOurs:
        return KeptChanges::NotOurs;
    case Standing::Ours:
        break;
    }
    return owner == CompanionOwner::AnotherRun ? KeptChanges::AnotherRun : KeptChanges::Ours;
}

// What keeps file's swap file from being ours: the swap file's name or its lock's.
QString Pads::notOursAtSwapOf(const QString& file) const {
    const QString swap = swapOf(file);
    return d_.fs.companionOwner(swap) == CompanionOwner::NotOurs ? companionLockName(swap) : swap;
}

void Pads::writeSwap() {
    const QString swap = swapOf(currentFile_);
    const auto cannotKeep = [this](const QString& why) {
        return CommandError(
            QStringLiteral("Cannot keep the changes to %1 beside it: %2").arg(currentFile_, why));
    };
    const bool owned = d_.fs.companionOwner(swap) == CompanionOwner::ThisRun;
    if (!owned) {
        switch (keptChangesOf(currentFile_)) {
        case KeptChanges::None:
            break;
        case KeptChanges::AnotherRun:
            throw cannotKeep(QStringLiteral("another Quillet is keeping changes of that file"));
        case KeptChanges::NotOurs:
            throw cannotKeep(
                QStringLiteral("%1 is not a file of ours").arg(notOursAtSwapOf(currentFile_)));
        case KeptChanges::Ours:
            // Put off at start, or left since by another run: not shown yet, so not ours to
            // write over.
            throw cannotKeep(
                QStringLiteral("%1 holds earlier changes, which were not taken").arg(swap));
        }
        if (!d_.fs.takeCompanion(swap)) {
            throw cannotKeep(
                d_.fs.companionOwner(swap) == CompanionOwner::AnotherRun
                    ? QStringLiteral("another Quillet is keeping changes of that file")
                    : QStringLiteral("%1 is not a file of ours").arg(companionLockName(swap)));
        }
    }
    try {
        d_.fs.writeCompanion(swap, swapBytes(), currentFile_);
    } catch (...) {
        if (!owned && d_.fs.companionStanding(swap, currentFile_) == Standing::Missing)
            d_.fs.releaseCompanion(swap); // nothing of ours to guard
        throw;
    }
    table_.storeNotKept(currentFile_, d_.right.notKept());
    autosavedSwap_ = false; // the pad's kept changes now, whoever wrote them
    autosave_.settled();
}

void Pads::dropSwap(const QString& file) {
    const QString swap = swapOf(file);
    const CompanionOwner owner = d_.fs.companionOwner(swap);
    if (owner == CompanionOwner::AnotherRun || owner == CompanionOwner::NotOurs)
        return;
    if (d_.fs.companionStanding(swap, file) == Standing::Ours)
        d_.fs.removeFile(swap);
    d_.fs.releaseCompanion(swap);
    forgetPutOff(file);
}

void Pads::dropSavedSwap(const QString& file) {
    // Changes another run left since the pad was shown were never seen here: they stay.
    if (putOffSwaps_.contains(file) ||
        d_.fs.companionOwner(swapOf(file)) == CompanionOwner::ThisRun)
        dropSwap(file);
    forgetPutOff(file);
}

void Pads::forgetPutOff(const QString& file) {
    if (putOffSwaps_.remove(file))
        toldNotKept_.remove(file);
}

void Pads::announceEditedElsewhere(const QString& file) {
    d_.prompter.ask({QStringLiteral("The file %1 is being edited in another Quillet: it opens "
                                    "without the changes kept there.")
                         .arg(file),
                     QStringLiteral("Quillet"),
                     MessageIcon::Information,
                     {MessageButton::Ok}});
}

void Pads::announceNotKept(const QString& file) {
    if (toldNotKept_.contains(file))
        return;
    toldNotKept_.insert(file);
    d_.prompter.ask({QStringLiteral("%1 is not a file of ours, so the changes to %2 cannot be kept "
                                    "beside it: save them before leaving the file.")
                         .arg(notOursAtSwapOf(file), file),
                     QStringLiteral("Quillet"),
                     MessageIcon::Warning,
                     {MessageButton::Ok}});
}

void Pads::announcePutOff(const QString& file) {
    putOffSwaps_.insert(file);
    toldNotKept_.insert(file);
    d_.prompter.ask({QStringLiteral("The earlier changes to %1 stay in %2, to be offered when the "
                                    "file is opened again. Until it is saved, the changes made "
                                    "now are not kept beside it.")
                         .arg(file, swapOf(file)),
                     QStringLiteral("Quillet"),
                     MessageIcon::Information,
                     {MessageButton::Ok}});
}

MessageButton Pads::askKeepPreviousChanges(const QString& file) {
    const MessageButton answer =
        d_.prompter.ask({QStringLiteral("Keep Previous Changes?"),
                         QStringLiteral("Previous Changes Exist!"),
                         MessageIcon::Question,
                         {MessageButton::Yes, MessageButton::No, MessageButton::Cancel},
                         CaptionRole::Note});
    if (answer == MessageButton::No)
        dropSwap(file);
    return answer == MessageButton::Yes || answer == MessageButton::No ? answer
                                                                       : MessageButton::Cancel;
}

void Pads::loadPadInto(Editor& editor, const QString& name, const QString& swap) {
    const KeptChanges kept = keptChangesOf(name);
    if (kept == KeptChanges::AnotherRun)
        announceEditedElsewhere(name);
    else if (kept == KeptChanges::NotOurs)
        announceNotKept(name);
    const bool fromSwap = kept == KeptChanges::Ours;
    if (fromSwap)
        loadKeptChanges(editor, name, swap);
    else
        editor.loadFromFile(d_.fs, name);
    editor.setModified(fromSwap);
    if (fromSwap) {
        d_.fs.takeCompanion(swap);
        forgetPutOff(name); // shown now
    }
}
