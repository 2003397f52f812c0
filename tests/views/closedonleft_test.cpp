// A pad that is closed leaves the left side of the split window as well: nothing shows a file
// that has no pad, so no later exchange of sides can bring one back without its slot.
#include "splitfixture.h"

namespace {

class ClosedOnLeft : public SplitFixture {};

TEST_F(ClosedOnLeft, CloseEmptiesTheLeftSideShowingThatFile) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(b);
    showFile(a);
    split->Split1Click();
    ASSERT_EQ(pads.leftFile(), a);

    pads.Close1Click();
    EXPECT_EQ(pads.currentFile(), b);
    EXPECT_EQ(pads.leftFile(), b) << "the emptied left side takes the pad shown next";
    EXPECT_EQ(left.text(), "beta\n");
    EXPECT_FALSE(split->FlipFiles1Click()) << "no file without a pad comes to the right";
    EXPECT_EQ(slotNames(), QStringList{"b.txt"});
}

TEST_F(ClosedOnLeft, ClosingAnotherPadLeavesTheLeftSideAlone) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    split->Split1Click();
    activateLeft();
    showFile(b);
    activateRight();
    pads.Close1Click(); // closes a, shown on the right only
    EXPECT_EQ(pads.leftFile(), b);
    EXPECT_EQ(left.text(), "beta\n");
}

TEST_F(ClosedOnLeft, APadPushedOutOfAFullTableLeavesTheLeftSide) {
    QStringList names;
    for (int i = 1; i <= kPadCount; ++i)
        names << makeFile(QStringLiteral("f%1.txt").arg(i), "text\n");
    showFile(names.first());
    split->Split1Click();
    ASSERT_EQ(pads.leftFile(), names.first());
    for (const QString& name : names.mid(1))
        showFile(name);
    ASSERT_TRUE(pads.padsFull());
    ASSERT_EQ(pads.table().slot(kPadCount).fileName, names.first());

    // Saving the text under a new name enters it and pushes f1.txt out.
    typeAtStart("more ");
    prompter.saveAnswers = {path("new.txt")};
    pads.SaveAs1Click();
    EXPECT_EQ(pads.table().findSlot(names.first()), 0);
    EXPECT_NE(pads.leftFile(), names.first());
    EXPECT_TRUE(left.isEmpty()) << "emptied; Save As then names it, as it names untitled text";
}

} // namespace
