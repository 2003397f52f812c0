// The formatting commands of a rich text: the style buttons by their Tag, alignment and bullets,
// each one undo step, and the buttons following the selection.
#include "formattingfixture.h"

#include <QTextBlock>
#include <QTextList>

namespace {

// "plain BOLD tail": BOLD is bold, 20 points and red; the rest is 10-point black.
class MixedSelection : public FormattingTest {
  protected:
    void SetUp() override {
        FormattingTest::SetUp();
        rich(QStringLiteral("plain BOLD tail"));
        QTextCharFormat base;
        base.setFontFamilies({QStringLiteral("DejaVu Sans")});
        base.setFontPointSize(10);
        base.setForeground(QColor(Qt::black));
        // The base format covers all 15 characters and must go first: merged after the strong one,
        // it would put the size, family and colour of BOLD back. preformat clears the undo
        // history, so the tests count only their own steps.
        preformat(0, 15, base);
        QTextCharFormat strong;
        strong.setFontWeight(QFont::Bold);
        strong.setFontPointSize(20);
        strong.setFontFamilies({QStringLiteral("DejaVu Serif")});
        strong.setForeground(QColor(Qt::red));
        preformat(6, 4, strong);
    }
};

// Offsets refer to "plain BOLD tail", where BOLD takes 6 to 9 and the spaces are at 5 and 10.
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
    // Reflection loads the button and its Tag from the selection's start, and the press then
    // reverses that state. Without this call the press would act on whatever the button showed
    // before.
    formatting->reflectSelection();
    Bold->trigger();
    for (int i = c.start; i < c.start + c.length; ++i) {
        const QFont f = fontAt(i);
        EXPECT_EQ(f.bold(), c.bold) << "offset " << i;
        EXPECT_EQ(f.pointSize(), c.points) << "offset " << i;
        EXPECT_EQ(formatAt(i).foreground().color(), c.color) << "offset " << i;
    }
    EXPECT_EQ(Bold->isChecked(), c.bold);
    EXPECT_EQ(formatting->tag(StyleBit::Bold), c.bold ? 1 : 0);
    // The character just past the range must keep its own weight, which catches a range that runs
    // one too far.
    EXPECT_EQ(fontAt(c.start + c.length).bold(), c.boldAfter) << "past the selection";
    EXPECT_TRUE(right.modified());
    right.undo();
    EXPECT_FALSE(right.canUndo()) << "one undo step";
    // One undo restores both kinds of text: the first letter is plain again and the B of BOLD is
    // bold.
    EXPECT_FALSE(fontAt(0).bold());
    EXPECT_TRUE(fontAt(6).bold());
}

// Start 7 with length 6 covers "OLD ta": its first letter is bold, so bold goes everywhere and the
// plain "ta" also becomes red and 20 points. Start 3 with length 5 covers "in BO": it begins
// plain, so all of it turns bold, 10 points and black, while the L at offset 8 stays bold as
// before.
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
    Bold->trigger();
    EXPECT_TRUE(fontAt(6).bold());
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 1);
    // The first press left the Tag at 1, so the second one removes bold, again without a
    // reflection in between.
    Bold->trigger();
    EXPECT_FALSE(fontAt(6).bold());
    EXPECT_FALSE(Bold->isChecked());
}

TEST_F(MixedSelection, ItalicAndUnderlineKeepTheOtherStyles) {
    select(6, 4);
    formatting->reflectSelection();
    Italic->trigger();
    Underline->trigger();
    const QFont f = fontAt(7);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_EQ(formatting->ShownFontStyle, (FontStyle{true, true, true, false}));
    // Each press is its own undo step, so one undo takes away the underline and leaves the italic.
    right.undo();
    EXPECT_FALSE(fontAt(7).underline());
    EXPECT_TRUE(fontAt(7).italic());
}

TEST_F(MixedSelection, ReflectionFollowsTheCaret) {
    // Nothing is selected, so the style comes from the caret's place: 8 lies inside BOLD, 2 inside
    // "plain".
    right.setSelStart(8);
    formatting->reflectSelection();
    EXPECT_TRUE(Bold->isChecked());
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 1);
    right.setSelStart(2);
    formatting->reflectSelection();
    EXPECT_FALSE(Bold->isChecked());
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 0);
}

