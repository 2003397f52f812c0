// Status panels for the right side, the left side and hints.
#include "editor/editor.h"
#include "ui/statusbar.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class StatusBarTest : public ::testing::Test {
  protected:
    // The labels are declared before the status bar that receives their addresses, so they are
    // constructed first and destroyed last. Reordering these members would break that.
    QLabel p0, p1, p2, p3;
    StatusBar status{{&p0, &p1, &p2, &p3}};
    Editor right;

    QStringList panels() const { return {p0.text(), p1.text(), p2.text(), p3.text()}; }
};

struct RightCase {
    const char* name;
    QString text;
    bool modified;
    bool insertMode;
    QString file;
    QStringList panels; // 1..3
};

class RightStatus : public StatusBarTest, public ::testing::WithParamInterface<RightCase> {};

TEST_P(RightStatus, ShowsModifiedModeAndFile) {
    const RightCase& c = GetParam();
    right.setText(c.text);
    // The flag is set after the text so that it holds whatever setText did to it.
    right.setModified(c.modified);
    status.ShowRightStatus(right, c.insertMode, c.file);
    // mid(1) drops the first panel, which this test leaves unchecked.
    EXPECT_EQ(panels().mid(1), c.panels);
}

// ModifiedButEmpty and UnmodifiedText show that the first expected panel follows the modified flag
// and not the presence of text. An empty file name is shown as (Untitled).
INSTANTIATE_TEST_SUITE_P(
    Cases, RightStatus,
    ::testing::Values(
        RightCase{"UntitledEmpty", "", false, true, "", {"", "INS", "(Untitled)"}},
        RightCase{"ModifiedText", "x", true, true, "/d/a.c", {"Modified", "INS", "/d/a.c"}},
        RightCase{"ModifiedButEmpty", "", true, false, "/d/a.c", {"Modified", "OVR", "/d/a.c"}},
        RightCase{"UnmodifiedText", "abc", false, true, "/d/b", {"", "INS", "/d/b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, LeftSideShowsItsFileOrTheRightOne) {
    // The right side is shown first so that panel 2 holds INS. The empty strings expected below
    // then prove that the left side clears it.
    status.ShowRightStatus(right, true, "/r");
    status.ShowLeftStatus("/l", "/r");
    EXPECT_EQ(panels().mid(1), (QStringList{"", "", "/l"}));
    // The name falls back in steps: the left file, then the right one, then (Untitled) when both
    // are empty.
    status.ShowLeftStatus("", "/r");
    EXPECT_EQ(p3.text(), "/r");
    status.ShowLeftStatus("", "");
    EXPECT_EQ(p3.text(), "(Untitled)");
}

TEST_F(StatusBarTest, MenuHintShowsInFilePanelAndEmptyHintAsksForRefresh) {
    // The bar in the hint is ordinary text here: nothing is split off at it, and the whole string
    // appears after the prefix.
    EXPECT_TRUE(status.ShowMenuHint("/home/me/notes|draft.txt"));
    EXPECT_EQ(p3.text(), "(menu) /home/me/notes|draft.txt");
    // An empty hint returns false and leaves the old text in the panel, so a caller that ignores
    // the result would keep a stale hint on screen.
    EXPECT_FALSE(status.ShowMenuHint(""));
    EXPECT_EQ(p3.text(), "(menu) /home/me/notes|draft.txt") << "the caller restores the file";
}

} // namespace
