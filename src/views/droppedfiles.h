// Files dropped on the window: they open as pads wherever they land but on the read-only left
// side, which takes nothing.
#pragma once

#include <QStringList>

class QMimeData;
class QWidget;

// The local files a drop carries, in its order; remote addresses are none.
QStringList localFiles(const QMimeData* data);
// The files a drop on the window opens: its local files, none when it lands on leftSide or one
// of its children. at is the window's child under the drop (null for the window itself).
QStringList filesTakenByDrop(const QMimeData* data, const QWidget* at, const QWidget& leftSide);
