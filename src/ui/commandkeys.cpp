#include "ui/commandkeys.h"

#include "ui/commandactions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CommandKeyWatch::CommandKeyWatch(CommandActions& actions, QWidget* window,
                                 std::function<CommandContext()> context,
                                 std::function<void()> refresh)
    : QObject(window), actions_(actions), window_(window), context_(std::move(context)),
      refresh_(std::move(refresh)) {
    // The key goes to whichever widget has the focus, so the watch sits on the application.
    qApp->installEventFilter(this);
}

bool CommandKeyWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    // The key travels from the focus up through its parents; it is looked at once, at the first.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && widget != focus && widget->isAncestorOf(focus))
        return false;
    const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
    if (!actions_.isCommandKey(key))
        return false;
    // A command the key runs brings the rest up to date when it ends; a key that runs nothing
    // is a moment of its own.
    if (!actions_.prepareKey(key, context_()))
        refresh_();
    return false;
}
