// "quillet -" in the real window: the text piped in shows as changed untitled text once the
// writer is done, while the window goes on working in the meantime.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class PipedWindow : public testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    int writer = -1;
    int savedStdin = -1;

    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        savedStdin = ::dup(STDIN_FILENO);
        ASSERT_GE(::dup2(ends[0], STDIN_FILENO), 0);
        ::close(ends[0]);
        writer = ends[1];
    }
    void TearDown() override {
        if (writer >= 0)
            ::close(writer);
        ::dup2(savedStdin, STDIN_FILENO);
        ::close(savedStdin);
    }
};

TEST_F(PipedWindow, ShowsThePipedTextAsUntitledAndKeepsTheNamedFilesAsPads) {
    QFile f(dir.filePath("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("alpha\n");
    f.close();
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {dir.filePath("a.txt"), "-"});
    form.resize(564, 351);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().firstFilePending(); }));
    Editor& right = *form.ui().RichEdit1;
    EXPECT_TRUE(right.isEmpty()) << "the named file waits as a pad";

    const QByteArray piped = "make: Nothing to be done.\n";
    ASSERT_EQ(::write(writer, piped.constData(), size_t(piped.size())), piped.size());
    ::close(writer);
    writer = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !right.isEmpty(); }, 5000));
    EXPECT_EQ(right.text(), QString::fromUtf8(piped));
    EXPECT_TRUE(right.modified());
    EXPECT_TRUE(form.pads().currentFile().isEmpty());
    EXPECT_EQ(form.pads().table().slot(1).fileName, dir.filePath("a.txt"));
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
