// Keys typed into the right side pass the typing hook first: Insert switches between inserting
// and overwriting, Delete marks the text modified, Tab and Enter go through the translator; the
// status follows.
#include "typing/typinghook.h"

#include "settings/options.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The view is the target because the hook sits in front of it. The control types the event's text
// and not its key, so a test that expects a character has to pass both.
void press(Editor& editor, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(editor.view(), &event);
}

// The hook changes the shared state and calls back for each status update, which statusShown
// counts. Each test starts with "abc", inserting, and the caret at the start.
class Typing : public testing::Test {
  protected:
    void SetUp() override {
        editor.setKeyHook(&hook);
        editor.setText(QStringLiteral("abc"));
    }
    TypingState state;
    Options options;
    int statusShown = 0;
    // Built from state and options, so it is declared after them, and before the editor, which is
    // then destroyed while the hook still exists.
    TypingHook hook{state, options, [this] { ++statusShown; }};
    Editor editor;
};

TEST_F(Typing, InsertSwitchesToOverwritingAndBack) {
    press(editor, Qt::Key_Insert);
    EXPECT_FALSE(state.InsertMode);
    EXPECT_EQ(statusShown, 1);
    press(editor, Qt::Key_X, {}, QStringLiteral("x"));
    // The caret stands in front of 'a', so x takes its place and the caret moves on behind it; the
    // y typed later goes in there and replaces nothing.
    EXPECT_EQ(editor.text(), QStringLiteral("xbc"));

    press(editor, Qt::Key_Insert);
    EXPECT_TRUE(state.InsertMode);
    EXPECT_EQ(statusShown, 2);
    press(editor, Qt::Key_Y, {}, QStringLiteral("y"));
    EXPECT_EQ(editor.text(), QStringLiteral("xybc"));
}

TEST_F(Typing, ShiftAndCtrlInsertLeaveTheModeAlone) {
    // With these modifiers Insert is by custom the key for paste and copy, so the hook has to
    // leave it to the control.
    for (const Qt::KeyboardModifiers mods : {Qt::ShiftModifier, Qt::ControlModifier}) {
        press(editor, Qt::Key_Insert, mods);
        EXPECT_TRUE(state.InsertMode);
        // The mode lives in two places, the shared state and the control itself, and both must
        // stay as they were.
        EXPECT_FALSE(editor.overwriteMode());
    }
    EXPECT_EQ(statusShown, 0);
}

TEST_F(Typing, ACommittedComposedCharacterOverwritesToo) {
    press(editor, Qt::Key_Insert);
    editor.setSelStart(1);
    // An input method delivers a composed character as a commit string without a key press
    // carrying it, so overwriting has to work for this event too.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(editor.view(), &composed);
    EXPECT_EQ(editor.text(), QStringLiteral("a\u00e9c"));
    // Overwriting removes 'b' and inserts the new character; a single undo has to take back both.
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("abc")) << "one undo step";

    // Behind the last character there is nothing to replace, so the text grows by one.
    editor.setSelStart(3);
    QApplication::sendEvent(editor.view(), &composed);
    EXPECT_EQ(editor.text(), QStringLiteral("abc\u00e9")) << "at the line end it is added";
}

TEST_F(Typing, ACommittedCharacterWhileInsertingIsInserted) {
    editor.setSelStart(1);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(editor.view(), &composed);
    EXPECT_EQ(editor.text(), QStringLiteral("a\u00e9bc"));
}

TEST_F(Typing, OverwritingSurvivesAChangeOfMode) {
    press(editor, Qt::Key_Insert);
    // The control must still overwrite after this switch without another press of Insert, since
    // the mode was never changed back.
    editor.setPlainTextMode(false);
    editor.setSelStart(0);
    press(editor, Qt::Key_Z, {}, QStringLiteral("z"));
    EXPECT_EQ(editor.text(), QStringLiteral("zbc"));
}

TEST_F(Typing, DeleteMarksANonEmptyTextModifiedAlsoAtItsEnd) {
    editor.setSelStart(3);
    // At the end of the text nothing can be deleted, yet the key alone marks the text modified and
    // updates the status.
    press(editor, Qt::Key_Delete);
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));
    EXPECT_TRUE(editor.modified());
    EXPECT_EQ(statusShown, 1);

    editor.setSelStart(0);
    // The hook marks the text but does not use up the key, so the control still removes the 'a'.
    press(editor, Qt::Key_Delete);
    EXPECT_EQ(editor.text(), QStringLiteral("bc")) << "the control still deletes";
}

