// The first paint: the first command-line file at a requested line or at its end, the Open
// dialog at start (once, however often the window is painted behind it), then the focus.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Lets the window be shown and painted again while the Open dialog is up, as moving the dialog
// over it or restoring the window does.
class RepaintingPrompter : public ScriptedPrompter {
public:
    // The hook runs inside the dialog call, before the scripted answer is returned, so whatever it
    // does happens while the form is still waiting for a file name.
    std::function<void()> whileOpen;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override {
        // Calling an empty std::function throws, and tests that leave the hook unset may still
        // reach this method.
        if (whileOpen)
            whileOpen();
        return ScriptedPrompter::chooseFileToOpen(request);
    }
};

// Members are built in this order and destroyed in reverse: the form keeps using the prompter
// whose address it gets, and the reference named right is bound to an editor the form provides.
// Moving the form above the prompter would break both ends.
class FirstPaintTest : public ::testing::Test {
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

    // What the command line does for a first file: into slot 1, shown at the first paint.
    void nameOnCommandLine(const QString& path) {
        form.pads().reg().PadTarget = path;
        form.pads().reg().setPosition(0, 0);
        form.pads().BringToFront();
        form.pads().FirstFilePending = true;
    }

    // The editor's focus is the sign that the first paint's work is over. A failing ASSERT here
    // leaves only this helper, and the calling test goes on.
    void showAndSettle() {
        form.resize(564, 351);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }));
    }
};

TEST_F(FirstPaintTest, GoToLineOptionPutsThatLineAtTheTop) {
    nameOnCommandLine(makeLines("a.txt", 100));
    form.requests().GoToLineOption = true;
    form.requests().GoToLineNumber = 25;
    showAndSettle();
    EXPECT_EQ(form.pads().CurrentFile, dir.filePath("a.txt"));
    EXPECT_EQ(right.firstVisibleLine(), 24);
    EXPECT_EQ(right.selStart(), right.lineIndex(24));
    EXPECT_FALSE(form.pads().FirstFilePending);
    EXPECT_FALSE(right.modified());
}

TEST_F(FirstPaintTest, GoToEndOptionPlacesTheCaretAsGoToLastLine) {
    nameOnCommandLine(makeLines("a.txt", 100));
    form.requests().GoToEndOption = true;
    showAndSettle();
    EXPECT_EQ(right.selStart(), right.length());
}

TEST_F(FirstPaintTest, OpenDialogAtStartIsShownOnceEvenWhenPaintedBehind) {
    const QString a = makeLines("a.txt", 3);
    form.requests().OpenDialogAtStart = true;
    int repaints = 0;
    // Hiding, showing and processing events forces a new paint while the dialog call is still on
    // the stack.
    prompter.whileOpen = [&] {
        ++repaints;
        form.hide();
        form.show();
        QApplication::processEvents();
    };
    prompter.openAnswers = {a};
    showAndSettle();
    // A paint that did not notice the open dialog would ask again and make this 2.
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(form.pads().CurrentFile, a);
    EXPECT_EQ(right.text(), "line 1\nline 2\nline 3\n");
}

TEST_F(FirstPaintTest, FileNamedBeforeOpenOptionLoadsAfterTheDialog) {
    const QString first = makeLines("first.txt", 2);
    const QString chosen = makeLines("chosen.txt", 1);
    nameOnCommandLine(first);
    form.requests().OpenDialogAtStart = true;
    // The starting text tells a hook that never ran apart from an editor that was empty when it
    // ran.
    QString shownDuringDialog = "not asked";
    prompter.whileOpen = [&] {
        form.hide();
        form.show();
        QApplication::processEvents();
        shownDuringDialog = right.text();
    };
    prompter.openAnswers = {chosen};
    showAndSettle();
    // The focus alone does not prove that the named file has been loaded, so the load is awaited
    // by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.pads().CurrentFile == first; }));
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(shownDuringDialog, "") << "nothing loads behind the dialog";
    EXPECT_EQ(right.text(), "line 1\nline 2\n");
}

TEST_F(FirstPaintTest, WithoutArgumentsTheEmptyEditorGetsTheFocus) {
    showAndSettle();
    EXPECT_TRUE(right.isEmpty());
    EXPECT_TRUE(form.pads().CurrentFile.isEmpty());
}

TEST_F(FirstPaintTest, FormatRectangleFollowsTheEditorSize) {
    showAndSettle();
    for (QSize size : {QSize(564, 351), QSize(800, 600)}) {
        form.resize(size);
        QApplication::processEvents();
        const QRect r = right.formatRect();
        EXPECT_EQ(r.topLeft(), QPoint(2, 2));
        // QRect::right() is the last column inside the rectangle. An editor 500 wide gives columns
        // 2 to 496, a width of 495.
        EXPECT_EQ(r.right(), right.width() - 4);
        EXPECT_EQ(r.bottom(), right.height() - 4);
    }
    right.setWordWrap(true);
    form.UpdateFormatRect();
    // With word wrap on, the rectangle ends 16 pixels further left than the 4 checked above; the
    // update is called by hand after the switch.
    EXPECT_EQ(right.formatRect().right(), right.width() - 20);
}

} // namespace
