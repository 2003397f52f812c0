// The pad work of the split window's left side: opening a file there, exchanging the pads or the
// view positions of the two sides, and reading the left pad again after a save. The left side
// never holds changes of its own: it shows a file, or the kept changes of a pad, read-only.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

#include <utility>

void Pads::storeLeftPosition() {
    // Untitled text on the left has no slot; every missing name would match a free one.
    if (LFilename.isEmpty())
        return;
    reg_.PadTarget = LFilename;
    readViewPosition(d_.left);
    StorePadPosition();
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
    const QString shown = LFilename;
    LFilename = name;
    reg_.PadTarget = name;
    reg_.setPosition(0, 0);
    BringToFront();
    // The left side shows the file itself; the kept changes wait for the pad's next showing,
    // unless the user drops them now. Another run's are not ours to ask about. Cancel leaves
    // the new pad loaded, and the left side named after what it still shows.
    if (keptChangesOf(name) == KeptChanges::Ours) {
        if (askKeepPreviousChanges(name) == MessageButton::Cancel) {
            LFilename = shown;
            reg_.PadTarget = shown;
            SelectPadTab();
            return;
        }
    }
    d_.left.setPlainTextMode(!isRichTextName(name));
    d_.view.resetEditor(d_.left);
    d_.left.loadFromFile(d_.fs, name);
    d_.left.setModified(false);
    addToRecentFiles(name);
    reg_.PadTarget = name;
    SelectPadTab();
    finish();
}

bool Pads::SwitchSides(bool files) {
    if (CurrentFile.isEmpty() || LFilename.isEmpty())
        return false;
    if (files == (CurrentFile == LFilename))
        return false;
    const int leftTop = d_.left.firstVisibleLine();
    const int leftCaret = d_.left.selStart();
    const int rightTop = d_.right.firstVisibleLine();
    const int rightCaret = d_.right.selStart();
    if (files) {
        // The right pad's changes wait in its swap file, from which the left side shows them
        // and from which they come back, modified, when the pad returns to the right.
        if (!StashCurrentPad())
            return false;
        // What the swap file or the file now holds is the right side's text: a plain pad goes
        // to the left from memory instead of being read back.
        const bool richLeft = isRichTextName(CurrentFile);
        const QString carried = richLeft ? QString() : d_.right.text();
        std::swap(CurrentFile, LFilename);
        ApplyFileMode();
        d_.view.resetEditor(d_.right);
        const FileStamp onDisk = stampFile(d_.fs, CurrentFile);
        loadPadInto(d_.right, CurrentFile, swapOf(CurrentFile));
        shownFileLoaded(onDisk);
        d_.left.setPlainTextMode(!richLeft);
        d_.view.resetEditor(d_.left);
        if (richLeft)
            loadPadInto(d_.left, LFilename, swapOf(LFilename));
        else
            d_.left.setText(carried);
        d_.left.setModified(false);
        d_.view.setSaveDue(false);
    }
    // The view positions travel with the files; one file on both sides exchanges them.
    restoreView(d_.right, leftTop, leftCaret);
    restoreView(d_.left, rightTop, rightCaret);
    d_.view.updateFormatRect();
    return true;
}

void Pads::refreshLeftSide() {
    if (!leftSideShown)
        return;
    const int firstLine = d_.left.firstVisibleLine();
    if (LFilename.isEmpty())
        d_.left.setText(d_.right.text());
    else
        loadPadInto(d_.left, LFilename, swapOf(LFilename));
    d_.left.setModified(false);
    d_.left.lineScroll(firstLine - d_.left.firstVisibleLine());
    d_.view.updateFormatRect();
}
