// How the benchmarks reach the text view inside a widget, the same way for the editor and for
// a bare Qt control: keys go to the focus proxy where there is one (the view the editor shows),
// and the scroll bars and the viewport painted are that view's. Also how both are shown: at the
// common size in the options' default display font, or at the window's size in the font of a
// fresh start; and how a step is timed to its first paint.
#pragma once

#include "settings/options.h"
#include "views/displayfont.h"

#include "ratioreport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

inline QWidget* keyTarget(QWidget& w) {
    QWidget* target = &w;
    while (target->focusProxy())
        target = target->focusProxy();
    return target;
}

inline QAbstractScrollArea* scrollAreaOf(QWidget& w) {
    return qobject_cast<QAbstractScrollArea*>(keyTarget(w));
}

// A press and a release, as the keyboard delivers them to the focused view.
inline void pressKey(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
    QWidget* target = keyTarget(w);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Paints the text area now, so that work left for the paint is counted where it is asked for;
// a view that is no scroll area is painted whole.
inline void paintNow(QWidget& w) {
    if (QAbstractScrollArea* area = scrollAreaOf(w))
        area->viewport()->repaint();
    else
        keyTarget(w)->repaint();
}

// Counts the paints a widget gets while it lives.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintWatch() override { widget_.removeEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

  private:
    QWidget& widget_;
};

// Runs step, then the event loop until the text area has painted, as a screen gets it: what
// the step leaves to posted events and timers counts with it. One that no event painted
// within a second is painted at once.
inline void untilPainted(QAbstractScrollArea& area, const std::function<void()>& step) {
    PaintWatch watch(*area.viewport());
    step();
    QElapsedTimer waited;
    waited.start();
    while (!watch.paints && waited.elapsed() < 1000)
        QApplication::processEvents();
    if (!watch.paints)
        area.viewport()->repaint();
}

// The events a step left behind, handled off the clock, so that none falls into the next.
inline void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline void setViewFont(QWidget& w, const QString& family, int pointSize) {
    QFont f = w.font();
    f.setFamily(family);
    f.setPointSize(pointSize);
    w.setFont(f);
    keyTarget(w)->setFont(f);
}

// The default display font named in the options.
inline void useDisplayFont(QWidget& w) {
    const Options defaults;
    setViewFont(w, defaults.FontName, defaults.FontSize);
}

// The display font of a fresh start, with nothing stored: the desktop's fixed-width font, as
// the window shows it.
inline void useStartFont(QWidget& w) {
    const QFont start = startDisplayFont(QString(), 0, false);
    setViewFont(w, start.family(), start.pointSize());
}

// The size the real window is measured at, and bare Qt beside it.
inline constexpr QSize kWindowSize{1000, 700};

// Shown at the common size in the display font, with the keyboard focus in the view.
inline void showFocused(QWidget& w) {
    useDisplayFont(w);
    showAt400x300(w);
    w.activateWindow();
    keyTarget(w)->setFocus();
    QApplication::processEvents();
}

// Shown at the window's size in the display font of a fresh start.
inline void showAtWindowSize(QWidget& w) {
    useStartFont(w);
    w.resize(kWindowSize);
    w.show();
    QApplication::processEvents();
}
