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
    if (!stashCurrentPad() || !newPad())
        return;
    applyFileMode();
    d_.view.resetEditor(d_.right);
    tabs_.index = -1;
    d_.view.padTabsChanged();
}

bool Pads::newPad() {
    if (padsFull()) {
        announcePadsFull();
        return false;
    }
    d_.right.clear();
    d_.right.setParagraphIndents(0, 0, 0);
    currentFile_.clear();
    d_.right.setModified(false);
    d_.right.setPlainTextMode(true);
    d_.view.setSaveDue(false);
    d_.view.showRightStatus();
    d_.view.updateFormatRect();
    return true;
}

void Pads::Close1Click() {
    const QScopedValueRollback asking(closing_, true);
    if (!stashCurrentPad())
        return;
    const QString closed = currentFile_;
    if (!saveOrDiscardSwap(closed))
        return;
    table_.removeExact(closed);
    forgetPutOff(closed);
    emptyLeftIfShowing(closed);

    const PadSlot next = table_.slot(1); // a copy: the switch reorders the table
    if (!next.fileName.isEmpty())
        switchToPad(next.fileName, next.view);
    else
        clearAllPads();
    // The closed pad's own tab goes, found by its name: a pad that entered while ten tabs
    // existed has none, and then no other pad's tab may go in its place.
    if (!closed.isEmpty()) {
        const int row = int(tabs_.rows.indexOf(closed));
        if (row >= 0) {
            tabs_.rows.removeAt(row);
            tabs_.index = -1;
        }
    }
    selectPadTab(next.fileName);
    d_.view.padTabsChanged();
}

void Pads::CloseAll1Click() {
    const QScopedValueRollback asking(closing_, true);
    if (!stashCurrentPad() || !saveOrDiscardAllSwaps())
        return;
    while (table_.inUse(1))
        table_.removePad(1);
    clearAllPads();
}

void Pads::clearAllPads() {
    if (!newPad())
        return;
    applyFileMode();
    d_.view.resetEditor(d_.right);
    tabs_ = PadTabs{};
    d_.view.padTabsChanged();
    d_.view.padTableChanged();
    if (splitOpen_) {
        d_.left.clear();
        leftFile_.clear();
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
    if (d_.right.modified() && currentFile_.isEmpty()) {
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
    } else if (!step([this] { stashCurrentPad(); })) {
        step([this] { keepUnstashedText(); });
    }
    for (int n = 1; n <= kPadCount; ++n) {
        step([this, n] {
            saveOrDiscardSwap(table_.slot(n).fileName); // no answer keeps it for the next Open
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
                             .arg(currentFile_),
                         QStringLiteral("Quillet"),
                         MessageIcon::Question,
                         {MessageButton::Yes, MessageButton::No}});
    if (answer == MessageButton::Yes) {
        try {
            if (saveUntitledAs(false))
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
    const QString kept = keepInRecoveryFile(currentFile_, bytes, d_.clock.now());
    tellKept(currentFile_.isEmpty()
                 ? QStringLiteral("The untitled text was kept in %1.").arg(kept)
                 : QStringLiteral("The changes to %1 were kept in %2.").arg(currentFile_, kept));
    d_.right.setModified(false);
}

void Pads::tellKept(const QString& where) {
    d_.prompter.ask(
        {where, QStringLiteral("Quillet"), MessageIcon::Information, {MessageButton::Ok}});
}
