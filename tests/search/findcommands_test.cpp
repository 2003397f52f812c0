// Find, Replace, Replace All, Find Again and Selected Next / Previous on real editors, the
// dialogs pressed through the scripted prompter.
#include "editor/editor.h"
#include "search/findcommands.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// What an editor has selected, compared as one value so that a failure shows start and length
// together. A length of 0 is a bare caret.
struct Selection {
    int start;
    int length;
    bool operator==(const Selection&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Selection.
// Selection{8, 3} prints as "[8, +3]".
void PrintTo(const Selection& s, std::ostream* os) {
    *os << "[" << s.start << ", +" << s.length << "]";
}

// Two shown editors, a scripted prompter and the commands under test, all joined by references. A
// test fills in a dialog and presses its button, or calls a command directly, then reads the
// selection and the search state. GoogleTest builds a new fixture for each test, so nothing
// carries over from one to the next.
class FindCommandsTest : public ::testing::Test {
  protected:
    Editor right;
    Editor left;
    // Read by the lambda each time the commands ask for the active editor, so a test may switch
    // sides after construction.
    bool leftActive = false;
    // Handed to the commands while still false. The test that sets it later relies on the commands
    // seeing the change.
    bool findToTop = false;
    SearchState state;
    ScriptedPrompter prompter;
    ScriptedFindDialog& findDialog = prompter.findDialog;
    ScriptedFindDialog& replaceDialog = prompter.replaceDialog;
    int commandsRun = 0;
    // Members are initialised in the order they are declared, so this one stays below everything
    // it refers to.
    FindCommands commands{
        state, prompter,
        FindSides{right, [this]() -> Editor& { return leftActive ? left : right; }}, findToTop,
        [this](const std::function<void()>& command) {
            // The count shows which actions go through the command runner. The command itself runs
            // at once, so its results can be checked straight after the press.
            ++commandsRun;
            command();
        }};

    void SetUp() override {
        // The views need a size and a finished layout before a test can ask about visible lines.
        for (Editor* e : {&right, &left}) {
            e->resize(400, 200);
            e->show();
        }
        QApplication::processEvents();
    }
    // The order matters: the start is a position in the new text, and the length is counted from
    // that start.
    static void put(Editor& editor, const QString& text, int start, int length = 0) {
        editor.setText(text);
        editor.setSelStart(start);
        editor.setSelLength(length);
    }
    void put(const QString& text, int start, int length = 0) { put(right, text, start, length); }
    static Selection selection(const Editor& e) { return {e.selStart(), e.selLength()}; }
    Selection selection() const { return selection(right); }

    // Sets each option anew, so nothing is left over from an earlier search in the same test.
    // Passing {} leaves out frDown and therefore searches upward, in any case and inside words.
    void findNext(const QString& text, FindDialogOptions options = frDown) {
        commands.Find1Click();
        findDialog.setFindText(text);
        findDialog.setMatchCase(options & frMatchCase);
        findDialog.setWholeWord(options & frWholeWord);
        findDialog.setDown(options & frDown);
        findDialog.pressFindNext();
    }
};

// One search: the text with the selection it starts from, the dialog's input, and the selection
// afterwards. For a miss, expected equals the starting selection.
struct SearchRow {
    const char* name;
    const char* text;
    int start;
    int length;
    const char* needle;
    FindDialogOptions options;
    Selection expected;
};

// Downward, the search begins one character after the selection's start, not at its end: in "aaaa"
// with 0, +2 selected, "aa" is found at 1. Upward, a hit must end no later than the selection's
// start: from 2 in the same text the one at 1 would end at 3, so the answer is 0.
TEST_F(FindCommandsTest, DialogSearchSelectsWhatATableSays) {
    const QString nul = QString(QChar(0)) + "b";
    const SearchRow rows[] = {
        {"an occurrence at the caret is stepped over", "foo bar foo", 0, 0, "foo", frDown, {8, 3}},
        {"occurrences overlap", "aaaa", 0, 2, "aa", frDown, {1, 2}},
        {"no wrap-around downward", "foo bar", 4, 0, "foo", frDown, {4, 0}},
        {"any case without match case", "x FOO", 0, 0, "foo", frDown, {2, 3}},
        {"match case", "x FOO foo", 0, 0, "foo", frDown | frMatchCase, {6, 3}},
        {"whole word", "foobar foo", 0, 0, "foo", frDown | frWholeWord, {7, 3}},
        {"upward: the previous one wholly before the selection", "abab ab", 5, 2, "ab", {}, {2, 2}},
        {"upward: one overlapping the selection start is passed", "aaaa", 2, 2, "aa", {}, {0, 2}},
        {"upward: nothing before", "ab ab", 1, 0, "ab", {}, {1, 0}},
        {"upward whole word", "a foo xfoo foox", 14, 0, "foo", frWholeWord, {2, 3}},
        {"upward one character", "a.b.c", 4, 0, ".", {}, {3, 1}},
        {"a search text across a line break", "ab\ncd\nab\ncd", 1, 0, "b\nc", frDown, {7, 3}},
        {"upward across a line break", "ab\ncd\nab\ncd", 10, 0, "b\nc", {}, {7, 3}},
    };
    for (const SearchRow& row : rows) {
        SCOPED_TRACE(row.name);
        put(row.text, row.start, row.length);
        findNext(row.needle, row.options);
        EXPECT_EQ(selection(), row.expected);
        // Holds for the rows that find nothing too.
        EXPECT_EQ(state.LastFindText, row.needle);
    }
}

TEST_F(FindCommandsTest, ControlCharactersAreSearchedLikeAnyText) {
    // Joined from pieces because a plain literal would end at the zero character. The positions
    // are a 0, zero 1, b 2, tab 3, c 4, space 5, a 6, zero 7, b 8 and the bell 9.
    const QString text = QString("a") + QChar(0) + "b\tc a" + QChar(0) + "b" + QChar(7);
    put(text, 0);
    findNext(QString(QChar(0)) + "b");
    EXPECT_EQ(selection(), (Selection{1, 2}));
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{7, 2}));
    findNext(QString(QChar(7)));
    EXPECT_EQ(selection(), (Selection{9, 1}));
    // Upward from the bell at 9, the only tab is at 3.
    findNext("\t", {});
    EXPECT_EQ(selection(), (Selection{3, 1}));
}

