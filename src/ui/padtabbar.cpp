#include "ui/padtabbar.h"

#include <QPaintEvent>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>

PadTabBar::PadTabBar(QWidget* parent) : QTabBar(parent) {
    // A press on a tab comes before Qt makes it current: a press on the current tab changes
    // nothing, so it is reported here; any other tab is reported when it becomes current.
    connect(this, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0 && i == currentIndex())
            emit tabChosen(i);
    });
    connect(this, &QTabBar::currentChanged, this, [this](int i) {
        noneShown_ = false;
        if (i >= 0)
            emit tabChosen(i);
    });
}

void PadTabBar::showIndex(int index) {
    const QSignalBlocker quiet(this);
    noneShown_ = index < 0 || index >= count();
    if (!noneShown_)
        setCurrentIndex(index);
    update();
}

void PadTabBar::paintEvent(QPaintEvent* event) {
    if (!noneShown_) {
        QTabBar::paintEvent(event);
        return;
    }
    // Qt's own drawing, with no tab in the selected state.
    QStylePainter painter(this);
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = shape();
    base.documentMode = documentMode();
    base.rect = rect();
    painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        tab.state &= ~QStyle::State_Selected;
        tab.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (tab.rect.intersects(event->rect()))
            painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
}
