// The split window over real files: what the left side shows when it opens, the exchanges of
// files and positions, the left side kept in step with saves, pads shown and files opened on
// the left, and the widths of the two sides.
#include "splitfixture.h"

#include "support/unprivileged.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Tests put files on disk, show one on the right, press Split1Click, which opens the split and
// closes it when pressed again, and compare what the two editors and the pad table hold. The
// editors are separate documents, so typing on the right does not reach the left until a save or
// an exchange. Pad and file commands act on the side last entered through activateLeft or
// activateRight, so that call comes before them. Unsaved text that has to be put aside goes to a
// file beside the pad with .~QZ added to its name.
class Split : public SplitFixture {};

TEST_F(Split, OpeningOnALongWrappedTextLeavesTheRightSideAsItWas) {
    const QString a = makeFile("a.txt", numberedLines(6000, "a"));
    showFile(a);
    right.setWordWrap(true);
    typeAtStart("typed ");
    Pads::restoreView(right, 3000, right.lineIndex(3010) + 2);
    const QString text = right.text();
    const int top = right.firstVisibleLine();
    const int caret = right.selStart();
    // These two asserts guard the set-up: a short text, or a view that never scrolled, would let
    // the comparisons after the opening pass without proving anything.
    ASSERT_GT(text.size(), 64000);
    ASSERT_EQ(top, 3000);

    split->Split1Click();
    EXPECT_TRUE(split->isOpen());
    EXPECT_EQ(right.text(), text);
    EXPECT_EQ(right.selStart(), caret);
    EXPECT_EQ(right.firstVisibleLine(), top);
    EXPECT_TRUE(right.modified());
    EXPECT_FALSE(right.wordWrap()) << "the right side does not wrap while split";

    EXPECT_TRUE(left.isVisible());
    EXPECT_EQ(left.text(), text) << "the unsaved changes show on the left too";
    EXPECT_EQ(left.firstVisibleLine(), top);
    // The left side takes over the scroll position but not the caret, which stays at the start of
    // the text.
    EXPECT_EQ(left.selStart(), 0);
    EXPECT_FALSE(left.modified());
    EXPECT_EQ(pads.leftFile(), a);
}

TEST_F(Split, RichPadShowsFormattedOnTheLeftWithoutATemporaryFile) {
    // Directory permissions do not hold back the superuser, for whom the locked directory below
    // would prove nothing.
    RUN_AS_UNPRIVILEGED_USER();
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString a = makeFile("locked/a.rtf", "{\\rtf1\\ansi {\\b bold} plain\\par}");
    // Mode 0555 lets the directory be listed and read but no file be created in it, so a copy
    // written beside the pad would fail.
    setMode(path("locked"), 0555);
    showFile(a);
    ASSERT_FALSE(right.plainTextMode());

    split->Split1Click();
    // Write permission comes back before the checks, since without it the directory's contents
    // could not be removed at clean-up, even after a failed check.
    setMode(path("locked"), 0755);
    EXPECT_FALSE(left.plainTextMode());
    EXPECT_EQ(left.text(), right.text());
    QTextCursor at(left.document());
    // A cursor without a selection reports the format of the character before it, so position 2
    // reads the "o" of "bold", and "plain" plus 2 reads its "l".
    at.setPosition(2);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
    at.setPosition(left.text().indexOf("plain") + 2);
    EXPECT_LT(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.rtf"});
}

TEST_F(Split, UntitledTextShowsOnTheLeftAndTheSidesCannotBeSwitched) {
    right.setText("untitled\n");
    typeAtStart("x");
    split->Split1Click();
    EXPECT_EQ(left.text(), "xuntitled\n");
    EXPECT_TRUE(pads.leftFile().isEmpty());
    // Both exchanges answer false when refused, and must leave the right side's text and modified
    // state as they were.
    EXPECT_FALSE(split->FlipFiles1Click());
    EXPECT_FALSE(split->FlipLocations1Click());
    EXPECT_EQ(right.text(), "xuntitled\n");
    EXPECT_TRUE(right.modified());
    EXPECT_TRUE(prompter.asked.empty()) << "nothing was offered for saving";
}

TEST_F(Split, SwitchingFileSidesParksTheRightSidesChangesAndBringsThemBack) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    activateRight();
    typeAtStart("typed ");

    EXPECT_EQ(split->FlipFiles1Click(), "1: 1");
    // The typed text went to the kept file, not to a.txt, because an exchange is not a save.
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed alpha\n");
    EXPECT_EQ(pads.currentFile(), b);
    EXPECT_EQ(right.text(), "beta\n");
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(pads.leftFile(), a);
    EXPECT_EQ(left.text(), "typed alpha\n") << "the left side shows the kept changes";
    EXPECT_FALSE(left.modified());

    // The way back loads a.txt's kept text on the right, which counts as modified again since
    // a.txt itself still lacks it.
    EXPECT_TRUE(split->FlipFiles1Click());
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "typed alpha\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(left.text(), "beta\n");
    EXPECT_FALSE(split->FlipLocations1Click()) << "side locations need one file on both sides";
}