TEST_F(FindCommandsTest, ALongestFindTextIsFound) {
    // 254 and 1 make 255 characters, the length to which the find dialog's text is cut elsewhere
    // in these tests. The different last letter means that a needle cut short would give a
    // selection shorter than 255.
    const QString needle = QString(254, u'x') + "y";
    put("start " + needle + " end", 0);
    findNext(needle);
    EXPECT_EQ(selection(), (Selection{6, 255}));
}

TEST_F(FindCommandsTest, AHitClosesTheFindDialogAndAMissLeavesEverything) {
    put("one two one", 0);
    findNext("zzz");
    EXPECT_TRUE(findDialog.isOpen());
    EXPECT_EQ(selection(), (Selection{0, 0}));
    EXPECT_EQ(state.LastFindText, "zzz"); // a miss still becomes Find Again's text
    EXPECT_TRUE(state.SearchDown);
    // Pressed again without reopening, since the miss left the dialog open. The "one" at the caret
    // is stepped over, so the hit is at 8.
    findDialog.setFindText("one");
    findDialog.pressFindNext();
    EXPECT_FALSE(findDialog.isOpen());
    EXPECT_EQ(selection(), (Selection{8, 3}));
    // Opening the dialog is not counted, only the two presses are.
    EXPECT_EQ(commandsRun, 2); // each press ends as a command does
}

TEST_F(FindCommandsTest, FindNextInTheReplaceDialogClosesOnlyTheFindDialog) {
    put("one two one", 0);
    commands.Find1Click();
    // Both dialogs are now open at once, which is what lets the test tell which of them a hit
    // closes.
    commands.Replace1Click();
    replaceDialog.setFindText("two");
    replaceDialog.pressFindNext();
    EXPECT_EQ(selection(), (Selection{4, 3}));
    EXPECT_FALSE(findDialog.isOpen());
    EXPECT_TRUE(replaceDialog.isOpen());
}

TEST_F(FindCommandsTest, UpwardFromTheStartFindsNothingAndKeepsTheDirection) {
    put("ab ab", 0);
    // Set beforehand so that an upward search which does change the direction would show. With the
    // caret at 0 nothing can lie before it, and the direction stays down.
    state.SearchDown = true;
    findNext("ab", {});
    EXPECT_TRUE(state.SearchDown);
    EXPECT_EQ(selection(), (Selection{0, 0}));
    // From 4, the "ab" at 3 would end at 5 and does not count, so the one at 0 is taken and the
    // direction turns upward.
    put("ab ab", 4);
    findNext("ab", {});
    EXPECT_FALSE(state.SearchDown);
    EXPECT_EQ(selection(), (Selection{0, 2}));
}

