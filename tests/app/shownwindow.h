// The real main window, started as main starts it and shown active offscreen, the right side
// holding the focus, with scripted prompts, a fresh folder for files and settings, and nothing
// on the clipboard (the Paste button reads it at start).
#pragma once

#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"
#include "support/storedsettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Empties the clipboard before the window is made, so what an earlier test left never counts.
struct EmptyClipboard {
    EmptyClipboard() { QApplication::clipboard()->clear(); }
};

class ShownWindow : public ::testing::Test {
  protected:
    // What main hands the window. A fixture sets these in its constructor; one whose tests
    // arrange things first turns atSetUp off, and each test calls startWindow() itself.
    struct Start {
        // The arguments FormCreate walks, started from programDir (the fixture's folder when
        // empty); without them FormCreate is not called.
        std::optional<QStringList> commandLine;
        QString programDir;
        // The settings file in the fixture's folder is read before the showing and written at
        // exit; without it nothing is read or stored.
        bool settings = false;
        QSize size; // the window's size before it shows; as built when not valid
        bool atSetUp = true;
    };
    Start start;

    QTemporaryDir dir;
    EmptyClipboard emptyClipboard;
    ScriptedPrompter prompter;
    MainForm form{systemFileSystem(), &prompter};
    MainFormUi& ui = form.ui();
    Editor& right = *form.ui().RichEdit1;
    Editor& left = *form.ui().RichEdit2;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (start.atSetUp)
            startWindow();
    }

    // The creation steps as main takes them (FormCreate, FormShow), then the showing.
    void startWindow() {
        const QString settings = start.settings ? settingsFile() : QString();
        if (start.commandLine) {
            form.FormCreate(start.programDir.isEmpty() ? dir.path() : start.programDir,
                            *start.commandLine, settings);
        }
        if (start.settings)
            form.FormShow(settings);
        if (start.size.isValid())
            form.resize(start.size);
        showWindow();
    }
    // Shows the window and waits until it is active with the focus on the right side.
    void showWindow() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        right.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }));
    }

    // $XDG_CONFIG_HOME/Vantorix/Quillet.reg, the config folder being one in the fixture's.
    QString settingsFile() const { return settingsFileIn(dir.filePath("config")); }
    // Stores values as an earlier run left them, to be read at the start.
    void storeSettings(const std::function<void(SettingsStore&)>& write) {
        ::storeSettings(settingsFile(), write);
    }
    // A later run on the same settings file, its settings read, not shown.
    std::unique_ptr<MainForm> nextRun() {
        auto next = std::make_unique<MainForm>(systemFileSystem(), &prompter);
        next->FormShow(settingsFile());
        return next;
    }

    QString makeFile(const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return dir.filePath(name);
    }
    static QByteArray fileText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The Open command, its dialog answered with path.
    void openFile(const QString& path) {
        prompter.openAnswers.push_back(path);
        ui.Open1->trigger();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QString panel(int i) const { return ui.StatusPanels[i]->text(); }
};
