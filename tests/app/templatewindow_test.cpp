// Templates in the real window: Ctrl+T records what is typed under the note bar, ESC stores it
// through the picker into the set file, and F5 replays a chosen template at the caret.
#include "shownwindow.h"

#include <QAction>
#include <QDir>
#include <QInputMethodEvent>

namespace {

// The window walks an empty command line from the fixture's folder, where the template sets
// live.
class TemplateWindow : public ShownWindow {
  protected:
    // Set in the constructor, which gtest runs before any SetUp, so the list is in place before
    // the fixture starts up.
    TemplateWindow() { start.commandLine = QStringList(); }

    // A picker answer that chooses a letter by its place, counted from 0: line(0) is A, line(1) is
    // B and line(2) is C.
    static TemplatePickResult line(int index) {
        return {TemplatePickResult::Kind::Line, index, QString()};
    }
    QByteArray setFile(const QString& name) const { return fileText(dir.filePath(name)); }
};

// Covers the whole round trip: the keys go into the text and the recording together, then the
// stored line is played into a different text.
TEST_F(TemplateWindow, RecordedKeysAreStoredAtTheChosenLetterAndReplayedAtTheCaret) {
    press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(form.typing().Recording);
    EXPECT_TRUE(ui.MacroRecord1->isChecked());
    EXPECT_FALSE(ui.Panel2->isHidden());
    EXPECT_EQ(ui.Label1->text(), "(Template Recording!) INSERT sets cursor location. ESC ends.");

    QTest::keyClicks(right.view(), "f(");
    // While recording, Insert adds no character to the text. It puts the byte 0x12 into the
    // recording as the mark for the caret, so the text reads f(); while the template reads f(, the
    // mark, then );.
    press(Qt::Key_Insert);
    QTest::keyClicks(right.view(), ");");
    // Queued before ESC, because ESC opens the picker and the prompter must already have its
    // answer.
    prompter.pickAnswers.push_back(line(2));
    press(Qt::Key_Escape);

    EXPECT_FALSE(form.typing().Recording);
    EXPECT_FALSE(ui.MacroRecord1->isChecked());
    EXPECT_TRUE(ui.Panel2->isHidden());
    EXPECT_EQ(ui.Label1->text(), "NOTE: Left Side is Read Only (Save File to Update)");
    ASSERT_EQ(prompter.pickRequests.size(), 1u);
    EXPECT_TRUE(prompter.pickRequests[0].saveAt);
    EXPECT_EQ(prompter.pickRequests[0].setName, "Default.tps");
    EXPECT_EQ(prompter.pickRequests[0].lines.size(), 26);
    const QByteArray written = setFile("Default.tps");
    // The file has one line for each letter, ended by CR LF, and a letter without a template is
    // still written as a bare "B=". The letter is thus found by its line: index 2 is the third
    // line.
    EXPECT_TRUE(written.startsWith("A=\r\nB=\r\nC=f(\x12);\r\nD=\r\n")) << written.toStdString();
    EXPECT_EQ(right.text(), "f();");

    right.setText(QStringLiteral("x = "));
    right.setSelStart(right.length());
    prompter.pickAnswers.push_back(line(2));
    press(Qt::Key_F5);
    ASSERT_EQ(prompter.pickRequests.size(), 2u);
    EXPECT_FALSE(prompter.pickRequests[1].saveAt);
    EXPECT_EQ(prompter.pickRequests[1].lines.value(2), QString::fromUtf8("C=f(\x12);"));
    EXPECT_EQ(right.text(), "x = f();");
    // "x = " takes four characters and "f(" two more, which puts the mark at 6. A caret left at
    // the end of the inserted text would be at 8.
    EXPECT_EQ(right.selStart(), 6) << "the caret at the mark";

    // The replay puts text on both sides of the mark, and a single undo must take back both parts.
    right.undo();
    EXPECT_EQ(right.text(), "x = ") << "one undo step";
}

// A dead key (as with "setxkbmap us -variant intl") reaches the editor as an input method's
// commit, not as a key; the recording holds it where it was typed.
TEST_F(TemplateWindow, ACharacterComposedWhileRecordingIsStoredAndReplayed) {
    press(Qt::Key_T, Qt::ControlModifier);
    QTest::keyClicks(right.view(), "a");
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9"));
    // sendEvent delivers at once, so the commit falls between the two typed letters. It goes to
    // the focus proxy, the widget that takes input for the editor.
    QApplication::sendEvent(right.focusProxy(), &composed);
    QTest::keyClicks(right.view(), "b");
    prompter.pickAnswers.push_back(line(0));
    press(Qt::Key_Escape);
    EXPECT_EQ(right.text(), QStringLiteral("a\u00e9b"));
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows: "\xa9b" would be read as one escape. The two bytes are the UTF-8 form of the
    // composed letter.
    EXPECT_TRUE(setFile("Default.tps")
                    .startsWith("A=a\xc3\xa9"
                                "b\r\nB=\r\n"));

    right.setText(QStringLiteral("x "));
    right.setSelStart(2);
    prompter.pickAnswers.push_back(line(0));
    press(Qt::Key_F5);
    EXPECT_EQ(right.text(), QStringLiteral("x a\u00e9b"));
}

// A set file holds the Backspace code as the byte 8.
TEST_F(TemplateWindow, ABackspaceCodeLeavesATextThatSaves) {
    QFile set(QDir(dir.path()).filePath("Default.tps"));
    ASSERT_TRUE(set.open(QIODevice::WriteOnly));
    set.write("A=\r\nB=\x08Q\r\n");
    set.close();
    // This character lies outside the 16-bit range and takes two QChar units. The Backspace code
    // must remove both, since half a pair left behind could not be encoded on saving; the Q then
    // follows the x directly.
    right.setText(QStringLiteral("x\U0001F600"));
    right.setSelStart(right.length());
    prompter.pickAnswers.push_back(line(1));
    press(Qt::Key_F5);
    EXPECT_EQ(right.text(), QStringLiteral("xQ"));
    EXPECT_EQ(right.saveBytes(), "xQ");
}

TEST_F(TemplateWindow, CancelStoresNothingAndAnEmptyTemplateReplaysNothing) {
    // The menu item ends a recording as well as starting one: its second trigger below opens the
    // picker just as ESC does.
    ui.MacroRecord1->trigger();
    QTest::keyClicks(right.view(), "ab");
    // An empty optional stands for a picker closed without a choice.
    prompter.pickAnswers.push_back(std::nullopt);
    ui.MacroRecord1->trigger();
    EXPECT_FALSE(form.typing().Recording);
    EXPECT_TRUE(setFile("Default.tps").isEmpty());

    right.setText(QStringLiteral("kept"));
    // Nothing was stored, so A is still empty and choosing it must leave the text alone.
    prompter.pickAnswers.push_back(line(0));
    ui.Macro1->trigger();
    EXPECT_EQ(right.text(), "kept");
}

TEST_F(TemplateWindow, AStoreThatFailsSaysWhyAndKeepsTheRecordingInTheList) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Default.tps")); // a folder: cannot be written
    ui.MacroRecord1->trigger();
    QTest::keyClicks(right.view(), "zz");
    prompter.pickAnswers.push_back(line(0));
    // The failed write brings up a message, whose answer has to be ready as well.
    prompter.answers.push_back(MessageButton::Ok);
    press(Qt::Key_Escape);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].caption, "Quillet");

    // The picker is opened again just to see the lines it is offered, then cancelled. The
    // recording is there although the file could not take it.
    prompter.pickAnswers.push_back(std::nullopt);
    ui.Macro1->trigger();
    ASSERT_EQ(prompter.pickRequests.size(), 2u);
    EXPECT_EQ(prompter.pickRequests[1].lines.value(0), "A=zz");
}

TEST_F(TemplateWindow, PlusTNamesTheSetThatIsStoredInto) {
    // Set before the store, as this name decides both what the picker shows and which file is
    // written. The default set must stay untouched.
    form.requests().TemplateFileName = QStringLiteral("Mine.tps");
    ui.MacroRecord1->trigger();
    QTest::keyClicks(right.view(), "q");
    prompter.pickAnswers.push_back(line(1));
    press(Qt::Key_Escape);
    ASSERT_EQ(prompter.pickRequests.size(), 1u);
    EXPECT_EQ(prompter.pickRequests[0].setName, "Mine.tps");
    EXPECT_TRUE(setFile("Mine.tps").startsWith("A=\r\nB=q\r\n"));
    EXPECT_TRUE(setFile("Default.tps").isEmpty());
}
} // namespace