// Only a change of what the selection shows touches the buttons.
TEST_F(MixedSelection, ReflectionLeavesButtonsAloneWhileTheStyleStaysTheSame) {
    right.setSelStart(2);
    formatting->reflectSelection();
    // setChecked does not emit triggered, so no command runs and the text stays as it was. Offsets
    // 2 and 3 have the same style, so the second reflection finds no change and leaves the button
    // down.
    Italic->setChecked(true); // as a press would leave it
    right.setSelStart(3);
    formatting->reflectSelection();
    EXPECT_TRUE(Italic->isChecked());
}

TEST_F(FormattingTest, ReflectionDoesNothingInPlainTextMode) {
    right.setText(QStringLiteral("text"));
    Bold->setChecked(true);
    // The alignment actions are exclusive, so checking this one releases the left button, and "C"
    // alone is what must survive the reflection.
    CenterJ->setChecked(true);
    formatting->reflectSelection();
    EXPECT_TRUE(Bold->isChecked());
    EXPECT_EQ(alignmentShown(), "C");
}

TEST_F(FormattingTest, AlignmentButtonsAreOneGroupAndEachPressOneStep) {
    rich(QStringLiteral("one\ntwo\nthree"));
    // Offsets 2 to 4 take in the e, the line break and the t. Touching a paragraph is enough for
    // it to be aligned as a whole.
    select(2, 3); // lines 0 and 1
    CenterJ->trigger();
    EXPECT_EQ(alignmentShown(), "C");
    EXPECT_EQ(formatting->ShownAlignment, ParagraphAlignment::Center);
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Center);
    RightJ->trigger();
    EXPECT_EQ(alignmentShown(), "R");
    LeftJ->trigger();
    LeftJ->trigger(); // pressing the one down keeps it down
    EXPECT_EQ(alignmentShown(), "L");

    // The four presses left centre, right, left and left on the undo stack. Two undos arrive at
    // right, which shows that the repeated left press counted as a step of its own.
    right.undo();
    right.undo();
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Right);
    right.setSelStart(right.lineIndex(1));
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Right);
    right.setSelStart(right.lineIndex(2));
    EXPECT_EQ(right.paragraphAlignment(), ParagraphAlignment::Left) << "outside the selection";
    // Undo and caret moves do not update the buttons by themselves in this fixture, so each check
    // of them needs a reflection first.
    formatting->reflectSelection();
    EXPECT_EQ(alignmentShown(), "L");
    right.setSelStart(0);
    formatting->reflectSelection();
    EXPECT_EQ(alignmentShown(), "R");
}

TEST_F(FormattingTest, BulletsToggleFromEitherPlaceAsOneStepEach) {
    rich(QStringLiteral("one\ntwo\nthree"));
    select(0, 5);
    Bullets1->trigger(); // the menu item, flipped by Qt before the command
    EXPECT_TRUE(Bullet->isChecked());
    EXPECT_TRUE(Bullets1->isChecked());
    EXPECT_EQ(formatting->ShownNumbering, ParagraphNumbering::Bullet);
    EXPECT_TRUE(right.modified());
    const QTextDocument* doc = right.document();
    // This one is fatal because the next line dereferences the list.
    ASSERT_NE(doc->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(doc->findBlockByNumber(1).textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), nullptr);

    Bullet->trigger(); // the button
    EXPECT_FALSE(Bullet->isChecked());
    EXPECT_FALSE(Bullets1->isChecked());
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);

    // The first undo brings back the bullets that the button removed, the second takes away those
    // the menu item added. The text is then at its starting point, so it counts as unmodified
    // again.
    right.undo();
    EXPECT_NE(doc->findBlockByNumber(0).textList(), nullptr);
    right.undo();
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    EXPECT_FALSE(right.canUndo());
    EXPECT_FALSE(right.modified());
}

TEST_F(FormattingTest, ReflectionShowsBulletsAndAlignmentOfTheCaretsParagraph) {
    rich(QStringLiteral("one\ntwo"));
    // Offset 5 lies in "two", since "one" and its line break take up 0 to 3. Only that paragraph
    // is formatted, and the reflections at 0 and 5 must then show different states.
    right.setSelStart(5);
    right.setParagraphNumbering(ParagraphNumbering::Bullet);
    right.setParagraphAlignment(ParagraphAlignment::Center);
    right.setSelStart(0);
    formatting->reflectSelection();
    EXPECT_FALSE(Bullets1->isChecked());
    EXPECT_EQ(alignmentShown(), "L");
    right.setSelStart(5);
    formatting->reflectSelection();
    EXPECT_TRUE(Bullets1->isChecked());
    EXPECT_TRUE(Bullet->isChecked());
    EXPECT_EQ(alignmentShown(), "C");
}

} // namespace
