// The formatting commands of a rich text: the style buttons by their Tag, alignment and bullets,
// each one undo step, and the shown format following the selection.
#include "formattingfixture.h"

#include <QTextBlock>
#include <QTextList>

namespace {

// "plain BOLD tail": BOLD is bold, 20 points and red; the rest is 10-point black.
class MixedSelection : public FormattingTest {
  protected:
    // Order matters: the base format covers all 15 characters, so applied second it would
    // overwrite the size, family and colour of offsets 6 to 9.
    void SetUp() override {
        FormattingTest::SetUp();
        rich(QStringLiteral("plain BOLD tail"));
        QTextCharFormat base;
        base.setFontFamilies({QStringLiteral("DejaVu Sans")});
        base.setFontPointSize(10);
        base.setForeground(QColor(Qt::black));
        preformat(0, 15, base);
        QTextCharFormat strong;
        strong.setFontWeight(QFont::Bold);
        strong.setFontPointSize(20);
        strong.setFontFamilies({QStringLiteral("DejaVu Serif")});
        strong.setForeground(QColor(Qt::red));
        preformat(6, 4, strong);
    }
};

// A selection, the look it should have throughout after one press of Bold, and the look just past
// it. Its end must lie inside the text, as the test reads the character that follows.
struct StyleCase {
    const char* name;
    int start;
    int length;
    bool bold;      // the whole selection afterwards
    int points;     // likewise: its first character's size
    QColor color;   // and colour
    bool boldAfter; // the character after it, untouched
};

class BoldPress : public MixedSelection, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BoldPress, ButtonDecidesAndTheSelectionTakesItsFirstCharactersFont) {
    const StyleCase& c = GetParam();
    select(c.start, c.length);
    // Sets the button from the selection's start. Without it the press would act on whatever the
    // button showed before.
    formatting->reflectSelection();
    formatting->toggleStyle(StyleBit::Bold);
    // Goes through every offset, since a mixed selection must come out uniform in weight, size and
    // colour.
    for (int i = c.start; i < c.start + c.length; ++i) {
        const QFont f = fontAt(i);
        EXPECT_EQ(f.bold(), c.bold) << "offset " << i;
        EXPECT_EQ(f.pointSize(), c.points) << "offset " << i;
        EXPECT_EQ(formatAt(i).foreground().color(), c.color) << "offset " << i;
    }
    EXPECT_EQ(shows(StyleBit::Bold), c.bold);
    EXPECT_EQ(fontAt(c.start + c.length).bold(), c.boldAfter) << "past the selection";
    EXPECT_TRUE(right.modified());
    right.undo();
    EXPECT_FALSE(right.canUndo()) << "one undo step";
    // The undo has to bring back the mixture, plain at 0 and bold at 6, not just turn bold around.
    EXPECT_FALSE(fontAt(0).bold());
    EXPECT_TRUE(fontAt(6).bold());
}

// Selecting 7 to 12 starts in BOLD, so bold goes off and the plain tail grows to 20 points in red.
// Selecting 3 to 7 starts plain, so "BO" turns 10-point black and bold goes on, while the "L" at 8
// keeps its old bold.
INSTANTIATE_TEST_SUITE_P(
    Formatting, BoldPress,
    ::testing::Values(StyleCase{"StartingBoldRemovesBoldEverywhere", 7, 6, false, 20, Qt::red,
                                false},
                      StyleCase{"StartingPlainAddsBoldEverywhere", 3, 5, true, 10, Qt::black, true},
                      StyleCase{"AllBoldRemovesIt", 6, 4, false, 20, Qt::red, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixedSelection, TagDecidesEvenWhenTheSelectionMovedWithoutReflection) {
    // The button still shows plain text: the press adds bold, also to a bold start.
    select(6, 4);
    formatting->toggleStyle(StyleBit::Bold);
    EXPECT_TRUE(fontAt(6).bold());
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 1);
    // The first press left the tag at 1, so this one takes bold off, again without a look at the
    // text.
    formatting->toggleStyle(StyleBit::Bold);
    EXPECT_FALSE(fontAt(6).bold());
    EXPECT_FALSE(shows(StyleBit::Bold));
}

TEST_F(MixedSelection, ItalicAndUnderlineKeepTheOtherStyles) {
    select(6, 4);
    formatting->reflectSelection();
    formatting->toggleStyle(StyleBit::Italic);
    formatting->toggleStyle(StyleBit::Underline);
    const QFont f = fontAt(7);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_EQ(formatting->ShownFontStyle, (FontStyle{true, true, true, false}));
    // Each style is an undo step of its own: this takes back the underline and leaves the italic
    // pressed before it.
    right.undo();
    EXPECT_FALSE(fontAt(7).underline());
    EXPECT_TRUE(fontAt(7).italic());
}

TEST_F(MixedSelection, ReflectionFollowsTheCaret) {
    // No selection is needed: a caret at 8, within BOLD, gives tag 1, and one at 2 gives tag 0.
    right.setSelStart(8);
    formatting->reflectSelection();
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 1);
    right.setSelStart(2);
    formatting->reflectSelection();
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 0);
}

