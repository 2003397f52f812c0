// The tool bar at the window's first width: every button in its place, none behind the arrow
// that a bar too narrow for its buttons shows, whatever measures the style would give.
#include "windowshell.h"

#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <utility>

namespace {

class ToolBarWidth : public MainWindowShell {};

// At the window's first width every button shows, rich-text ones included, each where the
// window was designed to have it, and no overflow arrow hides any of them; a style of other
// measures changes none of that.
TEST_F(ToolBarWidth, EveryButtonShowsInTheBarAtTheFirstWidth) {
    const std::pair<QAction*, int> lefts[] = {
        {ui.NewFileButton1, 5},    {ui.openbutton, 30},    {ui.SaveButton, 55},
        {ui.CloseButton, 80},      {ui.PrintButton, 110},  {ui.CutButton, 140},
        {ui.CopyButton, 165},      {ui.PasteButton, 190},  {ui.PreviousButton, 220},
        {ui.NextButton, 245},      {ui.IndentButton, 275}, {ui.wordwbutton, 305},
        {ui.SplitButton, 335},     {ui.BoldButton, 365},   {ui.ItalicButton, 390},
        {ui.UnderlineButton, 415}, {ui.LeftJButton, 445},  {ui.CenterJButton, 470},
        {ui.RightJButton, 495},    {ui.BulletButton, 525},
    };
    for (const auto& [button, x] : lefts)
        button->setVisible(true);
    showActive();
    ASSERT_EQ(window.width(), 564);
    auto expectAllShown = [&] {
        const QRect bar = ui.Panel1->rect();
        EXPECT_EQ(bar.height(), 32);
        for (const auto& [button, x] : lefts) {
            SCOPED_TRACE(button->objectName().toStdString());
            QWidget* shown = ui.Panel1->widgetForAction(button);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_TRUE(bar.contains(shown->geometry())) << "in a bar " << bar.width() << " wide";
            EXPECT_EQ(shown->geometry().left(), x);
        }
        for (QToolButton* other : ui.Panel1->findChildren<QToolButton*>()) {
            if (!ui.Panel1->actions().contains(other->defaultAction())) {
                EXPECT_FALSE(other->isVisible()) << "an arrow to buttons that do not fit";
            }
        }
    };
    {
        SCOPED_TRACE("as made");
        expectAllShown();
    }
    QStyle* roomier = QStyleFactory::create(QStringLiteral("Windows"));
    ASSERT_TRUE(roomier);
    roomier->setParent(&window);
    ui.Panel1->setStyle(roomier);
    QApplication::processEvents();
    SCOPED_TRACE("after a change of style");
    expectAllShown();
}

} // namespace
