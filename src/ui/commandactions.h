// The QActions made from the command table: one per place of a command, each knowing its row,
// so that one refresh brings every place to what the rules say and one handler serves every
// place of a command.
#pragma once

#include "ui/commands.h"

#include <QKeyCombination>
#include <QSet>
#include <functional>
#include <vector>

class QAction;
class QObject;

class CommandActions {
  public:
    // The action of one place of a command, as its row describes it: object name, caption (a
    // button's is its tool-tip text; its hint is set once it stands on the tool bar), key,
    // checkability and its state at start. The caller puts it into its menu or tool bar.
    QAction* create(CommandId id, Place place, QObject* owner, int k = 0);
    // Registers a separator whose visibility the table rules, found by its object name; others
    // are left alone.
    void adoptSeparator(QAction* separator);

    QAction* action(CommandId id, Place place, int k = 0) const;

    // Every place of every row of the command runs handler with the row's number.
    void onTriggered(CommandId id, const std::function<void(int k)>& handler) const;
    // Every place runs then after the handlers connected before, whether its command has a
    // handler yet or not.
    void afterEveryTrigger(const std::function<void()>& then) const;

    // Brings every place made so far to the state the rules give for the snapshot.
    void refresh(const CommandContext& context) const;

    // Whether a key press is one of the table's shortcuts, ignoring the keypad flag as the
    // shortcut map does.
    bool isCommandKey(QKeyCombination key) const;

  private:
    struct Entry {
        const Command* command;
        Place place;
        QAction* action;
    };
    std::vector<Entry> entries_;
    std::vector<std::pair<Test, QAction*>> separators_;
    QSet<int> keys_;
};
