// Loading of the tool-bar and window icons from the theme or from the compiled-in resources.
#include "app/icons.h"

// The resource file is compiled into a static library, so nothing would pull its registration
// into the program unless it is called by name; Q_INIT_RESOURCE must stay outside any namespace.
static void registerIconResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

QIcon themedIcon(const QString& themeName) {
    registerIconResources();
    return QIcon::fromTheme(themeName, QIcon(QStringLiteral(":/icons/%1.svg").arg(themeName)));
}

QIcon appIcon() {
    registerIconResources();
    return QIcon(QStringLiteral(":/icons/quillet.svg"));
}

QPixmap aboutArtwork(const QSize& size) {
    registerIconResources();
    return QIcon(QStringLiteral(":/about/artwork.svg")).pixmap(size);
}
