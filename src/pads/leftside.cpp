// The pad work of the split window's left side: which side is active, the split opening and
// closing, opening a file there, exchanging the pads or the view positions of the two sides, and
// reading the left pad again after a save. The left side never holds changes of its own: it shows
// a file, or the kept changes of a pad, read-only.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

#include <utility>

void Pads::sideEntered(bool left) {
    leftSideActive_ = left;
    selectActivePadTab();
}

void Pads::splitOpened() {
    leftFile_ = currentFile_;
    splitOpen_ = true;
}

void Pads::splitClosed() {
    // Another pad on the left returns, when shown again, to where it was left.
    if (leftFile_ != currentFile_)
        storeLeftPosition();
    splitOpen_ = false;
    leftFile_.clear();
}

void Pads::storeLeftPosition() {
    // Untitled text on the left has no slot; every missing name would match a free one.
    if (leftFile_.isEmpty())
        return;
    storePadPosition(leftFile_, viewPositionOf(d_.left));
}

void Pads::openOnLeft() {
    storeLeftPosition();
    const auto chosen =
        d_.prompter.chooseFileToOpen({d_.dialogs.openDir, d_.dialogs.openFilter, QString()});
    if (!chosen)
        return;
    const QString name = *chosen;
    const auto finish = [this] {
        d_.view.showLeftStatus();
        d_.view.updateFormatRect();
    };
    const auto size = d_.fs.ordinaryFileSize(name);
    if (!size) {
        finish();
        return;
    }
    if (tooLargeToLoad(name, *size)) {
        announceTooLarge(name);
        finish();
        return;
    }
    const QString shown = leftFile_;
    leftFile_ = name;
    bringToFront(name, ViewPosition{});
    // The left side shows the file itself; the kept changes wait for the pad's next showing,
    // unless the user drops them now. Another run's are not ours to ask about. Cancel leaves
    // the new pad loaded, and the left side named after what it still shows.
    if (keptChangesOf(name) == KeptChanges::Ours) {
        if (askKeepPreviousChanges(name) == MessageButton::Cancel) {
            leftFile_ = shown;
            selectPadTab(shown);
            return;
        }
    }
    d_.left.setPlainTextMode(!isRichTextName(name));
    d_.view.resetEditor(d_.left);
    d_.left.loadFromFile(d_.fs, name);
    d_.left.setModified(false);
    addToRecentFiles(name);
    selectPadTab(name);
    finish();
}

Pads::SidePositions Pads::sidePositions() const {
    return {viewPositionOf(d_.left), viewPositionOf(d_.right)};
}

bool Pads::switchFileSides() {
    if (!bothSidesTitled() || currentFile_ == leftFile_)
        return false;
    const SidePositions before = sidePositions();
    // The right pad's changes wait in its swap file, from which the left side shows them and
    // from which they come back, modified, when the pad returns to the right.
    if (!stashCurrentPad())
        return false;
    // What the swap file or the file now holds is the right side's text: a plain pad goes to
    // the left from memory instead of being read back.
    const bool richLeft = isRichTextName(currentFile_);
    const QString carried = richLeft ? QString() : d_.right.text();
    std::swap(currentFile_, leftFile_);
    applyFileMode();
    d_.view.resetEditor(d_.right);
    const FileStamp onDisk = stampFile(d_.fs, currentFile_);
    loadPadInto(d_.right, currentFile_, swapOf(currentFile_));
    shownFileLoaded(onDisk);
    d_.left.setPlainTextMode(!richLeft);
    d_.view.resetEditor(d_.left);
    if (richLeft)
        loadPadInto(d_.left, leftFile_, swapOf(leftFile_));
    else
        d_.left.setText(carried);
    d_.left.setModified(false);
    d_.view.setSaveDue(false);
    showSidesExchanged(before);
    return true;
}

bool Pads::switchSideLocations() {
    if (!bothSidesTitled() || currentFile_ != leftFile_)
        return false;
    showSidesExchanged(sidePositions());
    return true;
}

// The view positions travel with the files; one file on both sides exchanges them.
void Pads::showSidesExchanged(const SidePositions& before) {
    restoreView(d_.right, before.left);
    restoreView(d_.left, before.right);
    d_.view.updateFormatRect();
    selectActivePadTab();
}

void Pads::refreshLeftSide() {
    if (!splitOpen_)
        return;
    const int firstLine = d_.left.firstVisibleLine();
    if (leftFile_.isEmpty())
        d_.left.setText(d_.right.text());
    else
        loadPadInto(d_.left, leftFile_, swapOf(leftFile_));
    d_.left.setModified(false);
    d_.left.lineScroll(firstLine - d_.left.firstVisibleLine());
    d_.view.updateFormatRect();
}
