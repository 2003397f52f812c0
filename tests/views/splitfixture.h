// Pads over real files with the two editors in a shown divider, as the main window holds them,
// and the split window arranging them.
#pragma once

#include "pads/padsfixture.h"
#include "views/splitwindow.h"

#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

class SplitFixture : public PadsFixture {
  protected:
    QWidget window;
    QWidget* noteBar = new QWidget(&window);
    QSplitter* divider = new QSplitter(Qt::Horizontal, &window);
    int lWidth = 150;
    std::unique_ptr<SplitWindow> split;

    void SetUp() override {
        PadsFixture::SetUp();
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(noteBar);
        column->addWidget(divider, 1);
        divider->setHandleWidth(3);
        divider->setChildrenCollapsible(false);
        divider->addWidget(&left);
        divider->addWidget(&right);
        left.hide();
        right.show();
        window.resize(600, 400);
        window.show();
        QApplication::processEvents();
        split = std::make_unique<SplitWindow>(
            SplitParts{pads, right, left, *divider, *noteBar, view, lWidth});
    }
    void TearDown() override {
        // The editors belong to the fixture, not to the divider.
        split.reset();
        left.setParent(nullptr);
        right.setParent(nullptr);
    }

    // The left side takes the focus: what it shows and opens from now on.
    void activateLeft() { pads.sideEntered(true); }
    void activateRight() { pads.sideEntered(false); }
};
