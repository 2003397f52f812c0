// What a rich pad's file held that its text lacks (the RTF reader's RtfNotKeptKinds): it travels
// with the pad, in the editor while shown, in its slot and in a note in its swap file while not,
// and every save that would put the text over the file asks first. A save that went through
// leaves nothing lacking: the file holds what the text holds.
#include "pads/pads.h"

#include "editor/editor.h"
#include "editor/rtfnotkeptnote.h"
#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"

bool Pads::maySaveWithout(const QString& file, RtfNotKeptKinds kinds) {
    if (kinds.empty())
        return true;
    // Closing the box without an answer keeps the file, as No does.
    const auto answer = d_.prompter.ask(
        {QStringLiteral("The file %1 holds content this program cannot keep (%2). Save without it?")
             .arg(file, kinds.names()),
         QStringLiteral("Quillet"),
         MessageIcon::Question,
         {MessageButton::Yes, MessageButton::No}});
    return answer == MessageButton::Yes;
}

void Pads::savedOverFile(const QString& file) {
    table_.storeNotKept(file, {});
    if (!currentFile_.isEmpty() && sameFile(file, currentFile_))
        d_.right.setNotKept({});
}

QByteArray Pads::swapBytes() const {
    return withNotKeptNote(d_.right.saveBytes(), d_.right.notKept());
}

void Pads::loadKeptChanges(Editor& editor, const QString& file, const QString& swap) {
    const QByteArray bytes = d_.fs.readCompanion(swap, file);
    editor.loadBytes(bytes);
    if (editor.plainTextMode())
        return; // plain text is every byte of the swap file, a note's look-alike too
    RtfNotKeptKinds kinds = editor.notKept();
    kinds.add(findNotKeptNote(bytes).kinds);
    if (const int n = table_.findSlot(file))
        kinds.add(table_.slot(n).notKept);
    editor.setNotKept(kinds);
}

RtfNotKeptKinds Pads::swapNotKept(const QString& file, const QString& swap,
                                  QByteArray& noted) const {
    noted = QByteArray();
    RtfNotKeptKinds kinds;
    if (const int n = table_.findSlot(file))
        kinds = table_.slot(n).notKept;
    if (!isRichTextName(file))
        return kinds;
    QByteArray bytes;
    try {
        bytes = d_.fs.readCompanion(swap, file);
    } catch (const CommandError&) {
        return kinds; // unreadable for now: the pad's slot still knows what this run wrote
    }
    const NotKeptNote note = findNotKeptNote(bytes);
    kinds.add(note.kinds);
    if (note.at >= 0)
        noted = std::move(bytes);
    return kinds;
}

// The swap file could not replace its file: it stays the pad's kept changes, note and all, for
// the question next time. Failing that, the slot still knows for this run.
void Pads::restoreNote(const QString& swap, const QByteArray& noted, const QString& file) {
    try {
        d_.fs.writeCompanion(swap, noted, file);
    } catch (const CommandError&) {
    }
}