TEST_F(Split, SwitchingFileSidesShowsARichPadsKeptChangesFormattedOnTheLeft) {
    const QString a = makeFile("a.rtf", "{\\rtf1\\ansi {\\b bold} plain\\par}");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    activateRight();
    // Nothing is selected, so setSelText inserts at the caret and the text becomes "bold typed
    // plain".
    right.setSelStart(right.text().indexOf("plain"));
    right.setSelText("typed ");

    ASSERT_TRUE(split->FlipFiles1Click());
    // The plain or rich mode travels with the file: the right editor turns plain for b.txt and the
    // left one rich for a.rtf.
    EXPECT_TRUE(right.plainTextMode());
    EXPECT_EQ(right.text(), "beta\n");
    EXPECT_FALSE(left.plainTextMode());
    EXPECT_TRUE(left.text().contains("typed plain")) << left.text().toStdString();
    QTextCursor at(left.document());
    at.setPosition(2);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Split, SwitchingFileSidesCarriesEachViewPositionWithItsFile) {
    const QString a = makeFile("a.txt", numberedLines(400, "a"));
    const QString b = makeFile("b.txt", numberedLines(400, "b"));
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    Pads::restoreView(left, 200, left.lineIndex(210));
    Pads::restoreView(right, 30, right.lineIndex(35));

    EXPECT_EQ(split->FlipFiles1Click(), "31: 1") << "the active left side took line 31";
    EXPECT_EQ(right.line(right.firstVisibleLine()), "b line 201");
    EXPECT_EQ(right.selStart(), right.lineIndex(210));
    EXPECT_EQ(left.line(left.firstVisibleLine()), "a line 31");
    EXPECT_EQ(left.selStart(), left.lineIndex(35));
}

TEST_F(Split, SwitchingLocationsExchangesTheCaretsAndFirstLines) {
    const QString a = makeFile("a.txt", numberedLines(400, "a"));
    showFile(a);
    split->Split1Click();
    Pads::restoreView(left, 200, left.lineIndex(210));
    Pads::restoreView(right, 30, right.lineIndex(35));

    EXPECT_EQ(split->FlipLocations1Click(), "201: 1");
    EXPECT_EQ(right.firstVisibleLine(), 200);
    EXPECT_EQ(right.selStart(), right.lineIndex(210));
    EXPECT_EQ(left.firstVisibleLine(), 30);
    EXPECT_EQ(left.selStart(), left.lineIndex(35));
    EXPECT_FALSE(split->FlipFiles1Click()) << "file sides need two files";
    // A refused exchange must not scroll either.
    EXPECT_EQ(right.firstVisibleLine(), 200);
}

TEST_F(Split, SavingWhileBothSidesShowTheFileRefreshesTheLeftAtItsFirstLine) {
    const QString a = makeFile("a.txt", numberedLines(400, "a"));
    showFile(a);
    split->Split1Click();
    Pads::restoreView(left, 120, left.lineIndex(125));
    right.setSelStart(right.length());
    right.setSelText("added\n");
    ASSERT_NE(left.text(), right.text()) << "the left side does not follow typing";

    pads.Save1Click();
    EXPECT_EQ(left.text(), right.text());
    // The reload keeps the left side's own first line, although the right side's caret is at the
    // end of the text.
    EXPECT_EQ(left.firstVisibleLine(), 120);
    EXPECT_FALSE(left.modified());
}

