// Program entry: the application object, the main window and the event loop.
#include "app/mainform.h"
#include "platform/filesystem.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setOrganizationName(QStringLiteral("Vantorix"));
    MainForm window(systemFileSystem());
    window.show();
    return app.exec();
}
