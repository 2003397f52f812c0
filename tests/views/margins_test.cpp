// The Margins command on the right side: inches as 72 points whatever the screen, plain margins
// around the whole text that never modify it and go with a pad switch, rich margins on the
// selection's paragraphs as one undo step saved in the file.
#include "views/margins.h"

#include "viewsfixture.h"

#include <QTextBlock>

namespace {

// Checks the conversion between inches and points, then runs Margins1Click on the right editor
// with the dialog answered from a script. A test shows a real file, queues an answer, runs the
// command, and then reads the editor and the request the prompter recorded; the answer has to be
// waiting when the command asks. Plain pads are judged through the editor's own paragraph indents,
// rich ones block by block from the document's formats. Indents are in points, answers and
// requests in inches.
struct InchCase {
    const char* name;
    float inches;
    int points;
};

class InchesAndPoints : public testing::TestWithParam<InchCase> {};

TEST_P(InchesAndPoints, AnInchIsSeventyTwoPoints) {
    EXPECT_EQ(inchesToPoints(GetParam().inches), GetParam().points);
    EXPECT_FLOAT_EQ(pointsToInches(GetParam().points), GetParam().inches);
}

// The inch values are exact in binary floating point and come to whole points, so each row holds
// in both directions: 0.125 * 72 is 9, and 9 / 72 is 0.125 again.
INSTANTIATE_TEST_SUITE_P(Values, InchesAndPoints,
                         testing::Values(InchCase{"OneAndAHalf", 1.5f, 108},
                                         InchCase{"Half", 0.5f, 36}, InchCase{"Zero", 0.0f, 0},
                                         InchCase{"OneTenth", 0.125f, 9},
                                         InchCase{"Fifteen", 15.0f, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InchesToPoints, TruncatesWithoutLosingAPointToFloatError) {
    EXPECT_EQ(inchesToPoints(0.7f), 50); // 50.4
    EXPECT_EQ(inchesToPoints(0.1f), 7);  // 7.2
    EXPECT_EQ(inchesToPoints(2.25f), 162);
    // 100 / 72 is no exact float, so the product with 72 can fall a hair below 100, where bare
    // truncation would give 99.
    EXPECT_EQ(inchesToPoints(100.0f / 72), 100) << "a paragraph's own indent survives OK";
}

class MarginsCommand : public ViewsFixture {
  protected:
    void answer(float l, float r) { prompter.marginAnswers.push_back(Margins{l, r}); }
    void cancel() { prompter.marginAnswers.push_back(std::nullopt); }
    // Rebuilds the three indents from Qt's block format, which stores the left margin and a first
    // line offset relative to it. A hanging paragraph with margin 36 and text indent -18 gives a
    // first line at 18, a hang of 18 for the lines below, and the right margin as it is.
    ParagraphIndents indentsOfBlock(int n) const {
        const QTextBlockFormat f = right.document()->findBlockByNumber(n).blockFormat();
        return {f.leftMargin() + f.textIndent(), -f.textIndent(), f.rightMargin()};
    }
};

TEST_F(MarginsCommand, PlainMarginsCoverTheWholeTextAndLeaveItUnmodified) {
    makeFile("a.txt", numberedLines(200, "a"));
    showFile(path("a.txt"));
    right.setSelStart(right.lineIndex(3) + 2);
    const int caret = right.selStart();
    answer(1.5f, 0.5f);
    Margins1Click(right, prompter, counts);
    ASSERT_EQ(prompter.marginRequests.size(), 1u);
    EXPECT_FLOAT_EQ(prompter.marginRequests[0].left, 0);
    EXPECT_EQ(right.paragraphIndents(), (ParagraphIndents{108, 0, 36}));
    // Plain margins are display only: they must set neither Modified nor an undo step, or a text
    // nobody changed would look unsaved.
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(right.canUndo());
    EXPECT_EQ(right.selStart(), caret);
    EXPECT_EQ(right.text().toUtf8(), numberedLines(200, "a"));
    EXPECT_EQ(counts.rightStatuses, 1);

    // The dialog opens with them, in inches.
    cancel();
    Margins1Click(right, prompter, counts);
    ASSERT_EQ(prompter.marginRequests.size(), 2u);
    EXPECT_FLOAT_EQ(prompter.marginRequests[1].left, 1.5f);
    EXPECT_FLOAT_EQ(prompter.marginRequests[1].right, 0.5f);
    EXPECT_EQ(right.paragraphIndents(), (ParagraphIndents{108, 0, 36})) << "Cancel keeps them";
}

// The screen's resolution enters only where the editor turns points into pixels.
TEST_F(MarginsCommand, APlainInchIsTheScreensLogicalInchOfPixels) {
    makeFile("a.txt", numberedLines(5, "a"));
    showFile(path("a.txt"));
    const int before = right.view()->viewport()->geometry().left();
    answer(1.0f, 0);
    Margins1Click(right, prompter, counts);
    // One inch moves the text area by the logical DPI, 96 pixels on a 96 dpi screen, while the
    // stored indent stays at 72 points.
    EXPECT_EQ(right.view()->viewport()->geometry().left() - before, right.logicalDpiX());
    EXPECT_EQ(right.paragraphIndents().first, 72);
}

TEST_F(MarginsCommand, PlainMarginsKeepAModifiedPadModifiedAndItsSelection) {
    makeFile("a.txt", numberedLines(20, "a"));
    showFile(path("a.txt"));
    typeAtStart(QStringLiteral("x"));
    right.setSelStart(4);
    right.setSelLength(30);
    answer(0.5f, 0);
    Margins1Click(right, prompter, counts);
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(right.selStart(), 4);
    EXPECT_EQ(right.selLength(), 30);
    EXPECT_EQ(right.paragraphIndents(), (ParagraphIndents{36, 0, 0}));
}

TEST_F(MarginsCommand, PlainMarginsGoWithASwitchToAnotherPadAndWithNew) {
    makeFile("a.txt", numberedLines(5, "a"));
    makeFile("b.txt", numberedLines(5, "b"));
    showFile(path("a.txt"));
    answer(1.0f, 1.0f);
    Margins1Click(right, prompter, counts);
    ASSERT_EQ(right.paragraphIndents(), (ParagraphIndents{72, 0, 72}));
    showFile(path("b.txt"));
    EXPECT_EQ(right.paragraphIndents(), ParagraphIndents{});
    // b.txt gets margins of its own before the switch back, so the zero indents afterwards cannot
    // come from a pad that merely had none.
    answer(1.0f, 1.0f);
    Margins1Click(right, prompter, counts);
    showFile(path("a.txt"));
    EXPECT_EQ(right.paragraphIndents(), ParagraphIndents{}) << "back on the first pad";
    answer(2.0f, 0);
    Margins1Click(right, prompter, counts);
    pads.New1Click();
    EXPECT_EQ(right.paragraphIndents(), ParagraphIndents{});
}

TEST_F(MarginsCommand, TheRequestReadsTheParagraphInInchesWithoutTheScreensResolution) {
    // The left margin in the request is the first line's indent, here from \fi alone; \ri1440 is
    // 72 points, one inch.
    makeFile("r.rtf", "{\\rtf1\\ansi\\pard\\fi720\\ri1440 one\\par}");
    showFile(path("r.rtf"));
    ASSERT_FALSE(right.plainTextMode());
    cancel();
    Margins1Click(right, prompter, counts);
    ASSERT_EQ(prompter.marginRequests.size(), 1u);
    // 720 twips are 36 points, half an inch on any screen.
    EXPECT_FLOAT_EQ(prompter.marginRequests[0].left, 0.5f);
    EXPECT_FLOAT_EQ(prompter.marginRequests[0].right, 1.0f);
    EXPECT_FALSE(right.modified()) << "Cancel";
}

TEST_F(MarginsCommand, RichMarginsGoToTheCaretsParagraphAsOneUndoStepAndIntoTheFile) {
    makeFile("r.rtf", "{\\rtf1\\ansi one\\par two\\par three}");
    showFile(path("r.rtf"));
    ASSERT_FALSE(right.plainTextMode());
    right.setSelStart(right.lineIndex(1) + 1);
    answer(1.5f, 0.25f);
    Margins1Click(right, prompter, counts);
    EXPECT_EQ(indentsOfBlock(0), ParagraphIndents{});
    EXPECT_EQ(indentsOfBlock(1), (ParagraphIndents{108, 0, 18}));
    EXPECT_EQ(indentsOfBlock(2), ParagraphIndents{});
    EXPECT_TRUE(right.modified());

    pads.Save1Click();
    const QByteArray saved = readFile("r.rtf");
    // RTF counts in twips, 20 to a point: 108 points are 2160 and 18 points are 360.
    EXPECT_TRUE(saved.contains("\\li2160")) << saved.constData();
    EXPECT_TRUE(saved.contains("\\ri360")) << saved.constData();
    EXPECT_EQ(saved.count("\\li2160"), 1);

    right.undo();
    EXPECT_EQ(indentsOfBlock(1), ParagraphIndents{}) << "one undo takes the margins back";
    EXPECT_EQ(right.text(), "one\ntwo\nthree");
}

TEST_F(MarginsCommand, RichMarginsGoToEverySelectedParagraphAndClearTheHangingIndent) {
    makeFile("r.rtf", "{\\rtf1\\ansi\\pard\\fi-360\\li720 one\\par two\\par three}");
    showFile(path("r.rtf"));
    right.setSelStart(1);
    // From position 1 the selection runs five characters to position 6, inside "two", so both
    // paragraphs are only partly selected and still get the margins as a whole.
    right.setSelLength(right.lineIndex(1) + 1);
    answer(0.5f, 0);
    Margins1Click(right, prompter, counts);
    EXPECT_EQ(indentsOfBlock(0), (ParagraphIndents{36, 0, 0}));
    EXPECT_EQ(indentsOfBlock(1), (ParagraphIndents{36, 0, 0}));
    // The third paragraph inherits \fi-360\li720: 36 - 18 puts its first line at 18, and the rest
    // hang 18 further in.
    EXPECT_EQ(indentsOfBlock(2), (ParagraphIndents{18, 18, 0})) << "outside the selection";
}

TEST_F(MarginsCommand, CancelChangesNothing) {
    makeFile("r.rtf", "{\\rtf1\\ansi one\\par two}");
    showFile(path("r.rtf"));
    cancel();
    Margins1Click(right, prompter, counts);
    EXPECT_EQ(indentsOfBlock(0), ParagraphIndents{});
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(right.canUndo());
    EXPECT_EQ(counts.rightStatuses, 0);
}

} // namespace
