// The shell's keys: no two items the window can reach share one, every key of the command table
// reaches its item, and a pop-up twin leaves the key to its main-menu item.
#include "windowshell.h"

#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <ostream>

// Delivers a key press through the application's shortcut map, as a real key press does.
// Exported by Qt GUI for its own test library.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

TEST_F(MainWindowShell, NoTwoItemsReachableInTheWindowShareAKey) {
    QList<QAction*> reachable = window.actions() + ui.Panel1->actions();
    std::function<void(QWidget*)> collect = [&](QWidget* holder) {
        for (QAction* action : holder->actions()) {
            reachable.append(action);
            if (action->menu())
                collect(action->menu());
        }
    };
    collect(window.menuBar());
    QMap<QString, QString> owner;
    for (QAction* action : reachable) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(owner.contains(text))
                << text.toStdString() << " is on both " << owner.value(text).toStdString()
                << " and " << action->objectName().toStdString();
            owner.insert(text, action->objectName());
        }
    }
    QSet<QString> tableKeys;
    for (const Command& c : commandTable()) {
        for (const QKeySequence& key : {c.menu.key, c.menu.altKey})
            if (!key.isEmpty())
                tableKeys.insert(key.toString(QKeySequence::PortableText));
    }
    EXPECT_EQ(QSet<QString>(owner.keyBegin(), owner.keyEnd()), tableKeys)
        << "every key of the table reaches its item";
}

struct TwinRow {
    const char* name;
    PickAction main;
    PickAction popup;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const TwinRow& row, std::ostream* out) {
    *out << row.name;
}

#define TWIN(main, popup)                                                                          \
#main, [](const MainFormUi& u) { return u.main; }, [](const MainFormUi& u) { return u.popup; }

const TwinRow twinRows[] = {
    {TWIN(Undo1, Undo2), Qt::Key_Z, Qt::ControlModifier},
    {TWIN(Cut1, Cut2), Qt::Key_X, Qt::ControlModifier},
    {TWIN(Copy1, Copy2), Qt::Key_C, Qt::ControlModifier},
    {TWIN(Paste1, Paste2), Qt::Key_V, Qt::ControlModifier},
    {TWIN(SelectedPrev1, Previous2), Qt::Key_F2, Qt::NoModifier},
    {TWIN(FindNext1, FindNext2), Qt::Key_F3, Qt::NoModifier},
    {TWIN(SelectedNext1, Next2), Qt::Key_F4, Qt::NoModifier},
    {TWIN(Split1, Split2), Qt::Key_F11, Qt::NoModifier},
};

using ShellPopupTwins = MainWindowTable<TwinRow>;

// The pop-up's items stay out of the key's way even when they are attached to the window as
// well, as a context menu built from the window's actions would have them.
TEST_P(ShellPopupTwins, KeyOnTheWindowRunsTheMainMenuItemOnly) {
    const TwinRow& row = GetParam();
    window.addActions(ui.PopupMenu1->actions());
    showActive();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    QAction* main = row.main(ui);
    QAction* popup = row.popup(ui);
    main->setEnabled(true);
    popup->setEnabled(true);
    int mainRuns = 0;
    int popupRuns = 0;
    QObject::connect(main, &QAction::triggered, [&] { ++mainRuns; });
    QObject::connect(popup, &QAction::triggered, [&] { ++popupRuns; });

    EXPECT_TRUE(
        qt_sendShortcutOverrideEvent(&window, 0, row.key, row.modifiers, QString(), false, 1));
    EXPECT_EQ(mainRuns, 1);
    EXPECT_EQ(popupRuns, 0);
    EXPECT_EQ(popup->shortcut(), main->shortcut()) << "the pop-up shows the same key";
}

INSTANTIATE_TEST_SUITE_P(SameKey, ShellPopupTwins, testing::ValuesIn(twinRows), rowName<TwinRow>);

} // namespace
