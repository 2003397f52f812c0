// The recently used list through GLib's bookmark file, the format every desktop reads.
#include <glib.h>

#include "platform/recentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {
struct BookmarkFile {
    GBookmarkFile* file = g_bookmark_file_new();
    ~BookmarkFile() { g_bookmark_file_free(file); }
};

struct GlibText {
    gchar* text = nullptr;
    ~GlibText() { g_free(text); }
};
} // namespace

QString recentFilesPath() {
    // Read here each time rather than through g_get_user_data_dir, which keeps its first answer.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/recently-used.xbel");
}

void addToRecentFiles(const QString& fileName) {
    if (fileName.isEmpty() || !QDir::isAbsolutePath(fileName))
        return;
    const QString listPath = recentFilesPath();
    const QByteArray listName = QFile::encodeName(listPath);
    BookmarkFile list;
    // Other programs' entries are never written over with a list of ours; an empty file holds
    // none, as after a desktop's "clear recent files".
    if (QFileInfo(listPath).size() > 0 &&
        !g_bookmark_file_load_from_file(list.file, listName.constData(), nullptr))
        return;

    GlibText uri{g_filename_to_uri(QFile::encodeName(fileName).constData(), nullptr, nullptr)};
    if (!uri.text)
        return;
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(fileName).name().toUtf8();
    g_bookmark_file_set_mime_type(list.file, uri.text, mime.constData());
    // Adding the application again stamps the entry as used now and counts the use.
    g_bookmark_file_add_application(list.file, uri.text, "Quillet", "quillet %u");

    if (!QDir().mkpath(QFileInfo(listPath).path()))
        return;
    g_bookmark_file_to_file(list.file, listName.constData(), nullptr);
}
