// Files coming into pads: the Open command, its dialog and the size limit.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "pads/recovery.h"
#include "platform/clock.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "platform/recentfiles.h"
#include "settings/options.h"

void Pads::Open1Click() {
    if (leftSideActive_ && !padsFull()) {
        openOnLeft();
        return;
    }
    if (makeRoomToOpen())
        openWithDialog();
}

// What the Open command does before its dialog: a free pad, and the shown one stashed.
bool Pads::makeRoomToOpen() {
    if (padsFull()) {
        announcePadsFull();
        return false;
    }
    if (leftSideActive_)
        return false; // opening into the left side belongs to the split window
    storePadPosition(currentFile_, viewPositionOf(d_.right));
    return stashCurrentPad();
}

// Files dropped on the window open as the Open command opens the file chosen in its dialog,
// one after the other; the last one is shown.
void Pads::openDroppedFiles(const QStringList& names) {
    for (const QString& name : names) {
        if (!makeRoomToOpen())
            return;
        openChosenFile(name);
    }
}

void Pads::openWithDialog() {
    const auto chosen =
        d_.prompter.chooseFileToOpen({d_.dialogs.openDir, d_.dialogs.openFilter, QString()});
    if (chosen)
        openChosenFile(*chosen);
}

void Pads::openChosenFile(const QString& name) {
    if (!loadWithKeptChanges(name, false)) {
        d_.view.showRightStatus();
        d_.view.updateFormatRect();
        return;
    }
    fillEmptyLeftSide();
    selectPadTab(name);
    d_.view.showRightStatus();
    d_.view.updateFormatRect();
}

bool Pads::loadWithKeptChanges(const QString& name, bool showAnyway) {
    MessageButton answer = MessageButton::No;
    switch (keptChangesOf(name)) {
    case KeptChanges::None:
        break;
    case KeptChanges::AnotherRun:
        announceEditedElsewhere(name);
        break;
    case KeptChanges::NotOurs:
        announceNotKept(name);
        break;
    case KeptChanges::Ours:
        answer = askKeepPreviousChanges(name);
        if (answer == MessageButton::Cancel && !showAnyway)
            return false;
        break;
    }
    const std::optional<FileStamp> changesMadeOn = rememberedStamp(name);
    currentFile_ = name;
    loadCurrentFile();
    if (currentFile_.isEmpty())
        return false;
    const QString swap = swapOf(name);
    if (answer == MessageButton::Yes && keptChangesOf(name) == KeptChanges::Ours) {
        keepStamp(name, changesMadeOn);
        // The kept changes are what the user chose to keep: they show now, as changes, so
        // that the file's text is never edited and saved over them unseen.
        const RtfNotKeptKinds ofFile = d_.right.notKept(); // the file as it is now
        loadKeptChanges(d_.right, name, swap);
        RtfNotKeptKinds lacking = d_.right.notKept();
        lacking.add(ofFile);
        d_.right.setNotKept(lacking);
        d_.fs.takeCompanion(swap);
        forgetPutOff(name);
        d_.right.setModified(true);
        d_.view.setSaveDue(!d_.right.isEmpty());
    } else if (answer == MessageButton::Cancel) {
        announcePutOff(name);
    }
    return true;
}

void Pads::showStandardInput(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    if (firstFilePending_) { // not painted yet: the piped text shows in the first file's place
        firstFilePending_ = false;
        currentFile_.clear();
    }
    const auto fresh = [this] {
        return currentFile_.isEmpty() && !d_.right.modified() && d_.right.isEmpty();
    };
    // The user got to work before the writer was done: make room as New does.
    if (!fresh())
        New1Click();
    if (!fresh()) {
        tellKept(QStringLiteral("The text from the standard input was kept in %1.")
                     .arg(keepInRecoveryFile(QString(), bytes, d_.clock.now())));
        return;
    }
    applyFileMode();
    d_.view.resetEditor(d_.right);
    d_.right.setParagraphIndents(0, 0, 0);
    d_.right.loadBytes(bytes);
    // Untitled and changed, so that Save asks for a name and nothing closes it unasked.
    d_.right.setModified(true);
    d_.view.setSaveDue(true);
    d_.view.showRightStatus();
    d_.view.updateFormatRect();
}

void Pads::announceTooLarge(const QString& name) {
    d_.prompter.ask({QStringLiteral("File \"") + extractFileName(name) +
                         QStringLiteral("\" is too large to load."),
                     QStringLiteral("NOTICE:"),
                     MessageIcon::Warning,
                     {MessageButton::Ok}});
}

bool Pads::tooLargeToLoad(const QString& name, qint64 bytes) const {
    // A rich file's limit is on the text it holds, not on the bytes of its markup, which the
    // load itself measures; only a file far beyond any text of that size is refused unread.
    const qint64 limit = d_.right.maxLength();
    return isRichTextName(name) ? bytes > limit * kRichBytesPerCharacter : bytes > limit;
}

void Pads::loadCurrentFile() {
    const auto refuse = [this] {
        announceTooLarge(currentFile_);
        currentFile_.clear();
        d_.right.clear();
        d_.right.setModified(false);
        tabs_.index = -1;
        d_.view.padTabsChanged();
    };
    const auto size = d_.fs.ordinaryFileSize(currentFile_);
    if (size && tooLargeToLoad(currentFile_, *size)) {
        refuse();
        return;
    }
    applyFileMode();
    if (d_.options.FollowOpenPath)
        openDialogsAt(currentFile_);
    d_.view.resetEditor(d_.right);
    const FileStamp onDisk =
        stampFile(d_.fs, currentFile_); // taken first: a change during the read shows as one
    d_.right.loadFromFile(d_.fs, currentFile_);
    if (d_.right.length() > d_.right.maxLength()) {
        refuse();
        return;
    }
    if (!firstFilePending_)
        bringToFront(currentFile_, ViewPosition{});
    d_.right.setModified(false);
    d_.view.setSaveDue(false);
    shownFileLoaded(onDisk);
    addToRecentFiles(currentFile_);
}

QString Pads::acceptStartupFile(const QString& given) {
    QString name = given;
    const QString dir = extractFileDir(name);
    const std::vector<DirEntry> matches = d_.fs.findFiles(name);
    if (!matches.empty()) {
        // The name takes the letter case stored on disk.
        name = joinFileName(dir, matches.front().name);
        if (tooLargeToLoad(name, matches.front().size)) {
            announceTooLarge(name);
            name.clear();
        }
    }
    const QString ext = extractFileExt(name);
    const QString upperExt = upperCaseAscii(ext);
    const bool accepted = !name.isEmpty() && upperExt != QLatin1String(".EXE") &&
                          upperExt != QLatin1String(".COM") && upperExt != QLatin1String(".DLL") &&
                          ext != QLatin1String(".*");
    if (!accepted)
        return QString();
    name = qualifiedFileName(name);
    if (!name.isEmpty())
        bringToFront(name, ViewPosition{});
    return name;
}

QString Pads::qualifiedFileName(const QString& name) const {
    // Every name kept is absolute, so that it denotes the same file from any folder later on.
    const QString absolute = absoluteFileName(d_.fs.currentDir(), name);
    return d_.fs.fileExists(absolute) ? absolute : QString();
}

void Pads::takeFirstStartupFile(const QString& acceptedName) {
    currentFile_ = acceptedName;
    applyFileMode();
    firstFilePending_ = true;
    openDialogsAt(currentFile_);
}
