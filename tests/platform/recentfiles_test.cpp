// The recently used list as other programs read it: GLib's own reader finds our entries.
#include "platform/recentfiles.h"

#include <glib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs addToRecentFiles and recentFilesPath against a temporary folder and checks the outcome, for
// entries through GLib's bookmark reader. The fixture points XDG_DATA_HOME into that folder before
// each test and sets the environment again afterwards, so no list is shared between tests. The
// usual path is to make a file, add it once or twice and read its entry back by URI; other tests
// put a list in place first or look at the path alone.
class RecentFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Read while the fixture is built, before SetUp replaces the variable.
    QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    QByteArray oldHome = qgetenv("HOME");
    // A data folder that does not exist yet, as on a fresh account.
    QString dataHome() const { return dir.filePath("data home"); }
    QString list() const { return dataHome() + "/recently-used.xbel"; }

    void SetUp() override { qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome())); }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", oldDataHome);
        qputenv("HOME", oldHome);
    }

    // The file is created empty and closes when f goes out of scope. A failed open is only an
    // EXPECT, as an ASSERT cannot return from a function with a result.
    QString makeFile(const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return dir.filePath(name);
    }

    // Entries are looked up by URI, so the name has to be escaped as GLib does it: "notes one.txt"
    // ends as notes%20one.txt. GLib needs an absolute path here, and the string it allocates is
    // copied, then freed.
    static QByteArray uriOf(const QString& path) {
        gchar* uri = g_filename_to_uri(QFile::encodeName(path).constData(), nullptr, nullptr);
        QByteArray result(uri);
        g_free(uri);
        return result;
    }

    // What a reader of the list sees of one entry.
    struct Entry {
        bool present = false;
        QByteArray mime;
        QByteArray exec;
        unsigned count = 0;
        int entries = 0;
    };
    // A list that cannot be loaded gives the default Entry, so present is false both for a missing
    // list and for a missing entry; entries is 0 only if the list is missing, unreadable or empty.
    Entry read(const QString& file) const {
        Entry e;
        GBookmarkFile* b = g_bookmark_file_new();
        if (g_bookmark_file_load_from_file(b, QFile::encodeName(list()).constData(), nullptr)) {
            e.entries = g_bookmark_file_get_size(b);
            const QByteArray uri = uriOf(file);
            e.present = g_bookmark_file_has_item(b, uri.constData());
            if (e.present) {
                gchar* mime = g_bookmark_file_get_mime_type(b, uri.constData(), nullptr);
                e.mime = mime;
                g_free(mime);
                // Stays null when the entry has no application named Quillet; exec is then empty
                // and the count 0.
                gchar* exec = nullptr;
                g_bookmark_file_get_application_info(b, uri.constData(), "Quillet", &exec, &e.count,
                                                     nullptr, nullptr);
                e.exec = exec;
                g_free(exec);
            }
        }
        g_bookmark_file_free(b);
        return e;
    }
};

TEST_F(RecentFiles, FirstEntryCreatesTheListWithTypeAndProgram) {
    const QString file = makeFile("notes one.txt");
    addToRecentFiles(file);
    const Entry e = read(file);
    ASSERT_TRUE(e.present) << "no entry in " << qPrintable(list());
    EXPECT_EQ(e.mime, "text/plain");
    EXPECT_TRUE(e.exec.startsWith("quillet ")) << e.exec.constData();
    EXPECT_EQ(e.count, 1u);
}

TEST_F(RecentFiles, UsingAFileAgainCountsItAndKeepsOtherProgramsEntries) {
    const QString theirs = makeFile("theirs.rtf");
    const QString ours = makeFile("ours.cpp");
    {
        GBookmarkFile* b = g_bookmark_file_new();
        const QByteArray uri = uriOf(theirs);
        g_bookmark_file_set_mime_type(b, uri.constData(), "application/rtf");
        g_bookmark_file_add_application(b, uri.constData(), "Other", "other %u");
        ASSERT_TRUE(QDir().mkpath(dataHome()));
        ASSERT_TRUE(g_bookmark_file_to_file(b, QFile::encodeName(list()).constData(), nullptr));
        g_bookmark_file_free(b);
    }
    addToRecentFiles(ours);
    addToRecentFiles(ours);
    EXPECT_EQ(read(ours).count, 2u);
    EXPECT_EQ(read(ours).mime, "text/x-c++src");
    EXPECT_TRUE(read(theirs).present);
    // Theirs and ours: the second add raised a count and made no third entry.
    EXPECT_EQ(read(theirs).entries, 2);
}

TEST_F(RecentFiles, DamagedListIsLeftAsItIs) {
    ASSERT_TRUE(QDir().mkpath(dataHome()));
    QFile damaged(list());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<?xml version=\"1.0\"?><xbel><bookmark");
    damaged.close();
    addToRecentFiles(makeFile("a.txt"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "<?xml version=\"1.0\"?><xbel><bookmark");
}

// A file without bytes is no valid XML either, yet unlike the damaged list above it must end up
// holding the new entry.
TEST_F(RecentFiles, EmptyListFileIsFilledIn) {
    ASSERT_TRUE(QDir().mkpath(dataHome()));
    QFile empty(list());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString file = makeFile("b.txt");
    addToRecentFiles(file);
    EXPECT_TRUE(read(file).present);
}

TEST_F(RecentFiles, RelativeNamesAreNotListed) {
    addToRecentFiles(QStringLiteral("relative.txt"));
    addToRecentFiles(QString());
    EXPECT_FALSE(QFile::exists(list()));
}

struct PathCase {
    const char* name;
    const char* dataHome; // nullptr: unset
    const char* expected; // under the temporary folder
};

class RecentFilesPath : public RecentFiles, public ::testing::WithParamInterface<PathCase> {};

TEST_P(RecentFilesPath, FollowsTheDataHome) {
    // The fallback .local/share is looked for under HOME, so HOME has to be the temporary folder
    // too.
    qputenv("HOME", QFile::encodeName(dir.path()));
    if (GetParam().dataHome)
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(GetParam().dataHome)));
    else
        qunsetenv("XDG_DATA_HOME");
    // The rel: mark asks for a value that is not absolute. The lines above have set a path under
    // the temporary folder, and this replaces it with some/where; the expected path is then the
    // same as for an unset variable.
    if (GetParam().dataHome && QByteArray(GetParam().dataHome).startsWith("rel:"))
        qputenv("XDG_DATA_HOME", QByteArray(GetParam().dataHome).mid(4));
    EXPECT_EQ(recentFilesPath(), dir.filePath(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesPath,
    ::testing::Values(PathCase{"Set", "data", "data/recently-used.xbel"},
                      PathCase{"Unset", nullptr, ".local/share/recently-used.xbel"},
                      PathCase{"Relative", "rel:some/where", ".local/share/recently-used.xbel"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
