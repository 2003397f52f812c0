/*
 * Fills the flag once at construction, then again only on Clipboard mode signals, so mouse
 * selection changes cost no read.
 */
#include "ui/clipboardcache.h"

#include <QClipboard>

ClipboardCache::ClipboardCache(QClipboard* clipboard, QObject* parent)
    : QObject(parent), clipboard_(clipboard) {
    connect(clipboard_, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            read();
    });
    read();
}

void ClipboardCache::read() {
    hasText_ = !clipboard_->text().isEmpty();
}
