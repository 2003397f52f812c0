// Making the places' actions from their rows, binding handlers and applying the rules.
#include "ui/commandactions.h"

#include "ui/hints.h"

#include <QAction>
#include <algorithm>

namespace {
// Builds one QAction per place of a table row and keeps it in step with the row's rules. create
// records the action in entries_ and its keys in keys_; binding, refreshing and key handling all
// walk entries_ afterwards. A place must therefore exist before onTriggered can bind it, and one
// created later stays unbound until onTriggered runs again. Keys are compared as combined integers
// without the keypad flag, so Ctrl with the keypad's plus matches Ctrl++.
int withoutKeypad(QKeyCombination key) {
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()).toCombined();
}
} // namespace

QAction* CommandActions::create(CommandId id, Place place, QObject* owner, int k) {
    const Command& row = command(id, k);
    const Placement& shown = placement(row, place);
    // A button's text is the part before the bar: "New File|" gives "New File", and "Open", which
    // has no bar, is taken whole.
    const QString caption =
        place == Place::Button ? shown.caption.section(QLatin1Char('|'), 0, 0) : shown.caption;
    auto* action = new QAction(caption, owner);
    action->setObjectName(shown.name);
    if (shown.altKey.isEmpty())
        action->setShortcut(shown.key);
    else
        action->setShortcuts({shown.key, shown.altKey});
    action->setCheckable(shown.checkable);
    if (shown.startsDisabled)
        action->setEnabled(false);
    if (shown.startsHidden)
        action->setVisible(false);
    if (shown.startsChecked)
        action->setChecked(true);
    // Only the first chord of a sequence is recorded, which is also what prepareKey compares.
    for (const QKeySequence& key : {shown.key, shown.altKey})
        if (!key.isEmpty())
            keys_.insert(key[0].toCombined());
    // The row's address stays good because the table is a static that does not change once built.
    // The action is a bare pointer that belongs to owner, so owner has to outlive the refreshes.
    entries_.push_back({&row, place, action});
    if (place == Place::Button)
        showHint(entries_.back(), shown.caption);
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

void CommandActions::onTriggered(CommandId id, const std::function<void(int k)>& handler) {
    for (Entry& entry : entries_) {
        if (entry.command->id != id)
            continue;
        const int k = entry.command->k;
        // The action is also the connection's context, so the connection ends with it. Each lambda
        // holds its own copy of the handler and of the row's number.
        QObject::connect(entry.action, &QAction::triggered, entry.action,
                         [handler, k] { handler(k); });
        entry.bound = true;
    }
}

void CommandActions::onTriggered(const Command& row, const std::function<void()>& handler) {
    for (Entry& entry : entries_) {
        // Rows are matched by address, so a copy of a row would bind nothing.
        if (entry.command != &row)
            continue;
        QObject::connect(entry.action, &QAction::triggered, entry.action, handler);
        entry.bound = true;
    }
}

std::vector<const Command*> CommandActions::unboundRows() const {
    std::vector<const Command*> rows;
    for (const Command& row : commandTable()) {
        const auto ofRow = [&row](const Entry& entry) { return entry.command == &row; };
        const bool made = std::ranges::any_of(entries_, ofRow);
        // Entries of other rows count as passed here. A row without entries would pass too, which
        // is why made is tested separately.
        const bool allBound = std::ranges::all_of(
            entries_, [&](const Entry& entry) { return !ofRow(entry) || entry.bound; });
        if (!made || !allBound)
            rows.push_back(&row);
    }
    return rows;
}

void CommandActions::apply(const Entry& entry, const CommandContext& context) {
    const PlaceState state = evaluate(*entry.command, entry.place, context);
    QAction* action = entry.action;
    // Shown first: a hidden action reports itself disabled until it shows again.
    if (state.visible)
        action->setVisible(*state.visible);
    if (state.enabled)
        action->setEnabled(*state.enabled);
    if (state.checked)
        action->setChecked(*state.checked);
    if (state.caption && action->text() != *state.caption)
        action->setText(*state.caption);
    if (state.hint && hintOf(action) != *state.hint)
        showHint(entry, *state.hint);
}

void CommandActions::showHint(const Entry& entry, const QString& hint) {
    if (entry.place == Place::Button)
        setHint(entry.action, hint);
    else
        setItemHint(entry.action, hint);
}

void CommandActions::refresh(const CommandContext& context) {
    ++refreshes_;
    for (const Entry& entry : entries_)
        apply(entry, context);
    for (const auto& [visible, separator] : separators_)
        separator->setVisible(visible(context, 0));
}

bool CommandActions::isCommandKey(QKeyCombination key) const {
    return keys_.contains(withoutKeypad(key));
}

bool CommandActions::prepareKey(QKeyCombination key, const CommandContext& context) {
    const int pressed = withoutKeypad(key);
    bool runs = false;
    // The loop does not stop at the first match, since one key may sit on several places: Ctrl+X
    // is on both Cut1 and Cut2, and both must follow their rules.
    for (const Entry& entry : entries_) {
        const Placement& shown = placement(*entry.command, entry.place);
        const auto is = [pressed](const QKeySequence& own) {
            return !own.isEmpty() && own[0].toCombined() == pressed;
        };
        if (!is(shown.key) && !is(shown.altKey))
            continue;
        apply(entry, context);
        // Read after apply, so the answer reflects the fresh state; an action the rules have just
        // hidden counts as disabled.
        if (entry.place != Place::Popup)
            runs = runs || entry.action->isEnabled();
    }
    return runs;
}
