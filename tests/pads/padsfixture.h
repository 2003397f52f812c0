// A pad table over real files in a fresh folder, with real (offscreen) editors, a scripted
// prompter and a view that records what it was asked to refresh.
#pragma once

#include "editor/editor.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "settings/options.h"
#include "support/faultyfilesystem.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

struct RecordingView : PadsView {
    int historyRefreshes = 0;
    int tableRefreshes = 0;
    bool rich = false;

    void padTableChanged() override { ++tableRefreshes; }
    void padTabsChanged() override {}
    void fileModeChanged(bool r) override { rich = r; }
    void setSaveDue(bool) override {}
    void showRightStatus() override {}
    void showLeftStatus() override {}
    void updateFormatRect() override {}
    void resetEditor(Editor& editor) override { editor.clear(); }
    void historyChanged() override { ++historyRefreshes; }
    void showCaretPos() override {}
};

// A clock that moves only when told to.
struct FakeClock : Clock {
    QDateTime at = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    QDateTime now() const override { return at; }
};

class PadsFixture : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    FaultyFileSystem fs;
    Editor right;
    Editor left;
    ScriptedPrompter prompter;
    Options options;
    FileDialogState dialogs;
    RecordingView view;
    FakeClock clock;
    Pads pads{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (Editor* e : {&right, &left}) {
            e->resize(400, 300);
            e->show();
        }
        QApplication::processEvents();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString makeFile(const QString& name, const QByteArray& content) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            ADD_FAILURE() << "cannot write " << qPrintable(name);
        return path(name);
    }

    // Permission bits as chmod takes them.
    static unsigned modeOf(const QString& file) {
        struct stat status {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777
                                                                         : 0u;
    }
    static void setMode(const QString& file, unsigned mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    }

    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray numberedLines(int count, const char* tag) {
        QByteArray text;
        for (int i = 1; i <= count; ++i)
            text += QByteArray(tag) + " line " + QByteArray::number(i) + "\n";
        return text;
    }

    // Shows a file on the active side from its top, as choosing a history entry does.
    void showFile(const QString& name) {
        pads.stashCurrentPad();
        pads.selectPadTab(name);
        pads.switchToPad(name, ViewPosition{});
    }

    // Types text at the start of the right side, as the user would.
    void typeAtStart(const QString& text) {
        right.setSelStart(0);
        right.setSelText(text);
    }

    QStringList slotNames() const {
        QStringList names;
        for (int n = 1; n <= kPadCount; ++n)
            names << QFileInfo(pads.table().slot(n).fileName).fileName();
        while (!names.isEmpty() && names.back().isEmpty())
            names.removeLast();
        return names;
    }
};
