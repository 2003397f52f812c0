// Program entry: the application object, the main window and the event loop.
#include "app/mainform.h"
#include "app/usage.h"
#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    // The arguments exactly as the shell gave them, before Qt takes out the options it knows.
    // A name that is not valid UTF-8 would not come back to its own bytes: it is refused, and
    // said so, rather than opened as some other name.
    QStringList arguments;
    QStringList refused;
    for (int i = 1; i < argc; ++i) {
        if (const std::optional<QString> name = decodedFileName(argv[i]))
            arguments << *name;
        else
            refused << printableFileName(argv[i]);
    }

    // Before the application object: that one needs a display.
    if (const std::optional<QString> answer = usageAnswer(arguments)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Vantorix"));
    // Docks and task bars match the window to quillet.desktop and group it under that launcher.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillet"));
    MainForm window(systemFileSystem());
    const QString settingsPath = SettingsStore::defaultPath();
    window.FormCreate(QApplication::applicationDirPath(), arguments, settingsPath);
    window.FormShow(settingsPath);
    window.show();
    for (const QString& name : refused) {
        window.run([&] {
            throw CommandError(
                QStringLiteral("Cannot open file %1: its name is not valid UTF-8").arg(name));
        });
    }
    return app.exec();
}
