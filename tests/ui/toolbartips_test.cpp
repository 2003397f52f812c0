// The tool bar's tips show only while the Show Tool Bar Hints option is on.
#include "ui/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Counts the tool-tip events that reach it.
template <typename Base> class Counting : public Base {
  public:
    using Base::Base;
    // Raised only when event() runs, so a tip stopped by an event filter on its way leaves this at
    // 0.
    int tips = 0;
    int others = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            ++tips;
        else if (event->type() == QEvent::WhatsThis)
            ++others;
        // Passing the event on keeps the widget's own handling, so counting changes nothing else.
        return Base::event(event);
    }
};

// sendEvent delivers before it returns, so the counts can be read right after a call, with no
// event loop.
void ask(QWidget& widget, QEvent::Type type) {
    QHelpEvent help(type, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&widget, &help);
}

TEST(ToolBarTips, ReachTheButtonsOnlyWhileTheOptionIsOn) {
    QToolBar bar;
    auto* save = new Counting<QToolButton>(&bar);
    auto* open = new Counting<QToolButton>(&bar);
    save->setToolTip("Save");
    open->setToolTip("Open");
    bar.addWidget(save);
    bar.addWidget(open);
    bool on = false;
    // The lambda holds on by reference: changing the variable later must take effect without a
    // second call, so the condition has to be asked anew for the events that follow.
    showToolBarTipsWhile(bar, [&on] { return on; });

    // Sends four events, a tip and a What's This to each button: 0 and 2 should arrive.
    for (QWidget* button : {static_cast<QWidget*>(save), static_cast<QWidget*>(open)}) {
        ask(*button, QEvent::ToolTip);
        ask(*button, QEvent::WhatsThis);
    }
    EXPECT_EQ(save->tips + open->tips, 0) << "off: no tip gets through";
    EXPECT_EQ(save->others + open->others, 2) << "other help events pass";

    on = true;
    ask(*save, QEvent::ToolTip);
    ask(*open, QEvent::ToolTip);
    EXPECT_EQ(save->tips, 1);
    EXPECT_EQ(open->tips, 1);
}

TEST(ToolBarTips, LeaveWhatIsNoButtonAlone) {
    QToolBar bar;
    auto* label = new Counting<QLabel>(&bar);
    label->setToolTip("Pads");
    bar.addWidget(label);
    // The condition is false throughout, yet the label's tip must arrive: only buttons are held
    // back.
    showToolBarTipsWhile(bar, [] { return false; });
    ask(*label, QEvent::ToolTip);
    EXPECT_EQ(label->tips, 1);
}

} // namespace
