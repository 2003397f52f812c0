// Templates recorded from keys typed into a real editor and replayed at another place: the
// codes stored, the caret mark, skip codes, the 256-code limit and one undo per replay.
#include "typing/templates.h"

#include "editor/editor.h"
#include "platform/clock.h"
#include "settings/options.h"
#include "typing/typinghook.h"
#include "typing/typingstate.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// Gives the replay a date that never moves: now() returns the member as it stands, 17 February
// 2031 at 9:30 unless a test assigns another, so a date code has one known result on whatever day
// the tests run.
class FixedClock : public Clock {
  public:
    QDateTime now() const override { return when; }
    QDateTime when{QDate(2031, 2, 17), QTime(9, 30)};
};

// Sends a key press without a release straight to the editor's view. sendEvent delivers at once
// and does not take the event over, so it may live on the stack, and the hook and the editor are
// done with the key when this returns.
void press(Editor& editor, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(editor.view(), &event);
}

// Qt's key codes for letters are those of the capitals, so 'x' goes out as Key_X with the text
// "x"; anything else is Key_unknown and is known by its text alone. The loop sends one press for
// each UTF-16 unit, so a character outside the basic plane would arrive as two halves; such
// characters go through commit() instead.
void type(Editor& editor, const QString& text) {
    for (QChar c : text)
        press(editor, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, {},
              QString(c));
}

class Templates : public testing::Test {
  protected:
    void SetUp() override {
        editor.setKeyHook(&hook);
        // The callback runs when the hook ends a recording. It lowers the flag that startRecording
        // raised and counts the calls, so a test can tell one ending from none or two.
        hook.setRecorder(&recorder, [this] {
            state.Recording = false;
            ++ended;
        });
        // These settings decide how codes for Enter and Tab come out in the replays below. With a
        // width of 8 and spaces for tabs, a Tab at column 4 fills four spaces up to column 8.
        options.AutoIndentOn = true;
        options.SpacesForTabs = true;
        options.tabspacewidth = 8;
    }
    // Starting takes both steps: the recorder begins its buffer, and the state tells the rest of
    // the typing code that a recording is on. The end callback in SetUp clears the flag again.
    void startRecording() {
        recorder.start();
        state.Recording = true;
    }
    void replay(const QString& codes) { ReplayTemplate(editor, options, state, codes, clock); }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // editor goes before the hook it points to, and the hook goes before the state, the options
    // and the recorder it was given.
    TypingState state;
    Options options;
    FixedClock clock;
    TemplateRecorder recorder;
    int ended = 0;
    TypingHook hook{state, options, [] {}};
    Editor editor;
};

// Enter is stored as \x14, Tab as \t and Insert as the caret mark \x12, while the Esc that ends
// the recording leaves no code.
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
    EXPECT_EQ(recorder.codes(), QStringLiteral("if (\x14\tx;\x12\x14}"));
    EXPECT_TRUE(state.InsertMode) << "the caret mark must not switch to overwriting";

    // The replay starts at column 4, so Enter indents the new line by 4, Tab fills it to 8, and
    // the second Enter keeps that 8 before the brace.
    editor.setText(QStringLiteral("    "));
    editor.setSelStart(4);
    replay(recorder.codes());
    EXPECT_EQ(editor.text(), QStringLiteral("    if (\n        x;\n        }"));
    // The caret goes back to the mark although the brace was inserted after it: 8 characters of
    // the first line, the line break, 8 spaces and "x;" make position 19.
    EXPECT_EQ(editor.selStart(), QStringLiteral("    if (\n        x;").size());
}

// The code kept is a plain \t in both cases; whether it becomes a tab or spaces is settled by the
// options at the time of the replay, not by those of the recording.
TEST_F(Templates, TabCodesFollowTheOptionsAtThePlaceOfReplay) {
    options.SpacesForTabs = false;
    editor.setText(QStringLiteral("ab"));
    editor.setSelStart(2);
    replay(QStringLiteral("\tc"));
    EXPECT_EQ(editor.text(), QStringLiteral("ab\tc"));
    options.SpacesForTabs = true;
    replay(QStringLiteral("\td"));
    // The four spaces fit a count of characters, not of screen columns: "ab\tc" is 4 characters,
    // so 4 more reach 8. Counted as drawn, the caret would stand at column 9 and need 7 spaces to
    // reach 16.
    EXPECT_EQ(editor.text(), QStringLiteral("ab\tc    d"));
}

// One replay on a small text. The caret is written into the text as a bar on both sides, so a
// single comparison checks the text and the caret together; the texts themselves must therefore
// hold no bar.
struct ReplayCase {
    const char* name;
    const char* before; // '|' is the caret
    QString codes;
    const char* after; // '|' is the caret
};

void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

class Replay : public Templates, public testing::WithParamInterface<ReplayCase> {};

// The bar is taken out before the text reaches the editor and put back at the caret afterwards.
// Its index in the marked text is already the caret position, as nothing stands before it that is
// removed.
TEST_P(Replay, GivesTheText) {
    QString before = GetParam().before;
    const qsizetype caret = before.indexOf(u'|');
    before.remove(caret, 1);
    editor.setText(before);
    editor.setSelStart(int(caret));
    replay(GetParam().codes);
    QString after = editor.text();
    after.insert(editor.selStart(), u'|');
    EXPECT_EQ(after, QString(GetParam().after));
}

