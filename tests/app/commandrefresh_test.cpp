// Every row of the command table runs in the window, and a command or a command key brings the
// window's places up to date exactly once, whatever the command touches on its way.
#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"
#include "search/searchstate.h"
#include "support/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr Place kPlaces[] = {Place::Menu, Place::Popup, Place::Button};

QString placeName(const Command& row, Place place) {
    return placement(row, place).name;
}

TEST(CommandBinding, EveryRowOfTheTableHasItsPlacesAndAHandlerInTheWindow) {
    ScriptedPrompter prompter;
    MainForm form(systemFileSystem(), &prompter);
    QStringList unbound;
    for (const Command* row : form.ui().commands.unboundRows()) {
        for (Place place : kPlaces) {
            if (!placeName(*row, place).isEmpty())
                unbound << placeName(*row, place);
        }
    }
    EXPECT_EQ(unbound, QStringList());
}

// A window in which most commands can run: a saved pad in the history, a second pad shown with
// typed changes, one bracket selected, a search text remembered and text on the clipboard. Every
// question a command may ask is answered with its way out.
struct PreparedWindow {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainForm form{systemFileSystem(), &prompter};
    MainFormUi& ui = form.ui();
    Editor& right = *form.ui().RichEdit1;

    // The shown pad is "name" holding the text "a(b) c", rich text when the name says so.
    explicit PreparedWindow(const char* name, const QByteArray& content) {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        open(file("saved.txt", "saved\n"));
        QTest::keyClicks(right.view(), "s");
        ui.Save1->trigger();
        open(file(name, content));
        right.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }));
        right.setSelStart(0);
        QTest::keyClicks(right.view(), "x");
        right.setSelStart(2);
        right.setSelLength(1);
        form.search().LastFindText = "a";
        QApplication::clipboard()->setText("zz");
        form.Edit1Click();
        answerEveryQuestionWithItsWayOut();
    }

    QString file(const char* name, const QByteArray& content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }
    void open(const QString& path) {
        prompter.openAnswers.push_back(path);
        ui.Open1->trigger();
    }
    void answerEveryQuestionWithItsWayOut() {
        prompter.answers = {MessageButton::No, MessageButton::No, MessageButton::No};
        prompter.openAnswers = {std::nullopt};
        prompter.saveAnswers = {std::nullopt};
        prompter.numberAnswers = {QString()};
        prompter.filterAnswers = {std::nullopt};
        prompter.pickAnswers = {std::nullopt};
        prompter.printAnswers = {std::nullopt};
        prompter.fontAnswers = {{{}, std::nullopt}};
        prompter.marginAnswers = {std::nullopt};
    }
    int refreshes() { return ui.commands.refreshCount(); }
};

std::unique_ptr<PreparedWindow> plainWindow() {
    return std::make_unique<PreparedWindow>("shown.txt", "a(b) c\n");
}
std::unique_ptr<PreparedWindow> richWindow() {
    return std::make_unique<PreparedWindow>("shown.rtf", "{\\rtf1 a(b) c\\par}");
}
// The split open, its left side showing the right side's file, or the other pad on the right.
std::unique_ptr<PreparedWindow> splitWindow(bool twoFiles) {
    auto w = plainWindow();
    w->ui.Split1->trigger();
    if (twoFiles)
        w->ui.PFilemenu[1]->trigger();
    w->form.Edit1Click();
    w->answerEveryQuestionWithItsWayOut();
    return w;
}
std::unique_ptr<PreparedWindow> splitOnOneFile() {
    return splitWindow(false);
}
std::unique_ptr<PreparedWindow> splitOnTwoFiles() {
    return splitWindow(true);
}

bool runnable(const PreparedWindow& w, const Command& row, Place place) {
    const QAction* action = w.ui.commands.action(row.id, place, row.k);
    return action && action->isVisible() && action->isEnabled();
}

// Each command runs once, from its first place that can run in one of the prepared windows, in a
// window of its own. One that none offers (a pad slot or history entry not in use) is left out.
TEST(CommandRefresh, EveryCommandRefreshesThePlacesOnce) {
    using Make = std::unique_ptr<PreparedWindow> (*)();
    std::vector<std::pair<std::unique_ptr<PreparedWindow>, Make>> probes;
    for (Make make : {plainWindow, richWindow, splitOnOneFile, splitOnTwoFiles})
        probes.emplace_back(make(), make);
    for (const Command& row : commandTable()) {
        for (const auto& entry : probes) {
            const PreparedWindow& probe = *entry.first;
            const Make make = entry.second;
            const auto place =
                std::ranges::find_if(kPlaces, [&](Place p) { return runnable(probe, row, p); });
            if (place == std::end(kPlaces))
                continue;
            const std::unique_ptr<PreparedWindow> w = make();
            QAction* action = w->ui.commands.action(row.id, *place, row.k);
            QSignalSpy ran(action, &QAction::triggered);
            const int before = w->refreshes();
            action->trigger();
            ASSERT_EQ(ran.count(), 1) << qPrintable(placeName(row, *place));
            EXPECT_EQ(w->refreshes() - before, 1) << qPrintable(placeName(row, *place));
            break;
        }
    }
}

// The keys a text field takes for itself (undo, cut, copy, paste, select all) reach the right
// side and never the shortcut map; what they change reports through the editor's signals.
bool takenByTheEditor(const QKeySequence& key) {
    for (QKeySequence::StandardKey own : {QKeySequence::Undo, QKeySequence::Cut, QKeySequence::Copy,
                                          QKeySequence::Paste, QKeySequence::SelectAll}) {
        if (QKeySequence::keyBindings(own).contains(key))
            return true;
    }
    return false;
}

// A key refreshes once whether its command runs (its end refreshes) or the command is off (the
// key itself is the moment).
TEST(CommandRefresh, EveryCommandKeyRefreshesThePlacesOnce) {
    bool someRan = false;
    bool someWereOff = false;
    for (const Command& row : commandTable()) {
        const QKeySequence& key = row.menu.key;
        if (key.isEmpty() || takenByTheEditor(key))
            continue;
        const std::unique_ptr<PreparedWindow> w = plainWindow();
        QSignalSpy ran(w->ui.commands.action(row.id, Place::Menu, row.k), &QAction::triggered);
        const int before = w->refreshes();
        QTest::keySequence(QApplication::focusWidget(), key);
        EXPECT_EQ(w->refreshes() - before, 1) << qPrintable(key.toString());
        (ran.count() == 1 ? someRan : someWereOff) = true;
    }
    EXPECT_TRUE(someRan);
    EXPECT_TRUE(someWereOff) << "both ways of a key are seen";
}

} // namespace
