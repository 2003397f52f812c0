// "quillet -" in the real window: the text piped in shows as changed untitled text once the
// writer is done, while the window goes on working in the meantime.
#include "pads/pads.h"
#include "shownwindow.h"

#include <unistd.h>

namespace {

// Standard input is a pipe the test writes into; each test names its files and starts the
// window itself.
class PipedWindow : public ShownWindow {
  protected:
    PipedWindow() { start.atSetUp = false; }

    int writer = -1;
    int savedStdin = -1;

    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        savedStdin = ::dup(STDIN_FILENO);
        ASSERT_GE(::dup2(ends[0], STDIN_FILENO), 0);
        ::close(ends[0]);
        writer = ends[1];
        ShownWindow::SetUp();
    }
    void TearDown() override {
        if (writer >= 0)
            ::close(writer);
        ::dup2(savedStdin, STDIN_FILENO);
        ::close(savedStdin);
    }
};

TEST_F(PipedWindow, ShowsThePipedTextAsUntitledAndKeepsTheNamedFilesAsPads) {
    const QString a = makeFile("a.txt", "alpha\n");
    start.commandLine = {a, "-"};
    start.size = QSize(564, 351);
    startWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().firstFilePending(); }));
    EXPECT_TRUE(right.isEmpty()) << "the named file waits as a pad";

    const QByteArray piped = "make: Nothing to be done.\n";
    ASSERT_EQ(::write(writer, piped.constData(), size_t(piped.size())), piped.size());
    ::close(writer);
    writer = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !right.isEmpty(); }, 5000));
    EXPECT_EQ(right.text(), QString::fromUtf8(piped));
    EXPECT_TRUE(right.modified());
    EXPECT_TRUE(form.pads().currentFile().isEmpty());
    EXPECT_EQ(form.pads().table().slot(1).fileName, a);
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