TEST_F(FindCommandsTest, FindAgainIgnoresTheDialogsOptions) {
    put("Foo xfoox foo", 0);
    findNext("Foo", frDown | frMatchCase | frWholeWord);
    EXPECT_EQ(selection(), (Selection{0, 0})); // no other whole-word "Foo" in this case
    // Without match case and whole word, the "foo" inside "xfoox" at 5 counts, then the one at 10.
    // The third call finds nothing further down and leaves the selection alone.
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{5, 3}));
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{10, 3}));
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{10, 3}));
    EXPECT_EQ(state.LastFindText, "Foo");
    EXPECT_TRUE(state.SearchDown);
    // The one opening is from findNext, so Find Again with a remembered text does not bring up the
    // dialog.
    EXPECT_EQ(findDialog.openings, 1);
}

TEST_F(FindCommandsTest, FindAgainFollowsTheDirection) {
    // The dots are at 1, 3 and 5. The one at 5 starts at the caret and so is not before it, which
    // makes 3 the first hit and 1 the last.
    put("x.y.z.", 5);
    state.LastFindText = ".";
    state.SearchDown = false;
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{3, 1}));
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{1, 1}));
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{1, 1}));
}

TEST_F(FindCommandsTest, SelectedNextStepsOnInAnyCaseWithoutWrapping) {
    put("Foo bar FOO baz foo", 0, 3);
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{8, 3}));
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{16, 3}));
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{16, 3}));
    // Each click searches for what is selected at that moment. The texts were "Foo", "FOO" and
    // then "foo", and the last click stored its text although it found nothing.
    EXPECT_EQ(state.LastFindText, "foo");
    EXPECT_TRUE(state.SearchDown);
}

TEST_F(FindCommandsTest, SelectedPreviousFindsWhatNextCannotAndTurnsFindAgainUpward) {
    put("ab x ab y ab", 10, 2);
    // The last "ab" is selected, so there is nothing below it and the selection stays at 10.
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{10, 2}));
    commands.PreviousButtonClick();
    EXPECT_EQ(selection(), (Selection{5, 2}));
    EXPECT_FALSE(state.SearchDown);
    // Find Again takes over the direction that the Previous button left behind, and goes on from 5
    // to 0.
    commands.FindNext1Click();
    EXPECT_EQ(selection(), (Selection{0, 2}));
}

TEST_F(FindCommandsTest, SelectedPreviousWithNothingSelectedOnlySetsTheDirection) {
    put("ab ab", 3);
    state.SearchDown = true;
    // An old text is put in place to show that an empty selection does not overwrite it, while the
    // direction still changes.
    state.LastFindText = "old";
    commands.PreviousButtonClick();
    EXPECT_FALSE(state.SearchDown);
    EXPECT_EQ(state.LastFindText, "old");
    EXPECT_EQ(selection(), (Selection{3, 0}));
    EXPECT_TRUE(findDialog.findText().isEmpty());
}

// The search and LastFindText use all 300 characters; only the copy put into the find dialog is
// cut to 255. The second word starts at 301, after 300 letters and a space, and is selected in
// full.
TEST_F(FindCommandsTest, TheSelectionGoesIntoTheFindDialogOnlyCutTo255) {
    const QString word = QString(300, u'w');
    put(word + " " + word, 0, 300);
    replaceDialog.setFindText("kept");
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{301, 300}));
    EXPECT_EQ(state.LastFindText, word);
    EXPECT_EQ(findDialog.findText(), word.left(255));
    EXPECT_EQ(replaceDialog.findText(), "kept");
    EXPECT_FALSE(findDialog.isOpen());
    // Opening the dialogs leaves their texts as they are.
    commands.Find1Click();
    commands.Replace1Click();
    EXPECT_EQ(findDialog.findText(), word.left(255));
    EXPECT_EQ(replaceDialog.findText(), "kept");
}

TEST_F(FindCommandsTest, ASelectionOverALineBreakIsSearchedWithIt) {
    // The selection is "b", the break and "c". The "b cd" at 7 has a space where the break should
    // be, so the next hit is at 13.
    put("ab\ncd ab cd ab\ncd", 1, 3);
    commands.NextButtonClick();
    EXPECT_EQ(selection(), (Selection{13, 3}));
    EXPECT_EQ(state.LastFindText, "b\nc");
    commands.PreviousButtonClick();
    EXPECT_EQ(selection(), (Selection{1, 3}));
}

TEST_F(FindCommandsTest, TheLeftSideIsSearchedWhileActiveButNeverReplaced) {
    put("abc abc", 0);
    put(left, "xyz xyz", 0);
    leftActive = true;
    findNext("xyz");
    EXPECT_EQ(selection(left), (Selection{4, 3}));
    put(left, "xyz xyz", 0, 3);
    commands.NextButtonClick();
    EXPECT_EQ(selection(left), (Selection{4, 3}));
    // Gives the right side a selection that Replace could change. That the text stays as it was
    // therefore shows that the active left side holds both buttons back.
    right.setSelLength(3);
    commands.Replace1Click();
    replaceDialog.setFindText("abc");
    replaceDialog.setReplaceText("Q");
    replaceDialog.pressReplace();
    replaceDialog.pressReplaceAll();
    EXPECT_EQ(right.text(), "abc abc");
    EXPECT_EQ(left.text(), "xyz xyz");
}

