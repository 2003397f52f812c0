// The two sides of a Bold benchmark: the Bold button's command on our rich editor, and the same
// change made with QTextCursor::mergeCharFormat in one edit block on a bare QTextEdit.
#pragma once

#include "editor/editor.h"
#include "silentprompter.h"
#include "views/displayfont.h"
#include "views/formatting.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

struct FormattingEditor {
    Editor editor;
    SilentPrompter prompter;
    DisplayFont font;
    std::unique_ptr<Formatting> formatting =
        std::make_unique<Formatting>(editor, prompter, font, nullptr);

    FormattingEditor() { editor.setPlainTextMode(false); }
    // Bold on, as a press of the button that shows no bold.
    void bold() {
        formatting->ShownFontStyle = {};
        formatting->toggleStyle(StyleBit::Bold);
    }
};

// Bold over [from, to) in one edit block, left selected as the button leaves it.
inline void mergeBold(QTextEdit& edit, int from, int to) {
    QTextCursor c(edit.document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    c.beginEditBlock();
    c.mergeCharFormat(format);
    c.endEditBlock();
    edit.setTextCursor(c);
}

// Made on first use and kept until the process ends: widgets must not outlive the application
// in a static's destructor.
template <class Side> Side& keptSide() {
    static Side* side = new Side;
    return *side;
}