TEST_F(Split, SavingShowsAnotherLeftPadsKeptChanges) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    // This stands for changes kept earlier, so that b.txt has two texts and the check can tell
    // which one the left side shows.
    makeFile("b.txt.~QZ", "beta kept\n");
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    activateRight();
    typeAtStart("typed ");
    pads.Save1Click();
    EXPECT_EQ(readFile("a.txt"), "typed alpha\n");
    EXPECT_EQ(left.text(), "beta kept\n");
}

TEST_F(Split, PadChosenWithTheLeftSideActiveChangesOnlyTheLeftSide) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(b);
    showFile(a);
    typeAtStart("typed ");
    split->Split1Click();
    activateLeft();
    ASSERT_EQ(slotNames(), (QStringList{"a.txt", "b.txt"}));

    // Slots count from 1 and the file shown last comes first, so slot 2 is b.txt here.
    pads.showPad(2);
    EXPECT_EQ(pads.leftFile(), b);
    EXPECT_EQ(left.text(), "beta\n");
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "typed alpha\n");
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed alpha\n") << "the right side's changes are kept too";
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"})) << "the left pad came forward";
}

TEST_F(Split, ClosingStoresThePositionOfAnotherPadOnTheLeft) {
    const QString a = makeFile("a.txt", numberedLines(400, "a"));
    const QString b = makeFile("b.txt", numberedLines(400, "b"));
    showFile(b);
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    Pads::restoreView(left, 150, left.lineIndex(160));
    activateRight();

    split->Split1Click();
    EXPECT_FALSE(split->isOpen());
    EXPECT_FALSE(left.isVisible());
    EXPECT_TRUE(pads.leftFile().isEmpty());
    // The pad's slot is looked up afresh because showing a pad reorders the table; the assert
    // stops the test before showPad gets a slot that does not exist.
    const int k = pads.table().findSlot(b);
    ASSERT_GT(k, 0);
    pads.showPad(k);
    EXPECT_EQ(pads.currentFile(), b);
    EXPECT_EQ(right.firstVisibleLine(), 150);
    EXPECT_EQ(right.selStart(), right.lineIndex(160));
}

TEST_F(Split, OpenOnTheLeftShowsTheFileAndLeavesTheRightAlone) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    typeAtStart("typed ");
    split->Split1Click();
    activateLeft();
    prompter.openAnswers.push_back(b);
    pads.Open1Click();
    EXPECT_EQ(pads.leftFile(), b);
    EXPECT_EQ(left.text(), "beta\n");
    EXPECT_FALSE(left.modified());
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "typed alpha\n");
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"}));
    // Choosing a pad from the table with the left side active does write this kept file; opening a
    // file there does not.
    EXPECT_FALSE(QFile::exists(path("a.txt.~QZ"))) << "the right side was not stashed";
}

// One answer to the question asked when the opened file has kept changes, with the state expected
// afterwards.
struct LeftOpenCase {
    const char* name;
    MessageButton answer; // to "Keep Previous Changes?"
    const char* leftText;
    const char* leftName; // the name the left side goes by afterwards
    bool keptAfter;
};

class LeftOpenWithKeptChanges : public SplitFixture,
                                public ::testing::WithParamInterface<LeftOpenCase> {};

// The kept text differs from the file's own, so leftText shows that neither Yes nor No puts "beta
// kept" on the left.
TEST_P(LeftOpenWithKeptChanges, ShowsTheFileItselfAsTheAnswerSays) {
    const LeftOpenCase& c = GetParam();
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    makeFile("b.txt.~QZ", "beta kept\n");
    showFile(a);
    split->Split1Click();
    activateLeft();
    prompter.answers = {c.answer};
    prompter.openAnswers.push_back(b);
    pads.Open1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"Keep Previous Changes?"});
    EXPECT_EQ(left.text(), c.leftText);
    EXPECT_EQ(pads.leftFile(), path(c.leftName));
    EXPECT_EQ(QFile::exists(path("b.txt.~QZ")), c.keptAfter);
    // The pad is loaded either way, first in the table.
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(right.text(), "alpha\n");
}

