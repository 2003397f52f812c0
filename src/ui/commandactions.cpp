// Making the places' actions from their rows, binding handlers and applying the rules.
#include "ui/commandactions.h"

#include <QAction>

// Builds the action from its table row and files it in entries_, which the lookup, the handler
// binding and refresh all walk. An id and k without a row throw in command() before anything is
// created.
QAction* CommandActions::create(CommandId id, Place place, QObject* owner, int k) {
    const Command& row = command(id, k);
    const Placement& shown = placement(row, place);
    // A button's caption is a hint in two parts; for "tip|long" only "tip" becomes the text.
    const QString caption =
        place == Place::Button ? shown.caption.section(QLatin1Char('|'), 0, 0) : shown.caption;
    auto* action = new QAction(caption, owner);
    action->setObjectName(shown.name);
    action->setShortcut(shown.key);
    action->setCheckable(shown.checkable);
    if (shown.startsDisabled)
        action->setEnabled(false);
    if (shown.startsHidden)
        action->setVisible(false);
    if (!shown.key.isEmpty())
        keys_.insert(shown.key[0].toCombined());
    // The entry keeps the row's address, so the table must stay in place as long as this object is
    // used.
    entries_.push_back({&row, place, action});
    return action;
}

void CommandActions::adoptSeparator(QAction* separator) {
    const QByteArray name = separator->objectName().toLatin1();
    for (const SeparatorRule& rule : separatorRules()) {
        if (name == rule.name)
            separators_.emplace_back(rule.visible, separator);
    }
}

QAction* CommandActions::action(CommandId id, Place place, int k) const {
    for (const Entry& entry : entries_) {
        if (entry.command->id == id && entry.command->k == k && entry.place == place)
            return entry.action;
    }
    return nullptr;
}

// Binds only the places created so far, so it must run after create(). The action is also the
// connection's context, which ends the binding when the action is destroyed.
void CommandActions::onTriggered(CommandId id, const std::function<void(int k)>& handler) const {
    for (const Entry& entry : entries_) {
        if (entry.command->id != id)
            continue;
        const int k = entry.command->k;
        QObject::connect(entry.action, &QAction::triggered, entry.action,
                         [handler, k] { handler(k); });
    }
}

// Qt calls slots in the order they were connected, so handlers bound after this call would run
// after then.
void CommandActions::afterEveryTrigger(const std::function<void()>& then) const {
    for (const Entry& entry : entries_)
        QObject::connect(entry.action, &QAction::triggered, entry.action, [then] { then(); });
}

void CommandActions::refresh(const CommandContext& context) const {
    for (const Entry& entry : entries_) {
        const PlaceState state = evaluate(*entry.command, entry.place, context);
        QAction* action = entry.action;
        // Shown first: a hidden action reports itself disabled until it shows again.
        if (state.visible)
            action->setVisible(*state.visible);
        if (state.enabled)
            action->setEnabled(*state.enabled);
        // setChecked emits toggled but not triggered, so a refresh never runs the command's
        // handler.
        if (state.checked)
            action->setChecked(*state.checked);
        if (state.caption && action->text() != *state.caption)
            action->setText(*state.caption);
    }
    // Separators have no row, so their rule gets 0 as its number.
    for (const auto& [visible, separator] : separators_)
        separator->setVisible(visible(context, 0));
}

bool CommandActions::isCommandKey(QKeyCombination key) const {
    // Only the keypad flag is dropped; Ctrl, Shift and the others must still match the stored
    // combination exactly.
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    return keys_.contains(plain.toCombined());
}
