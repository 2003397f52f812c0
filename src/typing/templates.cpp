// Codes are characters; the control codes keep their single values so a set file shows them
// raw, as the recorder stored them.
#include "typing/templates.h"

#include "editor/editor.h"
#include "platform/clock.h"
#include "typing/translatekey.h"

#include <QKeyEvent>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

// Turns key events into a string of codes and plays such a string back into an editor. start()
// empties the buffer, and recordKey() and recordCaretMark() add to it through append(), which
// stops at kMaxTemplateCodes. ReplayTemplate() walks the codes inside one EditTransaction, sends
// tabs and line ends through TranslateKey() and makes its other edits by replacing the selection.
// Both sides count a surrogate pair as one code, so they agree on the limit.
void TemplateRecorder::start() {
    codes_.clear();
    count_ = 0;
}

// count_ counts codes while codes_ grows by UTF-16 units: "a" and then an emoji outside the basic
// plane give a count of 2 and a length of 3. A code that finds the buffer full is dropped without
// a sign.
void TemplateRecorder::append(const QString& code) {
    if (full())
        return;
    codes_ += code;
    ++count_;
}

bool TemplateRecorder::recordCaretMark() {
    if (full())
        return false;
    append(QString(QChar(TemplateCode::CaretMark)));
    return true;
}

void TemplateRecorder::recordKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool other = mods & (Qt::AltModifier | Qt::MetaModifier);
    auto code = [this](char16_t c) { append(QString(QChar(c))); };
    switch (event.key()) {
    case Qt::Key_Backtab:
        return code(TemplateCode::ShiftTab);
    case Qt::Key_Tab:
        if (!ctrl && !other)
            code(mods & Qt::ShiftModifier ? TemplateCode::ShiftTab : TemplateCode::Tab);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ctrl+Enter types a bare line feed, which would break the template's line in its
        // file: it is not recorded.
        if (!ctrl && !other)
            code(TemplateCode::Enter);
        return;
    case Qt::Key_Backspace:
        return code(TemplateCode::Backspace);
    case Qt::Key_D:
        if (ctrl && !other)
            return code(TemplateCode::Date);
        break;
    case Qt::Key_Q:
        if (ctrl && !other)
            return code(TemplateCode::Skip);
        break;
    default:
        break;
    }
    if (!ctrl && !other)
        recordText(event.text());
}

void TemplateRecorder::recordText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 32 || c.unicode() == 127)
            continue; // no character of its own (Esc, Delete)
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            append(text.mid(i, 2));
            ++i;
        } else {
            append(QString(c));
        }
    }
}

namespace {

// A key the translator may leave to the control: the replay then does what the control would.
void translated(Editor& editor, const Options& options, TypingState& state, int key, bool shift,
                const std::function<void()>& showCaretPos) {
    const int left = TranslateKey(editor, options, state, key, shift, showCaretPos);
    if (left == kTabKey)
        editor.setSelText(QStringLiteral("\t"));
    else if (left == kEnterKey)
        editor.setSelText(QStringLiteral("\n"));
}

// The Backspace key's edit, as Qt's text control makes it: a selection goes; at the start of
// a list item the item leaves its list; otherwise the one character before the caret goes, a
// character outside the basic plane whole and a combining mark on its own, and at a line start
// the two lines join.
void backspace(QTextCursor& cursor) {
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        return;
    }
    if (QTextList* list = cursor.atBlockStart() ? cursor.currentList() : nullptr) {
        list->remove(cursor.block());
        return;
    }
    const QTextDocument* document = cursor.document();
    const int before = cursor.position();
    const bool pair = document->characterAt(before - 1).isLowSurrogate() &&
                      document->characterAt(before - 2).isHighSurrogate();
    cursor.deletePreviousChar();
    // Qt keeps a pair together only when both halves lie in one run of the same format.
    if (pair && cursor.position() == before - 1)
        cursor.deletePreviousChar();
}

} // namespace

void ReplayTemplate(Editor& editor, const Options& options, TypingState& state,
                    const QString& codes, const Clock& clock,
                    const std::function<void()>& showCaretPos) {
    EditTransaction step(editor);
    int caretMark = -1;
    bool skipping = false;
    int count = 0;
    for (qsizetype i = 0; i < codes.size() && count < kMaxTemplateCodes; ++i, ++count) {
        const char16_t c = codes.at(i).unicode();
        if (c == 0)
            break;
        QString character(codes.at(i));
        if (codes.at(i).isHighSurrogate() && i + 1 < codes.size())
            character += codes.at(++i);
        if (skipping) {
            skipping = c != TemplateCode::Skip;
            continue;
        }
        // Text removed before the mark pulls the mark back with it.
        const int lengthBefore = editor.length();
        switch (c) {
        case TemplateCode::Skip:
            skipping = true;
            break;
        case TemplateCode::CaretMark:
            caretMark = editor.selStart();
            break;
        case TemplateCode::Date:
            editor.setSelText(QLocale().toString(clock.now().date(), QLocale::ShortFormat));
            break;
        case TemplateCode::Backspace:
            backspace(step.cursor());
            break;
        case TemplateCode::Tab:
            translated(editor, options, state, kTabKey, false, showCaretPos);
            break;
        case TemplateCode::ShiftTab:
            translated(editor, options, state, kTabKey, true, showCaretPos);
            break;
        case TemplateCode::Enter:
        case TemplateCode::Return:
            translated(editor, options, state, kEnterKey, false, showCaretPos);
            break;
        default:
            editor.setSelText(character);
            break;
        }
        const int removed = lengthBefore - editor.length();
        if (removed > 0 && caretMark > editor.selStart())
            caretMark = std::max(editor.selStart(), caretMark - removed);
    }
    if (caretMark >= 0)
        editor.setSelStart(std::min(caretMark, editor.length()));
}
