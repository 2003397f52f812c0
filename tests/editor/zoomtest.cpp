// Zoom: the plain view's display size in steps of a point, Ctrl+wheel on either side, the
// display font itself untouched; a rich pad keeps its own sizes.
#include "editortesting.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QWheelEvent>

namespace {

class Zoom : public ::testing::Test {
  protected:
    void SetUp() override {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(10);
        editor.setDefaultFont(font);
        editor.resize(400, 300);
        editor.show();
        editor.setText(QStringLiteral("some text"));
        QApplication::processEvents();
    }
    qreal shownSize() const { return editor.document()->defaultFont().pointSizeF(); }
    void wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        const QPointF at(10, 10);
        QWheelEvent event(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &event);
    }
    Editor editor;
};

TEST_F(Zoom, StepsAPointAndResetsToTheDisplayFont) {
    QSignalSpy changed(&editor, &Editor::zoomChanged);
    editor.zoomIn();
    editor.zoomIn();
    EXPECT_EQ(editor.zoomSteps(), 2);
    EXPECT_EQ(shownSize(), 12);
    editor.zoomOut();
    EXPECT_EQ(shownSize(), 11);
    // The display font, which is printed and stored, stays.
    EXPECT_EQ(editor.defaultFont().pointSizeF(), 10);
    editor.resetZoom();
    EXPECT_EQ(editor.zoomSteps(), 0);
    EXPECT_EQ(shownSize(), 10);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toInt(), 0);
    editor.resetZoom();
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(Zoom, StopsAtOnePoint) {
    for (int i = 0; i < 20; ++i)
        editor.zoomOut();
    EXPECT_EQ(editor.zoomSteps(), -9);
    EXPECT_EQ(shownSize(), 1);
}

// The zoom holds across a new display font, a new text and a change of mode and back.
TEST_F(Zoom, HoldsAcrossANewFontATextAndTheMode) {
    editor.zoomIn();
    QFont bigger = editor.defaultFont();
    bigger.setPointSize(14);
    editor.setDefaultFont(bigger);
    EXPECT_EQ(shownSize(), 15);
    editor.loadBytes("other text");
    EXPECT_EQ(shownSize(), 15);
    editor.setPlainTextMode(false);
    editor.setPlainTextMode(true);
    EXPECT_EQ(shownSize(), 15);
    EXPECT_EQ(editor.zoomSteps(), 1);
}

// A rich pad's sizes are its own: neither its explicit sizes nor its view's font change.
TEST_F(Zoom, ARichPadKeepsItsSizes) {
    editor.setPlainTextMode(false);
    editor.loadBytes("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs48 Big}");
    const qreal viewSize = editor.view()->font().pointSizeF();
    const auto sizeAt = [this](int offset) {
        QTextCursor at(editor.document());
        at.setPosition(offset);
        return at.charFormat().fontPointSize();
    };
    ASSERT_EQ(sizeAt(2), 24);
    editor.zoomIn();
    editor.zoomIn();
    EXPECT_EQ(sizeAt(2), 24);
    EXPECT_EQ(editor.view()->font().pointSizeF(), viewSize);
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
    editor.setPlainTextMode(true);
    EXPECT_EQ(shownSize(), 12);
}

// A notch of Ctrl+wheel is a step, smaller turns add up, and the zoom says so, so the other
// side can follow; the wheel without Ctrl scrolls as before. A read-only side zooms alike.
TEST_F(Zoom, CtrlWheelZoomsAndSaysSo) {
    QSignalSpy changed(&editor, &Editor::zoomChanged);
    wheel(120);
    EXPECT_EQ(editor.zoomSteps(), 1);
    wheel(60);
    EXPECT_EQ(editor.zoomSteps(), 1);
    wheel(60);
    EXPECT_EQ(editor.zoomSteps(), 2);
    wheel(-360);
    EXPECT_EQ(editor.zoomSteps(), -1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().at(0).toInt(), -1);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(editor.zoomSteps(), -1);
    editor.setReadOnly(true);
    wheel(240);
    EXPECT_EQ(editor.zoomSteps(), 1);
    EXPECT_EQ(shownSize(), 11);
}

} // namespace
