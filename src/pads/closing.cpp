// Pads leaving: New, Close, Close All, and the pad side of ending the program.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/commanderror.h"
#include "platform/prompter.h"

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
    if (!StashCurrentPad())
        return;
    const QString closed = CurrentFile;
    reg_.PadTarget = closed;
    SaveOrDiscardSwap();
    table_.removeExact(closed);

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
    if (!StashCurrentPad())
        return;
    SaveOrDiscardAllSwaps();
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
    // and the next pad still gets its question.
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
        // after a cancelled or failed Save As: only the answer No drops it.
        bool settled = false;
        while (!settled)
            step([&] { settled = offerUntitledText(); });
    } else {
        step([this] { StashCurrentPad(); });
    }
    for (int n = 1; n <= kPadCount; ++n) {
        step([this, n] {
            reg_.PadTarget = table_.slot(n).FileName;
            SaveOrDiscardSwap();
        });
    }
}
