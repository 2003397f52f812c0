// What typing, input methods and drops may add: the key hook goes first, then the length limit,
// which cuts input to what still fits; the program's own edits are not limited. What an input
// method commits is offered to the hook once it is in.
#include "editor/editor.h"

#include "editor/editorview.h"
#include "editor/richclipboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

namespace {

// Document positions a text takes once inserted: CR LF becomes one break.
int positionsOf(QStringView text) {
    int n = int(text.size());
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            --n;
    }
    return n;
}

// The longest start of text that takes at most room positions, not cutting a CR LF pair or a
// surrogate pair apart.
QString fitText(const QString& text, int room) {
    qsizetype i = 0;
    int used = 0;
    while (i < text.size() && used < room) {
        qsizetype step = 1;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            step = 2;
        else if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            step = 2;
        const int takes = text[i] == u'\r' ? 1 : int(step);
        if (used + takes > room)
            break;
        used += takes;
        i += step;
    }
    return text.left(i);
}

} // namespace

int Editor::roomLeft() const {
    return std::max(maxLength_ - length() + selLength(), 0);
}

void Editor::viewKeyPress(QKeyEvent* event, const std::function<void(QKeyEvent*)>& control) {
    if (keyHook_ && keyHook_->keyPressed(*this, *event)) {
        event->accept();
        return;
    }
    if (settings_.readOnly) {
        control(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plainTextMode_ && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would insert U+2028, a break that a plain file does not have.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        control(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }

    int adding = 0;
    const QString typed = event->text();
    if (enter)
        adding = 1;
    else if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == u'\t'))
        adding = positionsOf(typed);
    if (adding > 0) {
        const QTextCursor cursor = view_->textCursor();
        const int freed =
            view_->overwriteMode() && !cursor.hasSelection() && !cursor.atBlockEnd() ? 1 : 0;
        if (adding > roomLeft() + freed) {
            event->accept();
            return;
        }
    }
    control(event);
}

void Editor::viewInputMethod(QInputMethodEvent* event,
                             const std::function<void(QInputMethodEvent*)>& control) {
    // Qt's read-only control still inserts a commit sent to it.
    if (settings_.readOnly) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    if (view_->overwriteMode() && !commit.isEmpty() && event->preeditString().isEmpty() &&
        event->replacementLength() == 0) {
        // Qt's control inserts every commit; a composed character typed while overwriting
        // takes the place of the one after the caret, as a typed key does. Selecting what it
        // covers lets the control replace it in one undo step.
        QTextCursor cursor = view_->textCursor();
        if (!cursor.hasSelection()) {
            const qsizetype covers = commit.toUcs4().size();
            for (qsizetype i = 0; i < covers && !cursor.atBlockEnd(); ++i)
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            view_->setTextCursor(cursor);
        }
    }
    const int room = roomLeft() + std::max(event->replacementLength(), 0);
    QString committed = commit;
    if (commit.isEmpty() || positionsOf(commit) <= room) {
        control(event);
    } else {
        committed = fitText(commit, room);
        QInputMethodEvent fitted(event->preeditString(), event->attributes());
        fitted.setCommitString(committed, event->replacementStart(), event->replacementLength());
        control(&fitted);
        event->setAccepted(fitted.isAccepted());
    }
    if (keyHook_ && !committed.isEmpty())
        keyHook_->textCommitted(*this, committed);
}

void Editor::viewInsertMime(const QMimeData* source,
                            const std::function<void(const QMimeData*)>& control) {
    if (settings_.readOnly || !source)
        return;
    if (source->hasUrls()) {
        QStringList paths;
        for (const QUrl& url : source->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
        if (!paths.isEmpty())
            emit filesDropped(paths);
        return;
    }
    const int room = roomLeft();
    if (!plainTextMode_) {
        // Our own form first: it keeps pictures and objects. HTML with pictures keeps those a
        // file can hold.
        QTextCursor cursor = view_->textCursor();
        if (richclipboard::insertRtf(*source, cursor, room) ||
            richclipboard::insertHtmlPictures(*source, cursor, room)) {
            view_->setTextCursor(cursor);
            view_->ensureCursorVisible();
            return;
        }
    }
    if (!plainTextMode_ && (source->hasHtml() || source->hasImage())) {
        const int needed =
            source->hasHtml()
                ? int(QTextDocumentFragment::fromHtml(source->html()).toPlainText().size())
                : 1;
        if (needed <= room) {
            control(source);
            return;
        }
    }
    // Plain text, cut to what still fits.
    const QString text = source->text();
    if (text.isEmpty())
        return;
    const QString fitted = fitText(text, room);
    if (fitted.isEmpty())
        return;
    QTextCursor cursor = view_->textCursor();
    cursor.insertText(fitted);
    view_->setTextCursor(cursor);
    view_->ensureCursorVisible();
}
