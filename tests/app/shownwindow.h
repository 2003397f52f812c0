// The real main window, shown and active offscreen, the right side holding the focus, with
// scripted prompts and a fresh folder for files.
#pragma once

#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Differs from a merely exposed window in that SetUp waits for activation and focus, which key
// presses need to reach the right widget.
class ShownWindow : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainForm form{systemFileSystem(), &prompter};
    MainFormUi& ui = form.ui();
    Editor& right = *form.ui().RichEdit1;
    Editor& left = *form.ui().RichEdit2;

    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        right.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == right.view(); }));
    }

    // Returns the full path, as a dialog answer would. The file is closed when f goes out of
    // scope, so its content is on disk for the caller. A failed open is recorded without ending
    // the test.
    QString makeFile(const QString& name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return dir.filePath(name);
    }
    // The key goes to whatever has the focus at that moment, so the same call acts on the left or
    // right side depending on the last focus change.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};
