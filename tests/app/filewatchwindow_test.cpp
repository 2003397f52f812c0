// The window following the shown file on disk through the system's file notifications: another
// editor's save reaches the right side, and so do later ones after our own save replaced the file.
#include "shownwindow.h"

#include <cstdio>

namespace {

void write(const QString& name, const QByteArray& content) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}

class FileWatchWindow : public ShownWindow {};

TEST_F(FileWatchWindow, ShownFileFollowsOtherProgramsSaves) {
    const QString a = dir.filePath("a.txt");
    write(a, "first\n");
    openFile(a);
    ASSERT_EQ(right.text(), "first\n");

    // Another editor saves: a new file renamed onto the name.
    write(a + ".tmp", "second, from another editor\n");
    ASSERT_EQ(
        std::rename(QFile::encodeName(a + ".tmp").constData(), QFile::encodeName(a).constData()),
        0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return right.text() == "second, from another editor\n"; }));
    EXPECT_FALSE(right.modified());

    // Our own save replaces the file too; what another program writes afterwards still shows.
    right.setSelStart(0);
    right.setSelText("ours ");
    form.ui().Save1->trigger();
    ASSERT_EQ(right.text(), "ours second, from another editor\n");
    write(a, "third, written in place\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return right.text() == "third, written in place\n"; }));
    EXPECT_TRUE(prompter.asked.empty()) << qPrintable(prompter.texts().join(u'\n'));
}

} // namespace
