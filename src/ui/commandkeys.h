// Keeps a command's shortcut from acting on stale enabling: Qt's shortcut map skips disabled
// actions, so before it looks, the places that carry a command key follow their rules. Other
// keys (plain typing) pass untouched.
#pragma once

#include "ui/commands.h"

#include <QObject>
#include <functional>

class CommandActions;
class QWidget;

class CommandKeyWatch : public QObject {
  public:
    // Watches the keys pressed anywhere in window. context is the window's state of the moment;
    // refresh brings all its commands up to date.
    CommandKeyWatch(CommandActions& actions, QWidget* window,
                    std::function<CommandContext()> context, std::function<void()> refresh);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CommandActions& actions_;
    QWidget* window_;
    std::function<CommandContext()> context_;
    std::function<void()> refresh_;
};
