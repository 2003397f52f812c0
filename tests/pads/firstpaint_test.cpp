// The first paint: the first command-line file at a requested line or at its end, the Open
// dialog at start (once, however often the window is painted behind it), then the focus.
#include "pads/padsfixture.h"
#include "platform/commanderror.h"
#include "settings/commandline.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <climits>
#include <functional>

namespace {

// Lets the window be painted again while the Open dialog is up, as moving the dialog over it
// or restoring the window does.
class RepaintingPrompter : public ScriptedPrompter {
  public:
    // Runs before the scripted answer is returned, while Pads still waits inside chooseFileToOpen,
    // so a FormPaint called from here is a paint within a paint. Left empty, it is skipped, since
    // calling an empty std::function throws.
    std::function<void()> whileOpen;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override {
        if (whileOpen)
            whileOpen();
        return ScriptedPrompter::chooseFileToOpen(request);
    }
};

// Works on a shown, active window of its own, because the focus and the caret's place in the
// viewport can be checked only there. The tests call FormPaint by hand; its result says whether a
// later paint still has work to do.
class FirstPaintTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Stays declared before elsewhere and right, its children: members are destroyed in reverse
    // order, so both have left window before its destructor would delete the children it still
    // has.
    QWidget window;
    QLineEdit elsewhere{&window}; // holds the focus until the first paint moves it
    Editor right{&window};
    Editor left;
    FaultyFileSystem fs;
    RepaintingPrompter prompter;
    Options options;
    FileDialogState dialogs;
    RecordingView view;
    FakeClock clock;
    CommandLineOptions requests;
    // Stays last, since it is given references to the members above, which must be built before it
    // and outlive it.
    Pads pads{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&elsewhere);
        layout->addWidget(&right);
        window.resize(564, 351);
        window.show();
        window.activateWindow();
        // Focus is reported for the active window alone, so a window that never becomes active
        // fails here instead of at some later focus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        elsewhere.setFocus();
    }

    // Each line ends in a newline, so the editor holds count + 1 lines, the last one empty: 200
    // gives indexes 0 to 200. An existing file of that name is replaced.
    QString makeLines(const QString& name, int count) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= count; ++i)
            f.write("line " + QByteArray::number(i) + "\n");
        return dir.filePath(name);
    }

    // What the command line does for a first file: into slot 1, shown at the first paint.
    void nameOnCommandLine(const QString& path) {
        pads.bringToFront(path, ViewPosition{});
        pads.takeFirstStartupFile(path);
    }
};

TEST_F(FirstPaintTest, GoToLineOptionPutsThatLineAtTheTop) {
    nameOnCommandLine(makeLines("a.txt", 100));
    requests.GoToLineOption = true;
    requests.GoToLineNumber = 25;
    EXPECT_FALSE(pads.FormPaint(requests)) << "nothing is left for a later paint";
    EXPECT_EQ(pads.currentFile(), dir.filePath("a.txt"));
    EXPECT_EQ(right.firstVisibleLine(), 24);
    EXPECT_EQ(right.selStart(), right.lineIndex(24));
    EXPECT_FALSE(pads.firstFilePending());
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(pads.tabs().index, 0);
}

