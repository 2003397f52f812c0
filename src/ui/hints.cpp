#include "ui/hints.h"

#include <QAction>
#include <QToolButton>
#include <QVariant>

QString longHint(const QString& hint) {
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
