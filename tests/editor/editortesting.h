// Helpers shared by the editor tests: keys sent as the keyboard would, a laid-out window and
// an in-memory file system.
#pragma once

#include "editor/editor.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <ostream>

// Keys go where the keyboard sends them: to the focus proxy (an editor's view) when there is one.
inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString& text = {}) {
    if (w->focusProxy())
        w = w->focusProxy();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types each character as a key press carrying that text; '\n' is the Enter key.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n') {
            pressKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            continue;
        }
        const QChar upper = c.toUpper();
        const int key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? upper.unicode() : 0;
        pressKey(w, key ? key : Qt::Key_unknown, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                 QString(c));
    }
}

// An editor shown at a fixed size in a fixed font, so that it has a layout and a viewport.
inline void showLaidOut(Editor& editor, QSize size = QSize(400, 300)) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(13);
    editor.setFont(font);
    editor.resize(size);
    editor.show();
    QApplication::processEvents();
}

class MemoryFileSystem : public FileSystem {
  public:
    QHash<QString, QByteArray> files;

    bool fileExists(const QString& path) const override { return files.contains(path); }
    Standing companionStanding(const QString& path, const QString&) const override {
        return files.contains(path) ? Standing::Ours : Standing::Missing;
    }
    QString identity(const QString& path) const override {
        return files.contains(path) ? path : QString();
    }
    std::vector<DirEntry> findFiles(const QString&) const override { return {}; }
    std::optional<qint64> ordinaryFileSize(const QString& path) const override {
        if (!files.contains(path))
            return {};
        return files.value(path).size();
    }
    QByteArray readFile(const QString& path) const override {
        if (!files.contains(path))
            throw CommandError::cannotOpen(path);
        return files.value(path);
    }
    QByteArray readCompanion(const QString& path, const QString&) const override {
        return readFile(path);
    }
    void writeFile(const QString& path, const QByteArray& bytes) override { files[path] = bytes; }
    void writeCompanion(const QString& path, const QByteArray& bytes, const QString&) override {
        files[path] = bytes;
    }
    bool removeFile(const QString& path) override { return files.remove(path) > 0; }
    bool renameFile(const QString&, const QString&) override { return false; }
    bool moveFileOnto(const QString&, const QString&) override { return false; }
    std::optional<QDateTime> modificationTime(const QString&) const override { return {}; }
    bool setModificationTime(const QString&, const QDateTime&) override { return false; }
    QString currentDir() const override { return QStringLiteral("/"); }
    CompanionOwner companionOwner(const QString&) const override { return CompanionOwner::Nobody; }
    bool takeCompanion(const QString&) override { return true; }
    void releaseCompanion(const QString&) override {}
};
