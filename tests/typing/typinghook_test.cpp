// Keys typed into the right side pass the typing hook first: Insert switches between inserting
// and overwriting, and the status follows.
#include "typing/typinghook.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

void press(Editor& editor, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(editor.view(), &event);
}

class Typing : public testing::Test {
  protected:
    void SetUp() override {
        editor.setKeyHook(&hook);
        editor.setText(QStringLiteral("abc"));
    }
    TypingState state;
    int statusShown = 0;
    TypingHook hook{state, [this] { ++statusShown; }};
    Editor editor;
};

TEST_F(Typing, InsertSwitchesToOverwritingAndBack) {
    press(editor, Qt::Key_Insert);
    EXPECT_FALSE(state.InsertMode);
    EXPECT_EQ(statusShown, 1);
    press(editor, Qt::Key_X, {}, QStringLiteral("x"));
    EXPECT_EQ(editor.text(), QStringLiteral("xbc"));

    press(editor, Qt::Key_Insert);
    EXPECT_TRUE(state.InsertMode);
    EXPECT_EQ(statusShown, 2);
    press(editor, Qt::Key_Y, {}, QStringLiteral("y"));
    EXPECT_EQ(editor.text(), QStringLiteral("xybc"));
}

TEST_F(Typing, ShiftAndCtrlInsertLeaveTheModeAlone) {
    for (const Qt::KeyboardModifiers mods : {Qt::ShiftModifier, Qt::ControlModifier}) {
        press(editor, Qt::Key_Insert, mods);
        EXPECT_TRUE(state.InsertMode);
        EXPECT_FALSE(editor.overwriteMode());
    }
    EXPECT_EQ(statusShown, 0);
}

TEST_F(Typing, OverwritingSurvivesAChangeOfMode) {
    press(editor, Qt::Key_Insert);
    editor.setPlainTextMode(false);
    editor.setSelStart(0);
    press(editor, Qt::Key_Z, {}, QStringLiteral("z"));
    EXPECT_EQ(editor.text(), QStringLiteral("zbc"));
}

TEST(TypingWithoutHook, InsertDoesNotSwitchTheLeftSide) {
    Editor left;
    left.setText(QStringLiteral("abc"));
    press(left, Qt::Key_Insert);
    EXPECT_FALSE(left.overwriteMode());
}

} // namespace
