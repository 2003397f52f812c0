// The two sides of a window benchmark: the real main window, made as a fresh start makes it
// (no stored settings, so the desktop's fixed-width display font), and a bare QPlainTextEdit
// shown as a window of its own in the same font; both offscreen at 1000x700. Files, settings,
// swap and recovery files and the recently used list stay in a folder of the run.
#pragma once

#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"
#include "viewdriver.h"
#include "windowprompter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// Made once, before the first window, and pointed to by the XDG folders.
inline const QTemporaryDir& benchHome() {
    static const QTemporaryDir home;
    static const bool pointed = [] {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        return true;
    }();
    (void)pointed;
    return home;
}

// The file name in the run's folder, written with bytes.
inline QString benchFile(const QString& name, const QByteArray& bytes) {
    const QString path = benchHome().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Shown, active, the keyboard focus in the text area: what the keyboard reaches.
inline void activate(QWidget& window, QWidget& focus) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the window did not become active");
    focus.setFocus();
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == &focus; }))
        qFatal("the text area did not take the focus");
}

// A key as the keyboard gives it: to the widget with the focus, its shortcuts tried first.
inline void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

class BenchWindow {
  public:
    BenchWindow() {
        const QString settings =
            benchHome().filePath(QStringLiteral("config/Vantorix/Quillet.reg"));
        form.FormCreate(QApplication::applicationDirPath(), {}, settings);
        form.FormShow(settings);
        form.resize(kWindowSize);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was not shown");
        QApplication::processEvents(); // the first paint's work
        // A fresh start takes files up to 256000 bytes; the benchmarks' are larger.
        form.ui().optionItem(&Options::MaxLength)->trigger();
        activate();
    }

    const QTemporaryDir& home = benchHome(); // before the window: it reads the XDG folders
    WindowPrompter prompter;
    MainForm form{systemFileSystem(), &prompter};
    Editor& right = *form.ui().RichEdit1;

    QAbstractScrollArea& view() { return *right.view(); }
    void activate() { ::activate(form, view()); }
    // The Open command, its dialog answered with path.
    void open(const QString& path) {
        prompter.fileToOpen = path;
        form.ui().Open1->trigger();
    }
};

struct BareWindow {
    QPlainTextEdit edit;

    explicit BareWindow(const QFont& font) {
        edit.setFont(font);
        edit.resize(kWindowSize);
        edit.show();
        if (!QTest::qWaitForWindowExposed(&edit))
            qFatal("the bare window was not shown");
    }
    void activate() { ::activate(edit, edit); }
};
