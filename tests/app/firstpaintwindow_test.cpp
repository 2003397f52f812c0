// The window's side of the first paint: the work runs once the window has been painted, again
// while work is left over, an error that ends it is shown once; then the format rectangle.
#include "pads/pads.h"
#include "shownwindow.h"

namespace {

// Each test names its files before the window shows.
class FirstPaintWindowTest : public ShownWindow {
  protected:
    // These are set in the constructor because GoogleTest runs it before SetUp(). With atSetUp
    // off, each test calls startWindow() itself once its files are named.
    FirstPaintWindowTest() {
        start.size = QSize(564, 351);
        start.atSetUp = false;
    }

    QString makeLines(const QString& name, int count) {
        QByteArray lines;
        for (int i = 1; i <= count; ++i)
            lines += "line " + QByteArray::number(i) + "\n";
        return makeFile(name, lines);
    }

    void nameOnCommandLine(const QString& path) {
        form.pads().bringToFront(path, ViewPosition{});
        form.pads().takeFirstStartupFile(path);
    }
};

TEST_F(FirstPaintWindowTest, FileChosenInTheStartDialogIsShown) {
    const QString first = makeLines("first.txt", 2);
    const QString chosen = makeLines("chosen.txt", 1);
    nameOnCommandLine(first);
    form.requests().OpenDialogAtStart = true;
    // A starting value that is not empty, so the check for "" below fails if the dialog never came
    // up.
    QString shownDuringDialog = "not asked";
    // Hiding and showing the window while the dialog is up provokes another paint. If that paint
    // started the load, the two lines of first.txt would be seen here.
    prompter.whileOpenDialogUp = [&] {
        form.hide();
        form.show();
        QApplication::processEvents();
        shownDuringDialog = right.text();
    };
    prompter.openAnswers = {chosen};
    startWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.pads().currentFile() == chosen; }));
    // Leaves time for a late load of the named file, which would replace the chosen one.
    QTest::qWait(50);
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(shownDuringDialog, "") << "nothing loads behind the dialog";
    EXPECT_EQ(right.text(), "line 1\n");
    EXPECT_EQ(form.pads().currentFile(), chosen) << "the named file does not replace it later";
}

TEST_F(FirstPaintWindowTest, FailingFirstLoadShowsItsErrorOnce) {
    const QString gone = makeLines("gone.txt", 2);
    nameOnCommandLine(gone);
    // Removed only after it was named, so the failure comes when the load is tried.
    ASSERT_TRUE(QFile::remove(gone));
    startWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.asked.empty(); }));
    // A second message would arrive in this time and make the list below longer than one.
    QTest::qWait(50);
    EXPECT_EQ(prompter.texts(),
              QStringList{"Cannot open file " + gone + ": No such file or directory."});
}

TEST_F(FirstPaintWindowTest, FormatRectangleFollowsTheEditorSize) {
    startWindow();
    for (QSize size : {QSize(564, 351), QSize(800, 600)}) {
        form.resize(size);
        QApplication::processEvents();
        const QRect r = right.formatRect();
        EXPECT_EQ(r.topLeft(), QPoint(2, 2));
        // QRect::right() is the last column inside, so width - 4 leaves three free pixels at the
        // right edge.
        EXPECT_EQ(r.right(), right.width() - 4);
        EXPECT_EQ(r.bottom(), right.height() - 4);
    }
    right.setWordWrap(true);
    form.UpdateFormatRect();
    // With word wrap on, the right edge moves 16 pixels further in than the width - 4 above.
    EXPECT_EQ(right.formatRect().right(), right.width() - 20);
}

} // namespace