struct PositionCase {
    const char* name;
    bool goToEnd;
    int goToLine; // 0: none
    int caretLine;
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstPaintPosition : public FirstPaintTest,
                           public ::testing::WithParamInterface<PositionCase> {};

// Wherever the command line asks to start, the caret's line is in view once the window shows.
TEST_P(FirstPaintPosition, ShowsTheCaretsLine) {
    const PositionCase& c = GetParam();
    nameOnCommandLine(makeLines("a.txt", 200));
    requests.GoToEndOption = c.goToEnd;
    requests.GoToLineOption = c.goToLine != 0;
    requests.GoToLineNumber = c.goToLine;
    pads.FormPaint(requests);
    // Handles layout and scrolling still queued, so the rectangle below is measured in the settled
    // window.
    QApplication::processEvents();
    EXPECT_EQ(right.lineFromChar(right.selStart()), c.caretLine);
    if (c.goToEnd) {
        EXPECT_EQ(right.selStart(), right.length());
    }
    // cursorRect is in viewport coordinates. Lines near the end cannot be scrolled to the top, so
    // the check asks for a visible caret and not for a given first line.
    EXPECT_TRUE(right.viewport()->rect().contains(right.cursorRect(right.textCursor())));
}

INSTANTIATE_TEST_SUITE_P(Options, FirstPaintPosition,
                         ::testing::Values(PositionCase{"GoToEnd", true, 0, 200},
                                           PositionCase{"GoToLastLine", false, 200, 199},
                                           PositionCase{"GoToLineInLastScreen", false, 195, 194},
                                           PositionCase{"GoToLineMiddle", false, 100, 99},
                                           PositionCase{"GoToMostNegativeLine", false, INT_MIN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstPaintTest, WithoutAPositionOptionTheFileShowsFromItsStart) {
    nameOnCommandLine(makeLines("a.txt", 100));
    pads.FormPaint(requests);
    EXPECT_EQ(right.firstVisibleLine(), 0);
    EXPECT_EQ(right.selStart(), 0);
}

// The inner paint starts from whileOpen while the outer call still waits for the dialog.
// paintBehindAsksAgain starts true, so it turns false only if that paint ran and reported nothing
// left to do; a second dialog would run the callback again and raise repaints above 1.
TEST_F(FirstPaintTest, OpenDialogAtStartIsShownOnceEvenWhenPaintedBehind) {
    const QString a = makeLines("a.txt", 3);
    requests.OpenDialogAtStart = true;
    int repaints = 0;
    bool paintBehindAsksAgain = true;
    QWidget* focusBehind = nullptr;
    prompter.whileOpen = [&] {
        ++repaints;
        paintBehindAsksAgain = pads.FormPaint(requests);
        focusBehind = QApplication::focusWidget();
    };
    prompter.openAnswers = {a};
    EXPECT_FALSE(pads.FormPaint(requests));
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(paintBehindAsksAgain);
    EXPECT_EQ(focusBehind, &elsewhere) << "the focus waits until the work is done";
    EXPECT_EQ(prompter.openRequests.front().initialDir, fs.currentDir());
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "line 1\nline 2\nline 3\n");
    EXPECT_TRUE(right.hasFocus());

    EXPECT_FALSE(pads.FormPaint(requests));
    EXPECT_EQ(prompter.openRequests.size(), 1u) << "a later paint does not ask again";
}

TEST_F(FirstPaintTest, FileChosenAtStartIsShownAndTheNamedOneStaysAPad) {
    const QString first = makeLines("first.txt", 2);
    const QString chosen = makeLines("chosen.txt", 1);
    nameOnCommandLine(first);
    requests.OpenDialogAtStart = true;
    // Neither the empty text nor the file's, so the check below also fails if the callback never
    // ran.
    QString shownDuringDialog = "not asked";
    prompter.whileOpen = [&] {
        pads.FormPaint(requests);
        shownDuringDialog = right.text();
    };
    prompter.openAnswers = {chosen};
    EXPECT_FALSE(pads.FormPaint(requests)) << "nothing waits for a later paint";
    EXPECT_EQ(shownDuringDialog, "") << "nothing loads behind the dialog";
    EXPECT_EQ(pads.currentFile(), chosen);
    EXPECT_EQ(right.text(), "line 1\n");
    EXPECT_EQ(pads.table().slot(1).fileName, chosen);
    EXPECT_EQ(pads.table().slot(2).fileName, first);

    EXPECT_FALSE(pads.FormPaint(requests));
    EXPECT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(pads.currentFile(), chosen);
}

TEST_F(FirstPaintTest, FileNamedBeforeACancelledOpenDialogShowsAtTheNextPaint) {
    const QString first = makeLines("first.txt", 2);
    nameOnCommandLine(first);
    requests.OpenDialogAtStart = true;
    prompter.openAnswers = {std::nullopt};
    EXPECT_TRUE(pads.FormPaint(requests)) << "the named file waits for the next paint";
    EXPECT_TRUE(right.isEmpty());
    EXPECT_FALSE(pads.FormPaint(requests));
    EXPECT_EQ(pads.currentFile(), first);
    EXPECT_EQ(right.text(), "line 1\nline 2\n");
}

TEST_F(FirstPaintTest, WithoutArgumentsTheEmptyEditorGetsTheFocus) {
    EXPECT_FALSE(pads.FormPaint(requests));
    EXPECT_TRUE(right.hasFocus());
    EXPECT_TRUE(right.isEmpty());
    EXPECT_TRUE(pads.currentFile().isEmpty());

    elsewhere.setFocus();
    pads.FormPaint(requests);
    EXPECT_TRUE(elsewhere.hasFocus()) << "only the first paint moves the focus";
}

// The file vanishes between being named and being painted. The exception leaves FormPaint early,
// so the mark that turns away a paint within a paint has to be cleared on that way out too, or the
// retry below would load nothing.
TEST_F(FirstPaintTest, FailingLoadEndsThePaintAndLeavesTheFileForALaterOne) {
    const QString gone = makeLines("gone.txt", 2);
    nameOnCommandLine(gone);
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_THROW(pads.FormPaint(requests), CommandError);
    EXPECT_TRUE(pads.firstFilePending());

    makeLines("gone.txt", 2);
    EXPECT_FALSE(pads.FormPaint(requests)) << "the busy mark did not stay behind";
    EXPECT_EQ(right.text(), "line 1\nline 2\n");
    EXPECT_TRUE(right.hasFocus());
}

} // namespace
