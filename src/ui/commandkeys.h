// Keeps a command's shortcut from acting on stale enabling: Qt's shortcut map skips disabled
// actions, so before it looks, a key that is some command's shortcut refreshes the window's
// commands. Other keys (plain typing) pass untouched.
#pragma once

#include <QObject>
#include <functional>

class CommandActions;
class QWidget;

class CommandKeyWatch : public QObject {
  public:
    // Watches the keys pressed anywhere in window; refresh brings the commands up to date.
    CommandKeyWatch(const CommandActions& actions, QWidget* window, std::function<void()> refresh);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const CommandActions& actions_;
    QWidget* window_;
    std::function<void()> refresh_;
};
