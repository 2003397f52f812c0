// Program entry: the application object, the main window and the event loop.
#include "app/mainform.h"
#include "platform/filesystem.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv) {
    // The arguments exactly as the shell gave them, before Qt takes out the options it knows.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Vantorix"));
    MainForm window(systemFileSystem());
    const QString settingsPath = SettingsStore::defaultPath();
    window.FormCreate(QApplication::applicationDirPath(), arguments, settingsPath);
    window.FormShow(settingsPath);
    window.show();
    return app.exec();
}
