// An editor pair with the formatting places as the window has them (checkable actions, the
// alignment ones in one exclusive group, the style buttons' Tag in their data) and a scripted
// font dialog.
#pragma once

#include "editor/editor.h"
#include "settings/options.h"
#include "support/scriptedprompter.h"
#include "views/displayfont.h"
#include "views/formatting.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class FormattingTest : public ::testing::Test {
  protected:
    Editor right;
    Editor left;
    ScriptedPrompter prompter;
    DisplayFont displayFont;
    Options options;
    QObject owner;
    QAction* Bold = checkable();
    QAction* Italic = checkable();
    QAction* Underline = checkable();
    QAction* LeftJ = checkable();
    QAction* CenterJ = checkable();
    QAction* RightJ = checkable();
    QAction* Bullet = checkable();
    QAction* Bullets1 = checkable();
    int formatRectUpdates = 0;
    std::unique_ptr<Formatting> formatting;

    void SetUp() override {
        auto* group = new QActionGroup(&owner);
        for (QAction* a : {LeftJ, CenterJ, RightJ})
            group->addAction(a);
        LeftJ->setChecked(true);
        for (QAction* a : {Bold, Italic, Underline})
            a->setData(0);
        formatting = std::make_unique<Formatting>(
            right, prompter, displayFont,
            FormatControls{Bold, Italic, Underline, LeftJ, CenterJ, RightJ, Bullet, Bullets1},
            [this] { ++formatRectUpdates; });
        // Pressed as the window binds them: Qt flips a checkable place before its handler.
        const auto press = [this](QAction* a, std::function<void(Formatting&)> handler) {
            QObject::connect(a, &QAction::triggered, &owner,
                             [this, handler] { handler(*formatting); });
        };
        press(Bold, [](Formatting& f) { f.toggleStyle(StyleBit::Bold); });
        press(Italic, [](Formatting& f) { f.toggleStyle(StyleBit::Italic); });
        press(Underline, [](Formatting& f) { f.toggleStyle(StyleBit::Underline); });
        press(LeftJ, [](Formatting& f) { f.alignParagraphs(ParagraphAlignment::Left); });
        press(CenterJ, [](Formatting& f) { f.alignParagraphs(ParagraphAlignment::Center); });
        press(RightJ, [](Formatting& f) { f.alignParagraphs(ParagraphAlignment::Right); });
        press(Bullet, [](Formatting& f) { f.Bullets1Click(); });
        press(Bullets1, [](Formatting& f) { f.Bullets1Click(); });
    }

    QAction* checkable() {
        auto* a = new QAction(&owner);
        a->setCheckable(true);
        return a;
    }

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

    // What the three alignment buttons show, "L", "C" or "R" for the one down, more when more.
    QString alignmentShown() const {
        QString shown;
        if (LeftJ->isChecked())
            shown += u'L';
        if (CenterJ->isChecked())
            shown += u'C';
        if (RightJ->isChecked())
            shown += u'R';
        return shown;
    }

    static QFont font(const char* family, int points) {
        QFont f(QString::fromLatin1(family));
        f.setPointSize(points);
        return f;
    }
};
