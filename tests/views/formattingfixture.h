// An editor pair with the formatting commands and a scripted font dialog. What the formatting
// places would show is the commands' shown format; the window's command rules put it on them.
#pragma once

#include "editor/editor.h"
#include "settings/options.h"
#include "support/scriptedprompter.h"
#include "views/displayfont.h"
#include "views/formatting.h"

#include <QApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

class FormattingTest : public ::testing::Test {
  protected:
    Editor right;
    Editor left;
    ScriptedPrompter prompter;
    DisplayFont displayFont;
    Options options;
    int formatRectUpdates = 0;
    std::unique_ptr<Formatting> formatting;

    void SetUp() override {
        formatting = std::make_unique<Formatting>(right, prompter, displayFont,
                                                  [this] { ++formatRectUpdates; });
    }

    // Whether a style button shows its style, which decides its next press.
    bool shows(StyleBit bit) const { return formatting->tag(bit) == 1; }
    bool bulletShown() const { return formatting->ShownNumbering == ParagraphNumbering::Bullet; }

    void rich(const QString& text) {
        right.setPlainTextMode(false);
        right.setText(text);
    }
    void select(Editor& editor, int start, int length) {
        editor.setSelStart(start);
        editor.setSelLength(length);
    }
    void select(int start, int length) { select(right, start, length); }

    // The format of the character at offset.
    QTextCharFormat formatAt(const Editor& editor, int offset) const {
        QTextCursor c(editor.document());
        c.setPosition(offset + 1);
        return c.charFormat();
    }
    QTextCharFormat formatAt(int offset) const { return formatAt(right, offset); }
    QFont fontAt(int offset) const { return formatAt(offset).font().resolve(right.defaultFont()); }

    // Gives [start, start + length) a format, outside the undo history.
    void preformat(int start, int length, const QTextCharFormat& format) {
        QTextCursor c(right.document());
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(format);
        right.document()->clearUndoRedoStacks();
        right.setModified(false);
    }

    // Which alignment button shows: "L", "C" or "R".
    QString alignmentShown() const {
        switch (formatting->ShownAlignment) {
        case ParagraphAlignment::Left:
            return QStringLiteral("L");
        case ParagraphAlignment::Center:
            return QStringLiteral("C");
        case ParagraphAlignment::Right:
            break;
        }
        return QStringLiteral("R");
    }

    static QFont font(const char* family, int points) {
        QFont f(QString::fromLatin1(family));
        f.setPointSize(points);
        return f;
    }
};
