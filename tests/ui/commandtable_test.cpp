// The command table's own promises: keys, names, twins and numbered rows.
#include "ui/commands.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using I = CommandId;

// The portable form spells a shortcut the same way on each platform, whereas the native form
// varies, so it suits a map key and a failure message.
QString keyText(const QKeySequence& key) {
    return key.toString(QKeySequence::PortableText);
}

TEST(CommandTable, NoTwoMainMenuItemsShareAKeyAndButtonsHaveNone) {
    std::map<QString, QString> owner;
    for (const Command& c : commandTable()) {
        // This check stands before the skip below, so it also covers buttons whose command has no
        // menu shortcut.
        EXPECT_TRUE(c.button.key.isEmpty()) << qPrintable(c.button.name);
        if (c.menu.key.isEmpty())
            continue;
        // emplace leaves an existing entry alone. On a clash, at therefore points to the first
        // owner, and the message can name both items.
        const auto [at, fresh] = owner.emplace(keyText(c.menu.key), c.menu.name);
        EXPECT_TRUE(fresh) << qPrintable(keyText(c.menu.key)) << " is on both "
                           << qPrintable(at->second) << " and " << qPrintable(c.menu.name);
    }
    // The map holds distinct keys, so this pins the number of shortcuts. Adding or dropping one
    // means changing the count on purpose.
    EXPECT_EQ(owner.size(), 24u);
}

TEST(CommandTable, EveryPopupItemHasAMainMenuTwinAndShowsItsKeyOrNone) {
    int twins = 0;
    for (const Command& c : commandTable()) {
        if (c.popup.name.isEmpty())
            continue;
        ++twins;
        EXPECT_FALSE(c.menu.name.isEmpty()) << qPrintable(c.popup.name);
        // A pop-up item may leave its key out, but a key it does show must be the main menu's, or
        // the two menus would advertise different shortcuts for one command.
        if (!c.popup.key.isEmpty()) {
            EXPECT_EQ(c.popup.key, c.menu.key) << qPrintable(c.popup.name);
        }
    }
    // The count keeps the loop from passing without having checked anything, as it would on a
    // table with no pop-up items.
    EXPECT_EQ(twins, 20);
}

TEST(CommandTable, EveryPlaceHasItsOwnNameAndEveryRowItsOwnId) {
    QSet<QString> names;
    QSet<QString> rows;
    for (const Command& c : commandTable()) {
        // The slash keeps pairs apart that would otherwise run together: id 1 with k 12 gives
        // "1/12", id 11 with k 2 gives "11/2".
        const QString row = QStringLiteral("%1/%2").arg(int(c.id)).arg(c.k);
        EXPECT_FALSE(rows.contains(row)) << qPrintable(row);
        rows.insert(row);
        // One set serves all three places, so a pop-up item or button may not reuse the name of a
        // menu item, not even its own twin's.
        for (const Placement* p : {&c.menu, &c.popup, &c.button}) {
            if (p->name.isEmpty())
                continue;
            EXPECT_FALSE(names.contains(p->name)) << qPrintable(p->name);
            names.insert(p->name);
            EXPECT_FALSE(p->caption.isEmpty()) << qPrintable(p->name);
        }
    }
}

TEST(CommandTable, NumberedCommandsHaveARowForEveryNumber) {
    std::map<CommandId, std::vector<int>> numbers;
    for (const Command& c : commandTable()) {
        // A k of 0 marks a command without a number; such rows are left out here.
        if (c.k != 0)
            numbers[c.id].push_back(c.k);
    }
    // The numbers were collected in table order, so the comparison also fails on rows that are out
    // of sequence, doubled or missing.
    EXPECT_EQ(numbers[I::OpenHistory], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(numbers[I::ShowPad], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The tenth pad takes 0 as its mnemonic, because & marks the one character after it.
    EXPECT_EQ(command(I::ShowPad, 10).menu.caption, "P1&0");
    EXPECT_EQ(command(I::ShowPad, 10).popup.name, "param10menu");
    EXPECT_THROW(command(I::ShowPad, 11), std::out_of_range);
}

} // namespace
