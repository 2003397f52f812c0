// Templates recorded from keys typed into a real editor and replayed at another place: the
// codes stored, the caret mark, skip codes, the 256-code limit and one undo per replay.
#include "typing/templates.h"

#include "editor/editor.h"
#include "platform/clock.h"
#include "settings/options.h"
#include "typing/typinghook.h"
#include "typing/typingstate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Gives the same moment on each call until when is assigned, so a date inserted by a replay can be
// compared with a known day.
class FixedClock : public Clock {
  public:
    QDateTime now() const override { return when; }
    QDateTime when{QDate(2031, 2, 17), QTime(9, 30)};
};

// sendEvent delivers the key synchronously: when press returns, the hook, the recorder and the
// control have all dealt with it, so the event can live on the stack.
void press(Editor& editor, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(editor.view(), &event);
}

// One press per UTF-16 unit. Qt's letter keys have the values of the capitals, so 'x' goes out as
// Qt::Key_X with the text "x"; a character that is no letter is sent as Key_unknown and only its
// text tells what was typed.
void type(Editor& editor, const QString& text) {
    for (QChar c : text)
        press(editor, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, {},
              QString(c));
}

// Keys pressed on the editor's view pass the hook, which feeds the recorder while a recording
// runs; replay() bypasses the hook and hands the codes straight to ReplayTemplate with the same
// options and state.
class Templates : public testing::Test {
  protected:
    void SetUp() override {
        editor.setKeyHook(&hook);
        // This callback lowers the flag that startRecording() raised, and ended counts its runs,
        // so a test can tell that Escape ended the recording exactly once.
        hook.setRecorder(&recorder, [this] {
            state.Recording = false;
            ++ended;
        });
        options.AutoIndentOn = true;
        options.SpacesForTabs = true;
        options.tabspacewidth = 8;
    }
    void startRecording() {
        recorder.start();
        state.Recording = true;
    }
    void replay(const QString& codes) { ReplayTemplate(editor, options, state, codes, clock); }

    TypingState state;
    Options options;
    FixedClock clock;
    TemplateRecorder recorder;
    int ended = 0;
    TypingHook hook{state, options, [] {}};
    // Declared after the hook it is given, so it is destroyed first and never outlives that hook.
    Editor editor;
};

TEST_F(Templates, IfTemplateRecordedAndReplayedAtAnIndentedLineEnd) {
    startRecording();
    type(editor, "if (");
    press(editor, Qt::Key_Return, {}, "\r");
    press(editor, Qt::Key_Tab, {}, "\t");
    type(editor, "x;");
    press(editor, Qt::Key_Insert);
    press(editor, Qt::Key_Return, {}, "\r");
    type(editor, "}");
    press(editor, Qt::Key_Escape, {}, "\x1b");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(state.Recording);
    // Enter is stored as \x14, Tab as a tab code and Insert as the caret mark \x12. The blanks
    // that Tab and auto indent produce are not stored, nor is the closing Escape.
    EXPECT_EQ(recorder.codes(), QStringLiteral("if (\x14\tx;\x12\x14}"));
    EXPECT_TRUE(state.InsertMode) << "the caret mark must not switch to overwriting";

    editor.setText(QStringLiteral("    "));
    editor.setSelStart(4);
    replay(recorder.codes());
    // The first Enter copies the four blanks of the line, the tab code fills from column 4 to 8,
    // and the second Enter copies all eight. The caret then goes back to the mark behind "x;".
    EXPECT_EQ(editor.text(), QStringLiteral("    if (\n        x;\n        }"));
    EXPECT_EQ(editor.selStart(), QStringLiteral("    if (\n        x;").size());
}

TEST_F(Templates, TabCodesFollowTheOptionsAtThePlaceOfReplay) {
    options.SpacesForTabs = false;
    editor.setText(QStringLiteral("ab"));
    editor.setSelStart(2);
    replay(QStringLiteral("\tc"));
    EXPECT_EQ(editor.text(), QStringLiteral("ab\tc"));
    options.SpacesForTabs = true;
    replay(QStringLiteral("\td"));
    // A tab character counts as one column: the caret stands behind four characters, so width 8
    // asks for four more blanks.
    EXPECT_EQ(editor.text(), QStringLiteral("ab\tc    d"));
}