TEST_F(FormattingTest, ReflectionDoesNothingInPlainTextMode) {
    right.setText(QStringLiteral("text"));
    // Set by hand to values the plain text does not have, so a reflection that ran anyway would
    // overwrite them and be seen.
    formatting->ShownFontStyle.bold = true;
    formatting->ShownAlignment = ParagraphAlignment::Center;
    formatting->reflectSelection();
    EXPECT_TRUE(shows(StyleBit::Bold));
    EXPECT_EQ(alignmentShown(), "C");
}

TEST_F(FormattingTest, EachAlignmentPressIsOneStepAndShowsItsAlignment) {
    rich(QStringLiteral("one\ntwo\nthree"));
    // Runs from the "e" of the first line to the "t" of the second. Touching a paragraph is enough
    // for it to be aligned whole.
    select(2, 3); // lines 0 and 1
    formatting->alignParagraphs(ParagraphAlignment::Center);
    EXPECT_EQ(alignmentShown(), "C");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Center);
    formatting->alignParagraphs(ParagraphAlignment::Right);
    EXPECT_EQ(alignmentShown(), "R");
    formatting->alignParagraphs(ParagraphAlignment::Left);
    formatting->alignParagraphs(ParagraphAlignment::Left); // the one shown, pressed again
    EXPECT_EQ(alignmentShown(), "L");

    // Four presses were made: centre, right, left, left. Two undos take back both lefts and arrive
    // at right, so the repeated press must have been recorded as a step too.
    right.undo();
    right.undo();
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Right);
    // The second line is checked apart from the first, because one undo must cover all paragraphs
    // of a press.
    right.setSelStart(right.lineIndex(1));
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Right);
    right.setSelStart(right.lineIndex(2));
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Left) << "outside the selection";
    formatting->reflectSelection();
    EXPECT_EQ(alignmentShown(), "L");
    right.setSelStart(0);
    formatting->reflectSelection();
    EXPECT_EQ(alignmentShown(), "R");
}

TEST_F(FormattingTest, BulletsToggleAsOneStepEach) {
    rich(QStringLiteral("one\ntwo\nthree"));
    select(0, 5);
    formatting->Bullets1Click();
    EXPECT_TRUE(bulletShown());
    EXPECT_TRUE(right.modified());
    const QTextDocument* doc = right.document();
    ASSERT_NE(doc->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(doc->findBlockByNumber(1).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), nullptr);

    formatting->Bullets1Click();
    EXPECT_FALSE(bulletShown());
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);

    // The first undo brings the bullets back and the second removes them. The text is then where
    // it began, with nothing left to undo and no longer modified.
    right.undo();
    EXPECT_NE(doc->findBlockByNumber(0).textList(), nullptr);
    right.undo();
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_FALSE(right.canUndo());
    EXPECT_FALSE(right.modified());
}

TEST_F(FormattingTest, ReflectionShowsBulletsAndAlignmentOfTheCaretsParagraph) {
    rich(QStringLiteral("one\ntwo"));
    // Offset 5 lies in "two", which starts at 4. The paragraph is changed through the editor, not
    // the commands, so the shown state can learn of it only by reflection.
    right.setSelStart(5);
    right.setParagraphNumbering(ParagraphNumbering::Bullet);
    right.setParagraphAlignment(ParagraphAlignment::Center);
    // The plain paragraph is reflected first, so the bullet and "C" seen later must come from the
    // move back to 5.
    right.setSelStart(0);
    formatting->reflectSelection();
    EXPECT_FALSE(bulletShown());
    EXPECT_EQ(alignmentShown(), "L");
    right.setSelStart(5);
    formatting->reflectSelection();
    EXPECT_TRUE(bulletShown());
    EXPECT_EQ(alignmentShown(), "C");
}

} // namespace
