// The command table's own promises: keys, names, twins and numbered rows.
#include "settings/optionsmenu.h"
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
        EXPECT_TRUE(c.button.key.isEmpty()) << qPrintable(c.button.name);
        if (c.menu.key.isEmpty())
            continue;
        const auto [at, fresh] = owner.emplace(keyText(c.menu.key), c.menu.name);
        EXPECT_TRUE(fresh) << qPrintable(keyText(c.menu.key)) << " is on both "
                           << qPrintable(at->second) << " and " << qPrintable(c.menu.name);
    }
}

// A pop-up item is a second place of a main-menu item's row, so it runs the same handler (see
// the command actions' test of every twin).
TEST(CommandTable, EveryPopupItemHasAMainMenuTwinAndShowsItsKeyOrNone) {
    for (const Command& c : commandTable()) {
        if (c.popup.name.isEmpty())
            continue;
        EXPECT_FALSE(c.menu.name.isEmpty()) << qPrintable(c.popup.name);
        if (!c.popup.key.isEmpty()) {
            EXPECT_EQ(c.popup.key, c.menu.key) << qPrintable(c.popup.name);
        }
        EXPECT_EQ(c.popup.checkable, c.menu.checkable) << qPrintable(c.popup.name);
    }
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

// The Options menu is made from the settings table: each item of the table is exactly one place
// among all the table's rows, the menu place of the row made from it, and every Options row is
// made from an item.
TEST(CommandTable, EverySettingsItemIsExactlyOnePlaceOfItsOwnRow) {
    for (const SettingEntry& e : settingsTable()) {
        if (!e.item.name)
            continue;
        const QString name = QString::fromLatin1(e.item.name);
        int places = 0;
        for (const Command& c : commandTable()) {
            for (const Placement* p : {&c.menu, &c.popup, &c.button})
                places += p->name == name ? 1 : 0;
        }
        EXPECT_EQ(places, 1) << e.item.name;
        const Command& row = optionCommand(e.field);
        EXPECT_EQ(row.menu.name, name);
        EXPECT_EQ(row.menu.caption, QString::fromLatin1(e.item.caption));
    }
    for (const Command& c : commandTable()) {
        if (c.id == I::Option) {
            EXPECT_EQ(c.menu.name, QString::fromLatin1(optionsMenuItem(c.k).item.name));
        }
    }
    EXPECT_THROW(optionCommand(&Options::LWidth), std::out_of_range) << "stored, not in the menu";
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
