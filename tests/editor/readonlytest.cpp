// A read-only editor (the split window's left side) is read with the keyboard as with the mouse:
// the caret moves and selects and shows where it is, in both views, while no key, paste or
// select-all key changes the text or selects it whole.
#include "editortesting.h"

#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

// Rich or plain: each view has its own interaction flags.
class ReadOnlyKeys : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // As the left side is made: read-only first, its rich view only when rich text comes.
        editor.setReadOnly(true);
        editor.setPlainTextMode(!GetParam());
        editor.setWordWrap(false);
        showLaidOut(editor);
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        editor.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.view()->hasFocus(); }));
        editor.setText(text);
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        pressKey(&editor, key, mods);
    }
    const QString text = numberedLines(200);
    Editor editor;
};

TEST_P(ReadOnlyKeys, ArrowsAndPageKeysMoveTheCaret) {
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(editor.selStart(), 2);
    press(Qt::Key_Down);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(1) + 2);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor.selStart(), editor.length());
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), 199);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor.selStart(), 0);
    press(Qt::Key_PageDown);
    EXPECT_GT(editor.lineFromChar(editor.selStart()), 5) << "a page down";
    EXPECT_EQ(editor.selLength(), 0);
}

TEST_P(ReadOnlyKeys, ShiftWithArrowsSelects) {
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_EQ(editor.selText(), "line");
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(editor.selText(), "line 1\nline");
    press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.selLength(), editor.length());
}

TEST_P(ReadOnlyKeys, EachMoveIsReportedAsTheMouseIsReported) {
    QSignalSpy moved(&editor, &Editor::selectionMoved);
    press(Qt::Key_Down);
    press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(moved.count(), 2);
}

TEST_P(ReadOnlyKeys, NoKeyChangesTheText) {
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    press(Qt::Key_Right, Qt::ShiftModifier);
    typeText(&editor, QStringLiteral("typed\n"));
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab})
        press(key);
    for (int key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z})
        press(key, Qt::ControlModifier);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor.text(), text);
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
}

TEST_P(ReadOnlyKeys, TheSelectAllKeySelectsNothing) {
    press(Qt::Key_Down);
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.selLength(), 0);
    EXPECT_EQ(editor.selStart(), editor.lineIndex(1));
}

// The caret is drawn where the keys left it, though it does not blink.
TEST_P(ReadOnlyKeys, TheCaretShows) {
    editor.setSelStart(editor.lineIndex(1) + editor.lineLength(editor.lineIndex(1)));
    const QRect caret = editor.cursorRect(editor.textCursor());
    const QImage shown = editor.viewport()->grab().toImage();
    const QColor paper = editor.view()->palette().color(QPalette::Base);
    int inked = 0;
    for (int y = caret.top() + 1; y < caret.bottom(); ++y) {
        for (int x = caret.left(); x <= caret.right() + 1; ++x)
            inked += shown.pixelColor(x, y) != paper ? 1 : 0;
    }
    EXPECT_GT(inked, caret.height() / 2) << "past the end of line 2 only the caret has ink";
}

INSTANTIATE_TEST_SUITE_P(Views, ReadOnlyKeys, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rich" : "Plain"; });

} // namespace