TEST_F(Typing, DeleteInAnEmptyTextMarksNothing) {
    // An empty text is the exception: Delete then neither marks it nor updates the status.
    editor.clear();
    press(editor, Qt::Key_Delete);
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(statusShown, 0);
}

// The keys as the desktop sends them; the translator's own rules are in translatekey_test.
struct KeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    // The text the key event carries; the translator or the control decides what really gets into
    // the editor.
    const char* typed;
    bool plainMode;
    const char* after; // from "  ab" with the caret at its end, auto indent on, width 4
};

void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class TypedKey : public Typing, public testing::WithParamInterface<KeyRow> {};

TEST_P(TypedKey, ReachesTheTranslatorOrTheControl) {
    const KeyRow& row = GetParam();
    editor.setPlainTextMode(row.plainMode);
    editor.setText(QStringLiteral("  ab"));
    editor.setSelStart(4);
    options.AutoIndentOn = true;
    options.tabspacewidth = 4;
    press(editor, row.key, row.mods, QString::fromLatin1(row.typed));
    QString text = editor.text();
    // Qt's soft line break, which Shift+Enter gives in rich text, becomes a visible '~'. No row
    // expects one, so a Shift+Enter that bypasses the translator fails its row.
    text.replace(QChar::LineSeparator, u'~');
    EXPECT_EQ(text, QString::fromLatin1(row.after));
}

// Tab stands at column 4, already a multiple of the width, so it adds a full four blanks. Qt
// reports Shift+Tab as Key_Backtab; in front of the caret is a 'b' and no blank, so nothing is
// removed, and no tab is typed either. Return and the keypad's Enter are different key codes and
// must act alike.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedKey,
    testing::Values(
        KeyRow{"Tab", Qt::Key_Tab, {}, "\t", true, "  ab    "},
        KeyRow{"ShiftTabAsBacktab", Qt::Key_Backtab, Qt::ShiftModifier, "", true, "  ab"},
        KeyRow{"Enter", Qt::Key_Return, {}, "\r", true, "  ab\n  "},
        KeyRow{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", true, "  ab\n  "},
        KeyRow{"ShiftEnterIndentsToo", Qt::Key_Return, Qt::ShiftModifier, "\r", true, "  ab\n  "},
        KeyRow{"ShiftEnterInRichTextIndentsToo", Qt::Key_Return, Qt::ShiftModifier, "\r", false,
               "  ab\n  "},
        KeyRow{"CtrlTabIsNotTranslated", Qt::Key_Tab, Qt::ControlModifier, "\t", true, "  ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Typing, EnterLeftToTheControlBreaksTheLineOnce) {
    options.AutoIndentOn = true;
    editor.setText(QStringLiteral("abcd"));
    editor.setSelStart(1);
    editor.setSelLength(2);
    press(editor, Qt::Key_Return, {}, QStringLiteral("\r"));
    // The line has no leading blanks, so the translator only collapses the selection to position 1
    // and leaves the key to the control, which breaks there. The selected "bc" stays.
    EXPECT_EQ(editor.text(), QStringLiteral("a\nbcd"));
}

TEST_F(Typing, TabWithSpacesOffTypesATabCharacter) {
    options.SpacesForTabs = false;
    editor.setSelStart(3);
    // With spaces off the translator hands the key back, and the control types the tab itself.
    press(editor, Qt::Key_Tab, {}, QStringLiteral("\t"));
    EXPECT_EQ(editor.text(), QStringLiteral("abc\t"));
}

TEST_F(Typing, AReadOnlyTextIsNotTranslatedNorMarked) {
    editor.setReadOnly(true);
    options.AutoIndentOn = true;
    // Read-only stops keys, not calls from the program, so the text can still be set here. In a
    // writable editor the three keys below would indent, break the line and mark the text.
    editor.setText(QStringLiteral("  ab"));
    editor.setSelStart(4);
    press(editor, Qt::Key_Tab, {}, QStringLiteral("\t"));
    press(editor, Qt::Key_Return, {}, QStringLiteral("\r"));
    press(editor, Qt::Key_Delete);
    EXPECT_EQ(editor.text(), QStringLiteral("  ab"));
    EXPECT_FALSE(editor.modified());
}

// Switching the mode is the hook's work, so an editor that was never given one keeps inserting.
TEST(TypingWithoutHook, InsertDoesNotSwitchTheLeftSide) {
    Editor left;
    left.setText(QStringLiteral("abc"));
    press(left, Qt::Key_Insert);
    EXPECT_FALSE(left.overwriteMode());
}

} // namespace
