// The shell's status bar: the panels' widths, the last taking the rest, and status tips passing
// without moving them.
#include "windowshell.h"

#include <QLabel>
#include <QStatusBar>
#include <array>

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

// The caret's position changes at every key: only its panel is drawn again, not the others
// (nor the status bar laid out again for them).
TEST_F(MainWindowShell, ANewPositionRepaintsItsPanelAlone) {
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::Paint;
            return false;
        }
    };
    showActive();
    ui.StatusPanels[0]->setText(QStringLiteral("1: 1"));
    QApplication::processEvents();
    std::array<Paints, 4> paints;
    for (int i = 0; i < 4; ++i)
        ui.StatusPanels[i]->installEventFilter(&paints[i]);
    const int height = ui.StatusPanels[0]->height();
    for (int column = 2; column <= 6; ++column) {
        ui.StatusPanels[0]->setText(QStringLiteral("1: %1").arg(column));
        QApplication::processEvents();
    }
    EXPECT_EQ(paints[0].count, 5);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(paints[i].count, 0) << i;
    EXPECT_EQ(ui.StatusPanels[0]->height(), height);
    EXPECT_EQ(ui.StatusPanels[0]->height(), ui.StatusPanels[3]->height());
}

} // namespace
