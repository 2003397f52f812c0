// Icons of the tool bar and the window: the desktop theme's icon when it has one, otherwise our
// own drawing compiled in from resources/icons/.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The theme's icon of that freedesktop name, falling back to :/icons/<themeName>.svg.
QIcon themedIcon(const QString& themeName);

// The program's own icon, for the main window and the dialogs.
QIcon appIcon();

// Our drawing for the About box, resources/about/artwork.svg, rendered at that size.
QPixmap aboutArtwork(const QSize& size);