// Some literals are split because a \x escape takes every hex digit that follows: "\x12b" would be
// one character, not a mark and a b. In the case where the mark is pulled back, "ab" puts the mark
// at 2, the backspace removes the b and moves it to 1, and c goes in behind it, giving "a|c".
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

// Puts text into editor: '|' is the caret, "[...]" a selection; bulleted makes every paragraph
// a bullet item.
void setShown(Editor& editor, bool rich, QString text, bool bulleted) {
    editor.setPlainTextMode(!rich);
    // Each mark is looked up after the one before it has been removed, so the indexes hold for the
    // bare text. In "a[b\U0001F600]c" open is 1 and close is 4, a selection of three UTF-16 units,
    // as the emoji takes two.
    const qsizetype open = text.indexOf(u'[');
    text.remove(u'[');
    const qsizetype close = text.indexOf(u']');
    text.remove(u']');
    const qsizetype caret = text.indexOf(u'|');
    text.remove(u'|');
    editor.setText(text);
    // Bullets belong to paragraphs, so the text has to be in first. This selects everything, which
    // is why the caret or selection asked for is set only after it.
    if (bulleted) {
        editor.selectAllText();
        editor.setParagraphNumbering(ParagraphNumbering::Bullet);
    }
    editor.setSelStart(int(open >= 0 ? open : caret));
    editor.setSelLength(open >= 0 ? int(close - open) : 0);
}

// The text as a user sees it: '|' at the caret, "* " before each bullet item.
QString shown(const Editor& editor) {
    QStringList lines;
    const int caret = editor.selStart();
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        // Both ends count as inside the line. No caret matches two blocks, because the paragraph
        // break takes one position: after "ab" at 0 the line ends at 2 and the next block starts
        // at 3.
        if (caret >= block.position() && caret <= block.position() + line.size())
            line.insert(caret - block.position(), u'|');
        // The bullet is put in front after the bar has been inserted, so it does not shift the
        // caret's place in the line.
        lines << (block.textList() ? QStringLiteral("* ") : QString()) + line;
    }
    return lines.join(u'\n');
}

// One text on which the backspace code and the real Backspace key have to agree. rich picks the
// editor's mode, and bulleted makes list items, whose start Backspace treats in its own way.
struct BackspaceCase {
    const char* name;
    bool rich;
    QString before; // see setShown
    bool bulleted;
    QString after; // after Backspace and Q, as shown() gives it
};

void PrintTo(const BackspaceCase& c, std::ostream* out) {
    *out << c.name;
}

class BackspaceCode : public Templates, public testing::WithParamInterface<BackspaceCase> {};

// The replay against the key itself, typed into another editor holding the same text.
TEST_P(BackspaceCode, RemovesWhatTheBackspaceKeyRemoves) {
    const BackspaceCase& c = GetParam();
    setShown(editor, c.rich, c.before, c.bulleted);
    // The Q typed after the backspace shows where the caret was left and that typing goes on from
    // there, which the remaining text alone would not tell.
    replay(QStringLiteral("\x08Q"));
    EXPECT_EQ(shown(editor), c.after);

    // This editor gets no key hook, so the presses reach the editor's own handling. The first half
    // checks the replay against the expected text, this half checks that the expectation is what
    // the key does.
    Editor keyed;
    setShown(keyed, c.rich, c.before, c.bulleted);
    press(keyed, Qt::Key_Backspace, {}, QStringLiteral("\x08"));
    press(keyed, Qt::Key_Q, {}, QStringLiteral("Q"));
    EXPECT_EQ(shown(keyed), c.after) << "the key does otherwise";
}

// The cases part what counts as one character from what only looks like one. A surrogate pair goes
// whole, but a skin tone or a combining accent goes alone and leaves its base. At the start of a
// bullet item the first backspace takes the paragraph out of the list and does not join it to the
// line above.
INSTANTIATE_TEST_SUITE_P(
    Texts, BackspaceCode,
    testing::Values(
        BackspaceCase{"SurrogatePairGoesWhole", false, QStringLiteral("x\U0001F600|"), false,
                      QStringLiteral("xQ|")},
        BackspaceCase{"SurrogatePairInRichText", true, QStringLiteral("x\U0001F600|y"), false,
                      QStringLiteral("xQ|y")},
        BackspaceCase{"SkinToneModifierGoesOnItsOwn", false,
                      QStringLiteral("x\U0001F44D\U0001F3FD|"), false,
                      QStringLiteral("x\U0001F44DQ|")},
        BackspaceCase{"CombiningMarkGoesOnItsOwn", false, QStringLiteral("xe\u0301|"), false,
                      QStringLiteral("xeQ|")},
        BackspaceCase{"LastOfTwoCombiningMarks", false, QStringLiteral("e\u0301\u0323|"), false,
                      QStringLiteral("e\u0301Q|")},
        BackspaceCase{"PlainLetter", false, QStringLiteral("ab|c"), false, QStringLiteral("aQ|c")},
        BackspaceCase{"StartOfTheTextRemovesNothing", false, QStringLiteral("|ab"), false,
                      QStringLiteral("Q|ab")},
        BackspaceCase{"LineStartJoinsTheLines", false, QStringLiteral("ab\n|cd"), false,
                      QStringLiteral("abQ|cd")},
        BackspaceCase{"LineStartInRichTextJoinsTheLines", true, QStringLiteral("ab\n|cd"), false,
                      QStringLiteral("abQ|cd")},
        BackspaceCase{"SelectionGoes", false, QStringLiteral("a[b\U0001F600]c"), false,
                      QStringLiteral("aQ|c")},
        BackspaceCase{"BulletItemStartLeavesTheList", true, QStringLiteral("ab\n|cd"), true,
                      QStringLiteral("* ab\nQ|cd")}),
    [](const auto& info) { return std::string(info.param.name); });

