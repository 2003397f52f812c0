// Status panels for the right side, the left side and hints.
#include "editor/editor.h"
#include "ui/commands.h"
#include "ui/statusbar.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Fixture that hands the status bar pointers to four labels, so a test reads each panel's text
// straight from its label. The labels are declared ahead of status: they exist before it gets
// their pointers and are destroyed after it.
class StatusBarTest : public ::testing::Test {
  protected:
    QLabel p0, p1, p2, p3;
    StatusBar status{{&p0, &p1, &p2, &p3}};
    Editor right;
    CommandMemory memory;

    QStringList panels() const { return {p0.text(), p1.text(), p2.text(), p3.text()}; }
};

struct RightCase {
    const char* name;
    QString text;
    bool modified;
    bool insertMode;
    QString file;
    QStringList panels; // 1..3
    bool saveLit;
};

class RightStatus : public StatusBarTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(RightStatus, ShowsModifiedModeAndFile) {
    const RightCase& c = GetParam();
    right.setText(c.text);
    // Set after the text, so the case's flag stands whatever setText does to it.
    right.setModified(c.modified);
    status.ShowRightStatus(right, c.insertMode, c.file, memory);
    // mid(1) drops p0, so a case lists the texts of p1, p2 and p3 only.
    EXPECT_EQ(panels().mid(1), c.panels);
    EXPECT_EQ(memory.saveLit, c.saveLit);
}

// The save light needs a modified text that is also not empty: "x" lights it, while an empty
// modified text shows "Modified" and stays dark.
INSTANTIATE_TEST_SUITE_P(
    Cases, RightStatus,
    ::testing::Values(
        RightCase{"UntitledEmpty", "", false, true, "", {"", "INS", "(Untitled)"}, false},
        RightCase{"ModifiedText", "x", true, true, "/d/a.c", {"Modified", "INS", "/d/a.c"}, true},
        RightCase{
            "ModifiedButEmpty", "", true, false, "/d/a.c", {"Modified", "OVR", "/d/a.c"}, false},
        RightCase{"UnmodifiedText", "abc", false, true, "/d/b", {"", "INS", "/d/b"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    QString text;
    bool modified;
    bool litBefore;
    QString mark;
    bool litAfter;
};

class ModifiedMarkShown : public StatusBarTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ModifiedMarkShown, SetsThePanelAndTheSaveButtonsLight) {
    const MarkCase& c = GetParam();
    right.setText(c.text);
    right.setModified(c.modified);
    memory.saveLit = c.litBefore;
    // A marker in the mode panel: a call that rewrote more than p1 would wipe it.
    p2.setText("INS");
    status.showModifiedMark(right, memory);
    EXPECT_EQ(p1.text(), c.mark);
    EXPECT_EQ(memory.saveLit, c.litAfter);
    EXPECT_EQ(p2.text(), "INS") << "only the mark";
}

// The mark and the light part ways in the last two cases. An empty modified text keeps its mark
// but loses the light, and an unmodified one clears the mark but leaves a lit button lit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedMarkShown,
    ::testing::Values(MarkCase{"ModifiedTextLights", "x", true, false, "Modified", true},
                      MarkCase{"ModifiedButEmptyPutsOut", "", true, true, "Modified", false},
                      MarkCase{"UnmodifiedLeavesTheLight", "x", false, true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, LeftSideShowsItsFileOrTheRightOne) {
    // Puts "INS" in p2 first, so the left call has a mode text to clear.
    status.ShowRightStatus(right, true, "/r", memory);
    status.ShowLeftStatus("/l", "/r");
    EXPECT_EQ(panels().mid(1), (QStringList{"", "", "/l"}));
    // With no left name the second argument is shown, and with both empty the untitled text.
    status.ShowLeftStatus("", "/r");
    EXPECT_EQ(p3.text(), "/r");
    status.ShowLeftStatus("", "");
    EXPECT_EQ(p3.text(), "(Untitled)");
}

TEST_F(StatusBarTest, MenuHintShowsInFilePanelAndEmptyHintAsksForRefresh) {
    // The bar in the path must survive, as the hint is shown whole and not cut at it.
    EXPECT_TRUE(status.ShowMenuHint("/home/me/notes|draft.txt"));
    EXPECT_EQ(p3.text(), "(menu) /home/me/notes|draft.txt");
    // False tells the caller that the panel was not written, so the old hint is still there.
    EXPECT_FALSE(status.ShowMenuHint(""));
    EXPECT_EQ(p3.text(), "(menu) /home/me/notes|draft.txt") << "the caller restores the file";
}

} // namespace