// Replace does not compare the selection with the find text: "two" is selected, the dialog says
// "one", and "two" still becomes "2".
TEST_F(FindCommandsTest, ReplaceChangesTheSelectionWhateverItHolds) {
    put("one two", 4, 3);
    commands.Replace1Click();
    replaceDialog.setFindText("one");
    replaceDialog.setReplaceText("2");
    replaceDialog.pressReplace();
    EXPECT_EQ(right.text(), "one 2");
    replaceDialog.pressReplace(); // nothing selected now
    EXPECT_EQ(right.text(), "one 2");
    EXPECT_TRUE(replaceDialog.isOpen());
}

// One Replace All: the text, the dialog's input, the resulting text and the caret. The caret ends
// behind the last replacement, or stays at 1 if nothing was found.
struct ReplaceAllRow {
    const char* name;
    const char* text;
    const char* find;
    const char* put;
    FindDialogOptions options;
    const char* expected;
    int caret;
};

// Text already put in is not searched again, otherwise "a" by "aa" would not end. It does count as
// a neighbour for whole words: in "--" the first "-" becomes "x", the second now follows a letter
// and is left, giving "x-".
TEST_F(FindCommandsTest, ReplaceAllReplacesFromTheStartWithoutSearchingWhatItPut) {
    const ReplaceAllRow rows[] = {
        {"a by aa in aaa gives six", "aaa", "a", "aa", {}, "aaaaaa", 6},
        {"from the start whatever the caret", "ab ab ab", "ab", "x", {}, "x x x", 5},
        {"nothing found changes nothing", "abc", "zz", "y", {}, "abc", 1},
        {"any case", "Ab aB", "ab", "c", {}, "c c", 3},
        {"match case", "Ab ab", "ab", "c", frMatchCase, "Ab c", 4},
        {"whole words", "cat scat cat", "cat", "dog", frWholeWord, "dog scat dog", 12},
        {"to nothing", "a-b-c", "-", "", {}, "abc", 2},
        {"a word put in front of the next one", "--", "-", "x", frWholeWord, "x-", 1},
        {"across line breaks", "a\nb a\nb", "a\nb", "c", {}, "c c", 3},
    };
    for (const ReplaceAllRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The caret starts behind the first character, so a replacement running only from the
        // caret would miss the first "ab" in "ab ab ab".
        put(row.text, 1);
        commands.Replace1Click();
        replaceDialog.setFindText(row.find);
        replaceDialog.setReplaceText(row.put);
        replaceDialog.setMatchCase(row.options & frMatchCase);
        replaceDialog.setWholeWord(row.options & frWholeWord);
        replaceDialog.pressReplaceAll();
        EXPECT_EQ(right.text(), row.expected);
        EXPECT_EQ(selection(), (Selection{row.caret, 0}));
    }
    // Replace All leaves Find Again's text alone, unlike a search from the dialog.
    EXPECT_TRUE(state.LastFindText.isEmpty());
}

TEST_F(FindCommandsTest, ReplaceAllOfManyMatchesIsOneUndoStep) {
    QString text;
    // Each line holds exactly one "x", which makes 3000 matches.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("int v%1 = f(x, %1);\n").arg(i);
    right.setText(text);
    right.setSelStart(0);
    commands.Replace1Click();
    replaceDialog.setFindText("x");
    replaceDialog.setReplaceText("yy");
    replaceDialog.pressReplaceAll();
    EXPECT_EQ(right.text(), QString(text).replace("x", "yy"));
    EXPECT_TRUE(right.modified());
    right.undo();
    EXPECT_EQ(right.text(), text);
    // A single undo has used up the whole history, so loading the text left no step of its own
    // either.
    EXPECT_FALSE(right.canUndo());
}

TEST_F(FindCommandsTest, FoundLineBecomesTheFourthVisibleLineWithFindToTop) {
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    put(text + "target", 0);
    findToTop = true;
    findNext("target");
    EXPECT_EQ(right.lineFromChar(right.selStart()), 300);
    // Kept now, because the second search scrolls the same view.
    const int first = right.firstVisibleLine();
    put(text, 0);
    findNext("line 150");
    // Three lines stay visible above the hit: 150 - 3 = 147.
    EXPECT_EQ(right.firstVisibleLine(), 147);
    EXPECT_GT(first, 200); // the last screenful: as far as the view scrolls
}

} // namespace
