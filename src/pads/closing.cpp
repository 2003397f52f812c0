// Pads leaving: New, Close, Close All, and the pad side of ending the program.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "pads/recovery.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/prompter.h"

#include <QScopedValueRollback>

void Pads::New1Click() {
    if (!StashCurrentPad() || !NewPad())
        return;
    ApplyFileMode();
    d_.view.resetEditor(d_.right);
    tabs_.index = -1;
    d_.view.padTabsChanged();
}

bool Pads::NewPad() {
    if (PadsFull()) {
        AnnouncePadsFull();
        return false;
    }
    d_.right.clear();
    d_.right.setParagraphIndents(0, 0, 0);
    CurrentFile.clear();
    d_.right.setModified(false);
    d_.right.setPlainTextMode(true);
    d_.view.setSaveDue(false);
    d_.view.showRightStatus();
    d_.view.updateFormatRect();
    return true;
}

void Pads::Close1Click() {
    const QScopedValueRollback asking(closing_, true);
    if (!StashCurrentPad())
        return;
    const QString closed = CurrentFile;
    reg_.PadTarget = closed;
    if (!SaveOrDiscardSwap())
        return;
    table_.removeExact(closed);
    forgetPutOff(closed);
    emptyLeftIfShowing(closed);

    reg_.PadTarget = table_.slot(1).FileName;
    if (!reg_.PadTarget.isEmpty()) {
        reg_.setPosition(table_.slot(1).TopLine, table_.slot(1).CaretPos);
        SwitchToPad();
    } else {
        ClearAllPads();
    }
    // The closed pad's own tab goes, found by its name: a pad that entered while ten tabs
    // existed has none, and then no other pad's tab may go in its place.
    if (!closed.isEmpty()) {
        const int row = int(tabs_.rows.indexOf(closed));
        if (row >= 0) {
            tabs_.rows.removeAt(row);
            tabs_.index = -1;
        }
    }
    SelectPadTab();
    d_.view.padTabsChanged();
}

void Pads::CloseAll1Click() {
    const QScopedValueRollback asking(closing_, true);
    if (!StashCurrentPad() || !SaveOrDiscardAllSwaps())
        return;
    while (table_.inUse(1)) {
        reg_.PadTarget = table_.slot(1).FileName;
        RemovePad(1);
    }
    ClearAllPads();
}

void Pads::ClearAllPads() {
    if (!NewPad())
        return;
    ApplyFileMode();
    d_.view.resetEditor(d_.right);
    tabs_ = PadTabs{};
    d_.view.padTabsChanged();
    d_.view.padTableChanged();
    if (leftSideShown) {
        d_.left.clear();
        LFilename.clear();
    }
}

void Pads::closeAtExit() {
    // Ending cannot be cancelled, so every step runs even when one fails: each failure is shown
    // and the next pad still gets its question. Nothing typed is dropped without the answer No:
    // what cannot be kept where it belongs goes to a recovery file. From here on nothing is kept
    // by itself: a text answered No would come back from its autosave.
    closing_ = true;
    const auto step = [this](const auto& work) {
        try {
            work();
        } catch (const CommandError& error) {
            showErrorBox(d_.prompter, error.message());
            return false;
        }
        return true;
    };
    if (d_.right.modified() && CurrentFile.isEmpty()) {
        // Untitled text is offered even while the left side has the focus, and offered again
        // after a cancelled or failed Save As.
        bool settled = false;
        while (!settled) {
            step([&] {
                const UntitledAnswer answer = askAboutUntitledText();
                settled = answer != UntitledAnswer::Unsettled;
                if (answer == UntitledAnswer::Dismissed)
                    keepInRecovery();
                else if (answer == UntitledAnswer::Settled && d_.right.modified())
                    dropUntitledCopy(); // No: the copy the autosave kept goes too
            });
        }
    } else if (!step([this] { StashCurrentPad(); })) {
        step([this] { keepUnstashedText(); });
    }
    for (int n = 1; n <= kPadCount; ++n) {
        step([this, n] {
            reg_.PadTarget = table_.slot(n).FileName;
            SaveOrDiscardSwap(); // no answer keeps the swap file for the next Open
        });
    }
}

// The swap file could not be written (a full disk, a folder we may not write, a name too long,
// a character the file's encoding cannot hold): the text is offered to Save As, and whatever
// is not saved there goes to a recovery file.
void Pads::keepUnstashedText() {
    const auto answer =
        d_.prompter.ask({QStringLiteral("The changes to %1 cannot be kept beside it. Save them "
                                        "as another file?")
                             .arg(CurrentFile),
                         QStringLiteral("Quillet"),
                         MessageIcon::Question,
                         {MessageButton::Yes, MessageButton::No}});
    if (answer == MessageButton::Yes) {
        try {
            if (SaveUntitledAs(false))
                return;
        } catch (const CommandError& error) {
            showErrorBox(d_.prompter, error.message());
        }
    }
    keepInRecovery();
}

void Pads::keepInRecovery() {
    QByteArray bytes;
    try {
        bytes = d_.right.saveBytes();
    } catch (const CommandError&) {
        bytes = d_.right.text().toUtf8(); // a character the file's encoding cannot hold
    }
    const QString kept = keepInRecoveryFile(CurrentFile, bytes, d_.clock.now());
    tellKept(CurrentFile.isEmpty()
                 ? QStringLiteral("The untitled text was kept in %1.").arg(kept)
                 : QStringLiteral("The changes to %1 were kept in %2.").arg(CurrentFile, kept));
    d_.right.setModified(false);
}

void Pads::tellKept(const QString& where) {
    d_.prompter.ask(
        {where, QStringLiteral("Quillet"), MessageIcon::Information, {MessageButton::Ok}});
}