// A rich file may give the two halves of a pair different formats; Qt's own Backspace then
// takes one half only.
TEST_F(Templates, BackspaceCodeRemovesAPairWhoseHalvesDifferInFormat) {
    // The x is at 0 and the pair fills 1 and 2, so a selection from 2 of length 1 makes just the
    // second half bold. The caret then goes to 3, behind the pair, where one backspace code has to
    // remove both halves.
    setShown(editor, true, QStringLiteral("x\U0001F600"), false);
    editor.setSelStart(2);
    editor.setSelLength(1);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    editor.setSelectionCharFormat(bold);
    editor.setSelStart(3);
    replay(QStringLiteral("\x08Q"));
    EXPECT_EQ(shown(editor), QStringLiteral("xQ|"));
}

// The expected text is built with the same default locale, so the test holds whatever date format
// the machine uses.
TEST_F(Templates, DateCodeInsertsTheDayOfTheReplay) {
    replay(QStringLiteral("\x04"));
    EXPECT_EQ(editor.text(), QLocale().toString(QDate(2031, 2, 17), QLocale::ShortFormat));
}

// The Ctrl keys and Shift+Tab are sent without text, so their codes have to come from the key and
// its modifiers: \x04, \x11 and \x0f. Backspace gives \x08, and Left gives no code.
TEST_F(Templates, CtrlDAndCtrlQAreRecordedAsTheirCodes) {
    startRecording();
    press(editor, Qt::Key_D, Qt::ControlModifier);
    press(editor, Qt::Key_Q, Qt::ControlModifier);
    press(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    press(editor, Qt::Key_Backspace, {}, "\x08");
    press(editor, Qt::Key_Left);
    EXPECT_EQ(recorder.codes(), QStringLiteral("\x04\x11\x0f\x08"));
}

// Sends what an input method sends: preedit is the text still being composed, committed the text
// that goes into the document. An empty committed string means that composing is still under way.
void commit(Editor& editor, const QString& preedit, const QString& committed) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(committed);
    QApplication::sendEvent(editor.view(), &event);
}

// A dead key or a compose sequence reaches the editor as an input method's commit, not as a key.
TEST_F(Templates, ComposedCharactersAreRecordedWhereTheyWereTyped) {
    startRecording();
    type(editor, "a");
    commit(editor, QStringLiteral("\u00b4"), QString()); // composing: nothing is in yet
    commit(editor, QString(), QStringLiteral("\u00e9"));
    type(editor, "b");
    commit(editor, QString(), QStringLiteral("\u00f1\U0001F600"));
    press(editor, Qt::Key_Escape, {}, "\x1b");
    EXPECT_EQ(editor.text(), QStringLiteral("a\u00e9b\u00f1\U0001F600"));
    EXPECT_EQ(recorder.codes(), QStringLiteral("a\u00e9b\u00f1\U0001F600"));
    EXPECT_EQ(recorder.count(), 5);

    commit(editor, QString(), QStringLiteral("\u00fc"));
    EXPECT_EQ(recorder.codes(), QStringLiteral("a\u00e9b\u00f1\U0001F600"))
        << "a commit while not recording is no code";

    editor.setText(QStringLiteral("x"));
    editor.setSelStart(1);
    replay(recorder.codes());
    EXPECT_EQ(editor.text(), QStringLiteral("xa\u00e9b\u00f1\U0001F600"));
}

TEST_F(Templates, After256CodesKeysStillTypeAndEscStillEnds) {
    startRecording();
    // Every second key is a euro sign, which takes three bytes in UTF-8, so the limit of 256 is
    // seen to count codes and not bytes.
    for (int i = 0; i < 260; ++i)
        type(editor, i % 2 ? "\u20ac" : "a");
    press(editor, Qt::Key_Insert);
    EXPECT_EQ(recorder.count(), 256);
    // All 260 characters are in the text: a full buffer stops the recording of keys, not the
    // typing.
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
    // Without this check a replay that inserted nothing would pass, as the undo would then have
    // nothing to prove.
    ASSERT_NE(editor.text(), QStringLiteral("    start"));
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("    start"));
}

} // namespace