// Yes and No show the same text and differ in whether the kept file survives. Cancel keeps that
// file and leaves a.txt on the left, yet b.txt still enters the table.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeftOpenWithKeptChanges,
    ::testing::Values(LeftOpenCase{"YesKeepsThemForLater", MessageButton::Yes, "beta\n", "b.txt",
                                   true},
                      LeftOpenCase{"NoDropsThem", MessageButton::No, "beta\n", "b.txt", false},
                      LeftOpenCase{"CancelLeavesTheLeftSideAndItsName", MessageButton::Cancel,
                                   "alpha\n", "a.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Split, OpenOnTheLeftRefusesAFileTooLargeAndChangesNothing) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString big = makeFile("big.txt", QByteArray(100, 'x'));
    // The limit is set on the right editor, yet it also governs files opened on the left. The 6
    // characters of a.txt fit into 64, the 100 of big.txt do not.
    right.setMaxLength(64);
    showFile(a);
    split->Split1Click();
    activateLeft();
    prompter.answers = {MessageButton::Ok};
    prompter.openAnswers.push_back(big);
    pads.Open1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"File \"big.txt\" is too large to load."});
    EXPECT_EQ(left.text(), "alpha\n");
    EXPECT_EQ(pads.leftFile(), a);
    EXPECT_EQ(slotNames(), QStringList{"a.txt"});
}

TEST_F(Split, LeftWidthIsKeptWithinTheWindowAndRememberedAtClosing) {
    // Far wider than the window of 600, so the opening has to cut it down and leave the right side
    // at least 40.
    lWidth = 5000;
    split->Split1Click();
    EXPECT_LE(left.width(), divider->width() - 40);
    EXPECT_GE(right.width(), 40);
    split->Split1Click();

    lWidth = 180;
    split->Split1Click();
    EXPECT_EQ(left.width(), 180);
    // The handle is 3 wide, so 233 is the left side plus the handle: in a divider of 600 the sizes
    // are 230 and 367, and nothing is left over to be shared out.
    divider->setSizes({230, divider->width() - 233});
    split->Split1Click();
    EXPECT_EQ(lWidth, 230) << "the width is kept for the next opening and for storing";
}

TEST_F(Split, WidthToStoreIsTheShownOneWhileOpenElseTheOneItClosedAt) {
    lWidth = 180;
    EXPECT_EQ(split->leftWidth(), 180);
    split->Split1Click();
    divider->setSizes({230, divider->width() - 233});
    ASSERT_EQ(left.width(), 230);
    EXPECT_EQ(lWidth, 180) << "kept only at closing";
    // While the split is open the width is read from the editor as shown, since lWidth still holds
    // 180.
    EXPECT_EQ(split->leftWidth(), 230);
    split->Split1Click();
    lWidth = 190; // as stored settings read later would set it
    EXPECT_EQ(split->leftWidth(), 190);
}

TEST_F(Split, ClosingWithTheFocusOnTheLeftAsksForTheRightSideToBeEntered) {
    // The result is true just for a closing with the left side active, so the test steps through
    // opening, closing and opening again before it enters the left side.
    EXPECT_FALSE(split->Split1Click()) << "opening";
    EXPECT_FALSE(split->Split1Click()) << "closing from the right side";
    EXPECT_FALSE(split->Split1Click());
    activateLeft();
    EXPECT_TRUE(split->Split1Click()) << "closing from the left side";
    EXPECT_FALSE(split->isOpen());
}

TEST_F(Split, SwitchingSizesGivesTheLeftSideTheRightSidesWidth) {
    split->Split1Click();
    const int leftWidth = left.width();
    const int rightWidth = right.width();
    // Equal widths would make the exchange below pass without moving anything.
    ASSERT_NE(leftWidth, rightWidth);
    split->FlipSizes1Click();
    EXPECT_EQ(left.width(), rightWidth);
    EXPECT_EQ(right.width(), leftWidth);
}

} // namespace
