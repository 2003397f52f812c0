// The file watch over the system's notifications, with real files changed as other programs
// change them. Reports come from the event loop; the tests wait for them without timing them.
#include "platform/filewatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class QtWatch : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::unique_ptr<FileWatch> watch = makeQtFileWatch();
    int reports = 0;
    QString file;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("a.txt");
        write(file, "first\n");
        watch->onChange([this] { ++reports; });
        watch->watch(file);
    }

    static void write(const QString& name, const QByteArray& content) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    }
    void replaceByRename(const QByteArray& content) {
        write(file + ".tmp", content);
        ASSERT_EQ(std::rename(QFile::encodeName(file + ".tmp").constData(),
                              QFile::encodeName(file).constData()),
                  0);
    }
    // Waits for the next report; true when it came.
    bool reported(int count) {
        return QTest::qWaitFor([&] { return reports >= count; }, 10000);
    }
};

TEST_F(QtWatch, FileWrittenInPlaceIsReported) {
    write(file, "second\n");
    EXPECT_TRUE(reported(1));
}

// Editors save by writing a new file and renaming it onto the name: the new file is watched from
// then on, also when it is later written in place.
TEST_F(QtWatch, FileReplacedByRenameIsReportedAndWatchedFromThenOn) {
    replaceByRename("second\n");
    ASSERT_TRUE(reported(1));
    const int afterRename = reports;
    write(file, "third, in place\n");
    EXPECT_TRUE(reported(afterRename + 1));
}

TEST_F(QtWatch, FileDeletedAndWrittenAgainIsReportedAndWatchedFromThenOn) {
    ASSERT_TRUE(QFile::remove(file));
    write(file, "again\n");
    ASSERT_TRUE(reported(1));
    const int afterRecreate = reports;
    write(file, "and in place\n");
    EXPECT_TRUE(reported(afterRecreate + 1));
}

// Changes that follow each other closely come as one report, even when the event loop hears of
// each on its own. The burst here is given a whole second, so that a slow machine still writes
// all of it in time.
TEST_F(QtWatch, BurstOfChangesIsOneReport) {
    watch = makeQtFileWatch(1000);
    watch->onChange([this] { ++reports; });
    watch->watch(file);
    for (int i = 0; i < 5; ++i) {
        write(file, QByteArray("burst ") + QByteArray::number(i) + '\n');
        QCoreApplication::processEvents();
    }
    replaceByRename("last of the burst\n");
    QCoreApplication::processEvents();
    ASSERT_TRUE(reported(1));
    EXPECT_EQ(reports, 1);
    write(file, "a later change\n");
    ASSERT_TRUE(reported(2));
    EXPECT_EQ(reports, 2);
}

TEST_F(QtWatch, WatchingAnotherFileFollowsIt) {
    const QString other = dir.filePath("sub/b.txt");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    write(other, "b\n");
    watch->watch(other);
    EXPECT_EQ(watch->watched(), other);
    write(other, "b changed\n");
    EXPECT_TRUE(reported(1));
}

} // namespace
