#include "ui/commandkeys.h"

#include "ui/commandactions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CommandKeyWatch::CommandKeyWatch(const CommandActions& actions, QWidget* window,
                                 std::function<void()> refresh)
    : QObject(window), actions_(actions), window_(window), refresh_(std::move(refresh)) {
    // The key goes to whichever widget has the focus, so the watch sits on the application.
    qApp->installEventFilter(this);
}

bool CommandKeyWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_ &&
            actions_.isCommandKey(static_cast<QKeyEvent*>(event)->keyCombination()))
            refresh_();
    }
    return false;
}
