/*
 * Splits a hint at its first '|' and spreads the parts over an action's tool tip, status tip and
 * tool button names. The whole text stays on the action for hintOf to read back. Separately, an
 * event filter on a tool bar's buttons holds back their tool tips.
 */
#include "ui/hints.h"

#include <QAction>
#include <QEvent>
#include <QToolButton>
#include <QVariant>

namespace {
// Swallows the tool tips of the widgets it watches while they are not to show.
class ToolTipGate final : public QObject {
  public:
    ToolTipGate(std::function<bool()> shown, QObject* parent)
        : QObject(parent), shown_(std::move(shown)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !shown_())
            return true;
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> shown_;
};
} // namespace

QString longHint(const QString& hint) {
    // With "Save|Save the file", bar is 4 and mid(5) gives "Save the file"; a later '|' stays in
    // the text.
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QAction* action, const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    const QString tip = bar < 0 ? hint : hint.left(bar);
    action->setProperty("hint", hint);
    action->setToolTip(tip);
    action->setStatusTip(longHint(hint));
    // A tool button reads out its tool tip.
    for (QObject* shown : action->associatedObjects()) {
        if (auto* button = qobject_cast<QToolButton*>(shown))
            button->setAccessibleName(tip);
    }
}

void setItemHint(QAction* item, const QString& hint) {
    item->setProperty("hint", hint);
    item->setStatusTip(hint);
}

QString hintOf(const QAction* action) {
    return action->property("hint").toString();
}

void showToolBarTipsWhile(QWidget& toolBar, std::function<bool()> shown) {
    // The tool bar owns the gate, which asks shown() at each tool-tip event, so a changed answer
    // needs no new call.
    auto* gate = new ToolTipGate(std::move(shown), &toolBar);
    for (QToolButton* button : toolBar.findChildren<QToolButton*>())
        button->installEventFilter(gate);
}
