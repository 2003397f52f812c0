// What counts as another program's change to a file: a table over real files.
#include "pads/filestamp.h"

#include "platform/filesystem.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the table: the state before the first stamp, what happens to the file between the two
// stamps, and whether comparing them must report a change.
struct StampCase {
    const char* name;
    bool fileAtStamp; // a file stood under the name when it was stamped
    std::function<void(const QString& file)> change;
    bool changed;
};

// Truncates and rewrites the existing file, so it keeps its inode. A failed assertion leaves this
// helper but not its caller.
void write(const QString& file, const QByteArray& content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(content), content.size());
}

class Stamps : public ::testing::TestWithParam<StampCase> {};

TEST_P(Stamps, ChangeIsSeen) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    if (GetParam().fileAtStamp)
        write(file, "content\n");
    FileSystem& fs = systemFileSystem();
    const FileStamp stamped = stampFile(fs, file);
    // Confirms the starting state, since a missing file must still give a usable stamp to compare
    // with.
    EXPECT_EQ(stamped.exists(), GetParam().fileAtStamp);
    GetParam().change(file);
    EXPECT_EQ(changedSince(stamped, stampFile(fs, file)), GetParam().changed);
}

// A minute ahead of program start, so it differs from the time of a fresh write even where file
// times are coarse.
const QDateTime later = QDateTime::currentDateTime().addSecs(60);

INSTANTIATE_TEST_SUITE_P(
    Cases, Stamps,
    ::testing::Values(
        StampCase{"Untouched", true, [](const QString&) {}, false},
        StampCase{"WrittenInPlace", true, [](const QString& f) { write(f, "more content\n"); },
                  true},
        StampCase{"SameSizeLaterTime", true,
                  [](const QString& f) {
                      // Eight bytes, as many as "content\n", so the size cannot give the change
                      // away and the time has to.
                      write(f, "CONTENT\n");
                      systemFileSystem().setModificationTime(f, later);
                  },
                  true},
        StampCase{"SameBytesUnderANewInode", true,
                  [](const QString& f) {
                      // The replacement has the same bytes and a copied time. Both files exist
                      // before the rename, so their inodes must differ.
                      write(f + ".new", "content\n");
                      systemFileSystem().setModificationTime(
                          f + ".new", *systemFileSystem().modificationTime(f));
                      ASSERT_TRUE(systemFileSystem().renameFile(f + ".new", f));
                  },
                  true},
        StampCase{"Deleted", true, [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }, true},
        StampCase{"StillNone", false, [](const QString&) {}, false},
        StampCase{"Appeared", false, [](const QString& f) { write(f, "new\n"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
