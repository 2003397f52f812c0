// The selection's character and paragraph formats: where they are read, what one change covers,
// and that each change is one undo step of a rich text.
#include "editortesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

namespace {

// Applies character and paragraph formats to an Editor and checks them in its QTextDocument. The
// fixture turns plain mode off and then sets three paragraphs, which start at offsets 0, 11 and
// 17. Its tests select a range, change a format through the editor, and either look at the
// document or read the format back. Setting the text leaves nothing to undo, so canUndo() being
// false after a known number of undos proves how many steps a change took.
struct RichEditor : ::testing::Test {
    Editor editor;
    void SetUp() override {
        editor.setPlainTextMode(false);
        editor.setText(QStringLiteral("alpha beta\ngamma\ndelta"));
    }
    // The start has to come first: setting it collapses any selection, and the length is then
    // counted from there.
    void select(int start, int length) {
        editor.setSelStart(start);
        editor.setSelLength(length);
    }
    // QTextCursor::charFormat() describes the character before the position, hence offset + 1 to
    // ask about the character at offset. At the start of a paragraph Qt looks at the character
    // after it instead, so the offset of a line break would answer for the next paragraph's first
    // letter.
    bool boldAt(int offset) const {
        QTextCursor c(editor.document());
        c.setPosition(offset + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }
    QTextCharFormat bold() const {
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        return f;
    }
};

TEST_F(RichEditor, CharFormatIsReadWhereTheSelectionStarts) {
    select(6, 4); // "beta"
    editor.setSelectionCharFormat(bold());
    // The character before offset 6 is a plain space, so the format must come from the first
    // selected character, not from the one before it.
    select(6, 8); // from the bold start into plain text
    EXPECT_EQ(editor.selectionCharFormat().fontWeight(), QFont::Bold);
    // This selection covers offsets 4 to 7 and ends inside the bold word, so a reading taken at
    // its end would wrongly give bold.
    select(4, 4); // from plain text into the bold word
    EXPECT_NE(editor.selectionCharFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichEditor, CharFormatCoversTheWholeSelectionAsOneUndoStep) {
    // Offsets 3 to 12 are covered, across the break at 10. The checks below sit on both sides of
    // each edge: 2 and 13 stay plain, 3 and 12 turn bold.
    select(3, 10); // "ha beta\nga"
    editor.setSelectionCharFormat(bold());
    EXPECT_FALSE(boldAt(2));
    EXPECT_TRUE(boldAt(3));
    EXPECT_TRUE(boldAt(12));
    EXPECT_FALSE(boldAt(13));
    EXPECT_TRUE(editor.modified());
    editor.undo();
    EXPECT_FALSE(boldAt(3));
    EXPECT_FALSE(boldAt(12));
    EXPECT_FALSE(editor.canUndo());
}

// Undo and redo of a format leave the text where it was: its selection stays for the next
// format command, and those who follow the selection hear of the step though Qt says nothing.
TEST_F(RichEditor, UndoAndRedoOfAFormatKeepTheSelectionAndReportIt) {
    select(0, editor.length());
    editor.setSelectionCharFormat(bold());
    // Watching starts after the format is applied, so the counts below come from the undo and redo
    // alone.
    QSignalSpy moved(&editor, &Editor::selectionMoved);
    editor.undo();
    EXPECT_FALSE(boldAt(0));
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_EQ(editor.selLength(), editor.length());
    EXPECT_EQ(moved.count(), 1);
    QTest::keySequence(editor.view(), QKeySequence::Redo);
    EXPECT_TRUE(boldAt(0));
    EXPECT_EQ(editor.selLength(), editor.length());
    EXPECT_EQ(moved.count(), 2);
    QTest::keySequence(editor.view(), QKeySequence::Undo);
    EXPECT_FALSE(boldAt(0)) << "the control's own undo key";
    EXPECT_EQ(editor.selLength(), editor.length());
}

// Undoing typed text shows where the text was, whatever is selected now.
TEST_F(RichEditor, UndoOfTypingPutsTheCaretWhereItWas) {
    editor.setSelStart(5);
    editor.setSelText(QStringLiteral("xyz"));
    // Selecting elsewhere first means that the caret at 5 can only come from the undone step, not
    // from a selection left in place.
    select(0, 3);
    editor.undo();
    EXPECT_EQ(editor.text(), "alpha beta\ngamma\ndelta");
    EXPECT_EQ(editor.selStart(), 5);
    EXPECT_EQ(editor.selLength(), 0);
}

TEST_F(RichEditor, CharFormatWithNothingSelectedIsWhatTypingInsertsNext) {
    editor.setSelStart(5);
    // With no selection there is no text to change, so the format waits at the caret and the
    // document stays unmodified. The X then lands at offset 5 in bold, while the letter at 4 keeps
    // its plain format.
    editor.setSelectionCharFormat(bold());
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(editor.selectionCharFormat().fontWeight(), QFont::Bold);
    editor.setSelText(QStringLiteral("X"));
    EXPECT_TRUE(boldAt(5));
    EXPECT_FALSE(boldAt(4));
}

TEST_F(RichEditor, AlignmentReachesEveryParagraphTheSelectionTouches) {
    select(8, 4); // the end of line 0 into line 1
    editor.setParagraphAlignment(ParagraphAlignment::Center);
    const QTextDocument* doc = editor.document();
    EXPECT_TRUE(doc->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(doc->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(doc->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(editor.paragraphAlignment(), ParagraphAlignment::Center);
    editor.setSelStart(editor.lineIndex(2));
    EXPECT_EQ(editor.paragraphAlignment(), ParagraphAlignment::Left);
    editor.undo();
    editor.setSelStart(0);
    EXPECT_EQ(editor.paragraphAlignment(), ParagraphAlignment::Left);
    EXPECT_FALSE(editor.canUndo()) << "one step for both paragraphs";
}

TEST_F(RichEditor, RightAlignmentReadsBack) {
    editor.setParagraphAlignment(ParagraphAlignment::Right);
    EXPECT_EQ(editor.paragraphAlignment(), ParagraphAlignment::Right);
}

TEST_F(RichEditor, BulletsMakeOneListAndGoAgain) {
    select(0, 12); // lines 0 and 1
    editor.setParagraphNumbering(ParagraphNumbering::Bullet);
    const QTextDocument* doc = editor.document();
    const QTextList* list = doc->findBlockByNumber(0).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    // Comparing the pointers proves that both paragraphs share one list; two separate bullet lists
    // would look alike but fail here.
    EXPECT_EQ(doc->findBlockByNumber(1).textList(), list);
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), nullptr);
    EXPECT_EQ(editor.paragraphNumbering(), ParagraphNumbering::Bullet);

    editor.setParagraphNumbering(ParagraphNumbering::None);
    // The blocks are asked again because Qt deletes a QTextList when its last paragraph leaves it,
    // so the pointer taken earlier must not be followed from here on.
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(doc->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(editor.paragraphNumbering(), ParagraphNumbering::None);
    EXPECT_EQ(editor.text(), "alpha beta\ngamma\ndelta");

    editor.undo(); // the bullets come back in one step
    EXPECT_NE(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_NE(doc->findBlockByNumber(1).textList(), nullptr);
    editor.undo();
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(RichEditor, NumberedParagraphIsNoBullet) {
    QTextCursor c(editor.document());
    // The cursor stands in the first paragraph, which becomes a decimal list item. Being in a list
    // is not enough to read as Bullet; the list's style decides.
    c.createList(QTextListFormat::ListDecimal);
    EXPECT_EQ(editor.paragraphNumbering(), ParagraphNumbering::None);
}

TEST(PlainEditor, DefaultFontRestylesTheTextWithoutAnEdit) {
    Editor editor;
    editor.setText(QStringLiteral("one\ntwo"));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(21);
    editor.setDefaultFont(font);
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 21);
    EXPECT_EQ(editor.defaultFont().family(), "DejaVu Serif");
    // A font set through character formats would be an edit with an undo step. The document's
    // default font changes the look and leaves both untouched.
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
}

} // namespace
