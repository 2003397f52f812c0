// The window's side of the first paint: the work runs once the window has been painted, again
// while work is left over, an error that ends it is shown once; then the format rectangle.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Lets the window be shown and painted again while the Open dialog is up.
class RepaintingPrompter : public ScriptedPrompter {
  public:
    std::function<void()> whileOpen;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override {
        if (whileOpen)
            whileOpen();
        return ScriptedPrompter::chooseFileToOpen(request);
    }
};

class FirstPaintWindowTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    RepaintingPrompter prompter;
    MainForm form{systemFileSystem(), &prompter};
    Editor& right = *form.ui().RichEdit1;

    QString makeLines(const QString& name, int count) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= count; ++i)
            f.write("line " + QByteArray::number(i) + "\n");
        return dir.filePath(name);
    }

    void nameOnCommandLine(const QString& path) {
        form.pads().bringToFront(path, ViewPosition{});
        form.pads().takeFirstStartupFile(path);
    }

    void showAndSettle() {
        form.resize(564, 351);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }));
    }
};

TEST_F(FirstPaintWindowTest, FileChosenInTheStartDialogIsShown) {
    const QString first = makeLines("first.txt", 2);
    const QString chosen = makeLines("chosen.txt", 1);
    nameOnCommandLine(first);
    form.requests().OpenDialogAtStart = true;
    QString shownDuringDialog = "not asked";
    prompter.whileOpen = [&] {
        form.hide();
        form.show();
        QApplication::processEvents();
        shownDuringDialog = right.text();
    };
    prompter.openAnswers = {chosen};
    showAndSettle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.pads().currentFile() == chosen; }));
    QTest::qWait(50);
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(shownDuringDialog, "") << "nothing loads behind the dialog";
    EXPECT_EQ(right.text(), "line 1\n");
    EXPECT_EQ(form.pads().currentFile(), chosen) << "the named file does not replace it later";
}

TEST_F(FirstPaintWindowTest, FailingFirstLoadShowsItsErrorOnce) {
    const QString gone = makeLines("gone.txt", 2);
    nameOnCommandLine(gone);
    ASSERT_TRUE(QFile::remove(gone));
    form.resize(564, 351);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.asked.empty(); }));
    QTest::qWait(50);
    EXPECT_EQ(prompter.texts(),
              QStringList{"Cannot open file " + gone + ": No such file or directory."});
}

TEST_F(FirstPaintWindowTest, FormatRectangleFollowsTheEditorSize) {
    showAndSettle();
    for (QSize size : {QSize(564, 351), QSize(800, 600)}) {
        form.resize(size);
        QApplication::processEvents();
        const QRect r = right.formatRect();
        EXPECT_EQ(r.topLeft(), QPoint(2, 2));
        EXPECT_EQ(r.right(), right.width() - 4);
        EXPECT_EQ(r.bottom(), right.height() - 4);
    }
    right.setWordWrap(true);
    form.UpdateFormatRect();
    EXPECT_EQ(right.formatRect().right(), right.width() - 20);
}

} // namespace
