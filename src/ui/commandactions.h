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
    // button's is its tool-tip text, its whole hint the caption), key, checkability and its
    // state at start. The caller puts it into its menu or tool bar.
    QAction* create(CommandId id, Place place, QObject* owner, int k = 0);
    // Registers a separator whose visibility the table rules, found by its object name; others
    // are left alone.
    void adoptSeparator(QAction* separator);

    QAction* action(CommandId id, Place place, int k = 0) const;

    // Every place of every row of the command runs handler with the row's number.
    void onTriggered(CommandId id, const std::function<void(int k)>& handler);
    // Every place of this one row runs handler.
    void onTriggered(const Command& row, const std::function<void()>& handler);
    // The rows of the table that nothing runs: no place made for them, or a place without a
    // handler. A window that binds every command has none.
    std::vector<const Command*> unboundRows() const;

    // Brings every place made so far to the state the rules give for the snapshot.
    void refresh(const CommandContext& context);
    // How many refreshes have run: the window promises one per moment.
    int refreshCount() const { return refreshes_; }

    // Whether a key press is one of the table's shortcuts, ignoring the keypad flag as the
    // shortcut map does.
    bool isCommandKey(QKeyCombination key) const;
    // Brings only the places that carry the key to what the rules say, and tells whether one of
    // them outside the pop-up (whose keys act only while it is open) can now run.
    bool prepareKey(QKeyCombination key, const CommandContext& context);

  private:
    struct Entry {
        const Command* command;
        Place place;
        QAction* action;
        bool bound = false;
    };
    static void apply(const Entry& entry, const CommandContext& context);
    static void showHint(const Entry& entry, const QString& hint);

    std::vector<Entry> entries_;
    std::vector<std::pair<Test, QAction*>> separators_;
    QSet<int> keys_;
    int refreshes_ = 0;
};
