// The shell's status bar: the panels' widths, the last taking the rest, and status tips passing
// without moving them.
#include "windowshell.h"

#include <QLabel>
#include <QStatusBar>

namespace {

TEST_F(MainWindowShell, StatusPanelsHaveTheirWidthsAndTheLastTakesTheRest) {
    showActive();
    EXPECT_EQ(ui.StatusPanels[0]->width(), 76);
    EXPECT_EQ(ui.StatusPanels[1]->width(), 75);
    EXPECT_EQ(ui.StatusPanels[2]->width(), 40);
    const int before = ui.StatusPanels[3]->width();
    EXPECT_GT(before, 300);
    window.resize(700, 351);
    QApplication::processEvents();
    EXPECT_EQ(ui.StatusPanels[3]->width(), before + 700 - 564);
    EXPECT_EQ(ui.StatusPanels[0]->width(), 76);
    for (QLabel* panel : ui.StatusPanels)
        EXPECT_TRUE(panel->text().isEmpty());
}

TEST_F(MainWindowShell, PassingStatusTipsLeaveThePanelsInPlace) {
    showActive();
    ui.StatusPanels[3]->setText(QStringLiteral("(Untitled)"));
    window.statusBar()->showMessage(QStringLiteral("/home/ann/notes.txt"));
    QApplication::processEvents();
    for (QLabel* panel : ui.StatusPanels)
        EXPECT_TRUE(panel->isVisible()) << panel->objectName().toStdString();
    EXPECT_EQ(ui.StatusPanels[3]->text(), "(Untitled)");
}

} // namespace
