// The About command and the box's hidden gesture: the history goes at the File menu's next
// opening after a showing that asked for it, once.
#include "pads/aboutgesture.h"

#include "pads/history.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AboutGestureTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    History history{systemFileSystem()};
    ScriptedPrompter prompter;
    AboutGesture about;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        history.putFirst(saved("one.txt"));
        history.putFirst(saved("two.txt"));
    }
    // A file as a save leaves it, for the history to list.
    QString saved(const char* name) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The File menu opening, the pads emptying the history when asked.
    bool fileMenuOpens() {
        const bool asked = about.File1Opening();
        if (asked)
            history.clear();
        return asked;
    }
    void showAbout(bool gesture) {
        prompter.aboutAnswers.push_back({.clearHistoryRequested = gesture});
        about.About1Click(prompter);
    }
};

TEST_F(AboutGestureTest, AboutShowsTheVersionLine) {
    showAbout(false);
    ASSERT_EQ(prompter.aboutRequests.size(), 1u);
    EXPECT_EQ(prompter.aboutRequests.front().versionText, "(Quillet) Version 1.2");
}

TEST_F(AboutGestureTest, GestureEmptiesTheHistoryAtTheNextFileMenuOnly) {
    showAbout(true);
    EXPECT_EQ(history.entry(1), dir.filePath("two.txt")) << "not at once";
    EXPECT_TRUE(fileMenuOpens());
    EXPECT_TRUE(history.entry(1).isEmpty());
    EXPECT_TRUE(history.entry(2).isEmpty());

    history.putFirst(saved("three.txt"));
    EXPECT_FALSE(fileMenuOpens()) << "the request is spent";
    EXPECT_EQ(history.entry(1), dir.filePath("three.txt"));
}

TEST_F(AboutGestureTest, ShowingWithoutTheGestureKeepsTheHistory) {
    EXPECT_FALSE(fileMenuOpens());
    showAbout(false);
    EXPECT_FALSE(fileMenuOpens());
    EXPECT_EQ(history.entry(1), dir.filePath("two.txt"));
    EXPECT_EQ(history.entry(2), dir.filePath("one.txt"));
}

TEST_F(AboutGestureTest, ALaterShowingWithoutTheGestureKeepsTheRequest) {
    showAbout(true);
    showAbout(false);
    EXPECT_TRUE(fileMenuOpens());
    EXPECT_TRUE(history.entry(1).isEmpty());
}

} // namespace
