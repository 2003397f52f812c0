// The note bar while a template is recorded and at rest, and the line of room it takes.
#include "typing/recordingnote.h"

#include "editor/editor.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(RecordingNote, ShowsWhileRecordingAndRestsHiddenWithTheLeftSidesNote) {
    QWidget window;
    auto* bar = new QWidget(&window);
    auto* text = new QLabel(bar);
    putNoteBarAtRest(*bar, *text);
    // Showing a parent also shows its children, except those hidden explicitly, so the bar stays
    // hidden only if it was put at rest properly. The window must be up for isVisible to become
    // true later.
    window.show();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(text->text(), "NOTE: Left Side is Read Only (Save File to Update)");

    showRecordingNote(*bar, *text);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(text->text(), "(Template Recording!) INSERT sets cursor location. ESC ends.");

    putNoteBarAtRest(*bar, *text);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(text->text(), "NOTE: Left Side is Read Only (Save File to Update)");
}

// Lines count from 0. topLine is the first visible line before the call and topAfter the one
// expected after it.
struct RoomCase {
    const char* name;
    int caretLine;
    int topLine;
    int topAfter;
};

class RoomForNoteBar : public ::testing::TestWithParam<RoomCase> {
  protected:
    void SetUp() override {
        QStringList lines;
        for (int i = 1; i <= 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // Without wrapping, each line of text is one line on screen, so the line numbers in the
        // cases hold at this width. The 200 lines overfill the 300 pixels, which leaves room to
        // scroll.
        right.setWordWrap(false);
        right.resize(400, 300);
        right.show();
        right.setText(lines.join(u'\n'));
        QApplication::processEvents();
    }
    Editor right;
};

TEST_P(RoomForNoteBar, ScrollsOneLineOnlyForACaretBelowTheFirstLine) {
    const RoomCase& c = GetParam();
    right.setSelStart(right.lineIndex(c.caretLine));
    // Moving the caret may scroll the view, so the distance is worked out afterwards, from the
    // line then on top.
    right.lineScroll(c.topLine - right.firstVisibleLine());
    ASSERT_EQ(right.firstVisibleLine(), c.topLine);
    makeRoomForNoteBar(right);
    EXPECT_EQ(right.firstVisibleLine(), c.topAfter);
    EXPECT_EQ(right.lineFromChar(right.selStart()), c.caretLine) << "the caret stays";
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RoomForNoteBar,
                         ::testing::Values(RoomCase{"CaretBelowTheTop", 8, 5, 6},
                                           RoomCase{"CaretOnTheTopLine", 5, 5, 5},
                                           RoomCase{"CaretAboveTheView", 2, 5, 5},
                                           RoomCase{"StartOfText", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