// Both texts need exactly one '|', because the test takes the caret position from it. The name
// becomes part of the test's name and so may hold only letters, digits and underscores.
struct ReplayCase {
    const char* name;
    const char* before; // '|' is the caret
    QString codes;
    const char* after; // '|' is the caret
};

// GoogleTest finds this overload through the argument's type and prints the name in a failure
// instead of the raw bytes of the row.
void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds only WithParamInterface, since Templates already derives from testing::Test and
// TestWithParam would bring in a second Test base.
class Replay : public Templates, public testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, GivesTheText) {
    QString before = GetParam().before;
    const qsizetype caret = before.indexOf(u'|');
    before.remove(caret, 1);
    editor.setText(before);
    editor.setSelStart(int(caret));
    replay(GetParam().codes);
    QString after = editor.text();
    // Putting the mark back at the resulting caret lets one comparison cover both text and caret.
    after.insert(editor.selStart(), u'|');
    EXPECT_EQ(after, QString(GetParam().after));
}

// Literals are split where a code is followed by B, b or c, because a hex escape swallows all hex
// digits behind it. In the row with the pulled-back mark, the mark stands at 2 behind "ab"; the
// backspace removes b and moves it to 1, so c lands behind the caret.
INSTANTIATE_TEST_SUITE_P(
    Codes, Replay,
    testing::Values(
        ReplayCase{"SkipCodesHideTheirText", "|",
                   QStringLiteral("A\x11note\x11"
                                  "B"),
                   "AB|"},
        ReplayCase{"BackspaceAtTheStartDeletesNothing", "|xy", QStringLiteral("\x08z"), "z|xy"},
        ReplayCase{"BackspaceDeletesBeforeTheCaret", "ab|", QStringLiteral("c\x08\x08"), "a|"},
        ReplayCase{"NulEndsTheCodes", "|", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"),
                   "ab|"},
        ReplayCase{"LastCaretMarkWins", "|",
                   QStringLiteral("a\x12"
                                  "b\x12"
                                  "c"),
                   "ab|c"},
        ReplayCase{"MarkPulledBackByABackspaceBeforeIt", "|",
                   QStringLiteral("ab\x12\x08"
                                  "c"),
                   "a|c"},
        ReplayCase{"CharactersBeyondAsciiAreOneCodeEach", "|", QStringLiteral("\u00e9\u20ac"),
                   "\u00e9\u20ac|"},
        ReplayCase{"Code13IsEnter", "  x|", QStringLiteral("\ry"), "  x\n  y|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Templates, DateCodeInsertsTheDayOfTheReplay) {
    replay(QStringLiteral("\x04"));
    // Formatted with the same default locale that the replay uses, so the test does not depend on
    // the machine's date format.
    EXPECT_EQ(editor.text(), QLocale().toString(QDate(2031, 2, 17), QLocale::ShortFormat));
}

TEST_F(Templates, CtrlDAndCtrlQAreRecordedAsTheirCodes) {
    startRecording();
    press(editor, Qt::Key_D, Qt::ControlModifier);
    press(editor, Qt::Key_Q, Qt::ControlModifier);
    press(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    press(editor, Qt::Key_Backspace, {}, "\x08");
    press(editor, Qt::Key_Left);
    // Five keys give four codes: the arrow key is not recorded.
    EXPECT_EQ(recorder.codes(), QStringLiteral("\x04\x11\x0f\x08"));
}

TEST_F(Templates, After256CodesKeysStillTypeAndEscStillEnds) {
    startRecording();
    // Every second character lies beyond ASCII, so the limit is shown to count codes and not
    // bytes. The last four of the 260 keys are typed but no longer recorded.
    for (int i = 0; i < 260; ++i)
        type(editor, i % 2 ? "\u20ac" : "a");
    press(editor, Qt::Key_Insert);
    EXPECT_EQ(recorder.count(), 256);
    EXPECT_EQ(editor.length(), 260);
    EXPECT_FALSE(state.InsertMode) << "Insert with a full buffer switches the mode as usual";
    press(editor, Qt::Key_Escape, {}, "\x1b");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(recorder.codes().size(), 256);
}

TEST_F(Templates, OneUndoRemovesAWholeReplay) {
    editor.setText(QStringLiteral("    start"));
    editor.setSelStart(9);
    replay(QStringLiteral("if (\x14\tx;\x12\x14}"));
    // Without this check a replay that inserted nothing would pass the undo comparison below.
    ASSERT_NE(editor.text(), QStringLiteral("    start"));
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("    start"));
}

} // namespace
