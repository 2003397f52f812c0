// Pads and their files on disk: the stamp each pad keeps of its file, the question before a file
// that another program changed is replaced, and the shown pad following its file while it holds
// no changes of its own.
#include "pads/pads.h"

#include "editor/editor.h"
#include "pads/padsview.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "platform/filewatch.h"
#include "platform/prompter.h"

void Pads::setFileWatch(FileWatch* watch) {
    watch_ = watch;
    if (watch_)
        watch_->watch(followed_);
}

void Pads::shownFileLoaded(const FileStamp& onDisk) {
    // Changes from a swap file were made on the file as it was when last read or written, so
    // that stamp stays; a change made since is asked about at the save.
    if (!d_.right.modified() || !stamps_.contains(currentFile_))
        stamps_.insert(currentFile_, onDisk);
    followFile(currentFile_);
}

// Our own writes are stamped after they land, so that neither the watch nor the next save takes
// them for another program's.
void Pads::fileWritten(const QString& file) {
    stamps_.insert(file, stampFile(d_.fs, file));
    if (file == currentFile_)
        followFile(file);
}

void Pads::followFile(const QString& file) {
    followed_ = file;
    if (watch_)
        watch_->watch(file);
}

std::optional<FileStamp> Pads::rememberedStamp(const QString& file) const {
    const auto found = stamps_.constFind(file);
    if (found == stamps_.cend())
        return std::nullopt;
    return *found;
}

void Pads::keepStamp(const QString& file, const std::optional<FileStamp>& stamp) {
    if (stamp)
        stamps_.insert(file, *stamp);
}

bool Pads::mayReplaceFile(const QString& file) {
    const std::optional<FileStamp> known = rememberedStamp(file);
    if (!known || !changedSince(*known, stampFile(d_.fs, file)))
        return true;
    // Closing the box without an answer keeps the other program's file, as No does.
    const auto answer = d_.prompter.ask(
        {QStringLiteral("The file %1 was changed by another program. Overwrite it?").arg(file),
         QStringLiteral("Quillet"),
         MessageIcon::Warning,
         {MessageButton::Yes, MessageButton::No},
         CaptionRole::Title});
    return answer == MessageButton::Yes;
}

void Pads::followShownFile() {
    if (followed_.isEmpty() || currentFile_ != followed_ || d_.right.modified())
        return;
    const std::optional<FileStamp> known = rememberedStamp(currentFile_);
    const FileStamp now = stampFile(d_.fs, currentFile_);
    // Our own write, or nothing new; a file gone leaves the text as it is until one is back.
    if (!known || !now.exists() || !changedSince(*known, now))
        return;
    if (now.size && tooLargeToLoad(currentFile_, *now.size))
        return; // the text shown stays, and a save asks before it replaces the file
    QByteArray bytes;
    try {
        bytes = d_.fs.readFile(currentFile_);
    } catch (const CommandError&) {
        return; // unreadable for now (being written, locked): a later change tries again
    }
    const int topLine = d_.right.firstVisibleLine();
    const int caretPos = d_.right.selStart();
    d_.view.resetEditor(d_.right);
    d_.right.loadBytes(bytes);
    d_.right.setModified(false);
    stamps_.insert(currentFile_, now);
    restoreView(d_.right, topLine, caretPos);
    d_.view.setSaveDue(false);
    d_.view.showRightStatus();
    d_.view.showCaretPos();
}
