/*
 * Filters a drop's URLs down to local paths, unless the widget it hit rules out the whole drop.
 */
#include "views/droppedfiles.h"

#include <QMimeData>
#include <QUrl>
#include <QWidget>

QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
    }
    return paths;
}

QStringList filesTakenByDrop(const QMimeData* data, const QWidget* at, const QWidget& leftSide) {
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    const bool onLeft = at && (at == &leftSide || leftSide.isAncestorOf(at));
    return onLeft ? QStringList() : localFiles(data);
}
