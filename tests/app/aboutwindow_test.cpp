// The Help menu in the window: F1 shows the notes, About shows the box with the version line,
// and the box's gesture empties the edited-file history the next time the File menu opens.
#include "pads/pads.h"
#include "shownwindow.h"

#include <QMenu>

namespace {
class AboutWindow : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        form.options().ShowFileList = true;
        for (const char* name : {"one.txt", "two.txt"})
            listFile(QString::fromLatin1(name));
    }
    // As a file saved earlier is listed.
    void listFile(const QString& name) {
        form.pads().restoreHistoryEntry(makeFile(name, "text\n"));
    }
    void openFileMenu() { emit ui.File1->aboutToShow(); }
    QStringList listedHistory() {
        QStringList shown;
        for (QAction* item : ui.MenuFile) {
            if (item->isVisible())
                shown << item->text();
        }
        return shown;
    }
};

TEST_F(AboutWindow, F1ShowsTheNotes) {
    press(Qt::Key_F1);
    EXPECT_EQ(prompter.notesShown, 1);
}

TEST_F(AboutWindow, AboutShowsTheVersionLine) {
    ui.About1->trigger();
    ASSERT_EQ(prompter.aboutRequests.size(), 1u);
    EXPECT_EQ(prompter.aboutRequests[0].versionText, "(Quillet) Version 1.2");
}

TEST_F(AboutWindow, GestureEmptiesTheHistoryWhenTheFileMenuNextOpens) {
    openFileMenu();
    EXPECT_EQ(listedHistory(), QStringList({"&1  two.txt", "&2  one.txt"}));

    prompter.aboutAnswers.push_back({.clearHistoryRequested = true});
    ui.About1->trigger();
    openFileMenu();
    EXPECT_EQ(listedHistory(), QStringList());
    EXPECT_TRUE(form.pads().history().entry(1).isEmpty());

    // The request is spent: a file saved afterwards is listed again.
    listFile(QStringLiteral("three.txt"));
    openFileMenu();
    EXPECT_EQ(listedHistory(), QStringList({"&1  three.txt"}));
}

TEST_F(AboutWindow, AboutClosedWithoutTheGestureKeepsTheHistory) {
    ui.About1->trigger();
    openFileMenu();
    EXPECT_EQ(listedHistory(), QStringList({"&1  two.txt", "&2  one.txt"}));
}
} // namespace
