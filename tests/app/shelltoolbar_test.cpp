// The shell's tool bar: its buttons in groups with gaps between, the gaps of hidden groups
// hidden with them, an icon on every button, and a bar that stays put.
#include "windowshell.h"

#include <QImage>
#include <QToolBar>

namespace {

// The tool bar's groups as the user sees them, each an unbroken row of 25-pixel buttons.
TEST_F(MainWindowShell, ToolBarButtonsStandInGroupsWithGapsBetween) {
    // Ten groups with 20 buttons in all, in the order in which they stand on the bar.
    const QList<QList<QAction*>> groups = {
        {ui.NewFileButton1, ui.openbutton, ui.SaveButton, ui.CloseButton},
        {ui.PrintButton},
        {ui.CutButton, ui.CopyButton, ui.PasteButton},
        {ui.PreviousButton, ui.NextButton},
        {ui.IndentButton},
        {ui.wordwbutton},
        {ui.SplitButton},
        {ui.BoldButton, ui.ItalicButton, ui.UnderlineButton},
        {ui.LeftJButton, ui.CenterJButton, ui.RightJButton},
        {ui.BulletButton},
    };
    // The last three groups start hidden, and a hidden button has no place to measure.
    for (const QList<QAction*>& group : groups) {
        for (QAction* button : group)
            button->setVisible(true);
    }
    // Wider than the 564 pixels at the start: 20 buttons of 25 pixels take 500 before the spacing
    // and nine gaps are added, and buttons that do not fit would leave the bar's row.
    window.resize(800, 351);
    showActive();

    auto left = [&](QAction* a) { return ui.Panel1->widgetForAction(a)->geometry().left(); };
    // The distance between the left edges of two neighbours: 25 pixels of button plus up to 2 of
    // spacing. The loop holds the other pairs to the same step.
    const int step = left(ui.openbutton) - left(ui.NewFileButton1);
    EXPECT_GE(step, 25);
    EXPECT_LE(step, 27);
    int previousRight = -1;
    for (const QList<QAction*>& group : groups) {
        for (int i = 0; i < group.size(); ++i) {
            QWidget* shownButton = ui.Panel1->widgetForAction(group[i]);
            SCOPED_TRACE(group[i]->objectName().toStdString());
            EXPECT_EQ(shownButton->size(), QSize(25, 25));
            if (i > 0) {
                EXPECT_EQ(left(group[i]) - left(group[i - 1]), step);
            } else if (previousRight >= 0) {
                // step - 25 is the spacing inside a group, so with a step of 26 a gap must be
                // wider than 1 pixel.
                EXPECT_GT(left(group[i]) - previousRight, step - 25) << "no gap before group";
            }
        }
        // QRect::right() is the last pixel inside, left + width - 1. Adding 1 gives the edge
        // itself: a button at 100 has right() 124 and ends at 125.
        previousRight = ui.Panel1->widgetForAction(group.back())->geometry().right() + 1;
    }
}

TEST_F(MainWindowShell, GapsOfHiddenGroupsHideWithThem) {
    showActive();
    const QList<QAction*> actions = ui.Panel1->actions();
    // SplitButton is the last button shown at the start, so what follows it, separators included,
    // belongs to hidden groups.
    const qsizetype split = actions.indexOf(ui.SplitButton);
    for (qsizetype i = split + 1; i < actions.size(); ++i)
        EXPECT_FALSE(ui.Panel1->widgetForAction(actions[i])->isVisible()) << "item " << i;

    ui.BulletButton->setVisible(true);
    QApplication::processEvents();
    // BulletButton is a group by itself, so the item just before it is that group's gap.
    QWidget* gap = ui.Panel1->widgetForAction(actions[actions.indexOf(ui.BulletButton) - 1]);
    EXPECT_TRUE(gap->isVisible());
    EXPECT_GT(gap->geometry().left(),
              ui.Panel1->widgetForAction(ui.SplitButton)->geometry().right());
}

// A pixmap can exist and still be fully transparent, so the test looks for one pixel with some
// alpha. An empty image has no pixels to visit and fails as well.
TEST_F(MainWindowShell, EveryButtonShowsAnIcon) {
    for (QAction* action : ui.Panel1->actions()) {
        if (action->isSeparator())
            continue;
        const QImage image = action->icon().pixmap(QSize(16, 16)).toImage();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        EXPECT_TRUE(drawn) << action->objectName().toStdString();
    }
}

TEST_F(MainWindowShell, ToolBarStaysPutAndOffersNoMenuOfItsOwn) {
    EXPECT_FALSE(ui.Panel1->isMovable());
    EXPECT_FALSE(ui.Panel1->isFloatable());
    // With this policy the request is not passed on to the parent, so the main window's own menu
    // for switching bars on and off does not appear over the bar.
    EXPECT_EQ(ui.Panel1->contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(window.toolBarArea(ui.Panel1), Qt::TopToolBarArea);
}

} // namespace
