// How the benchmarks reach the text view inside a widget, the same way for the editor and for
// a bare Qt control: keys go to the focus proxy where there is one (the view the editor shows),
// and the scroll bars and the viewport painted are that view's. Also how both are shown: at the
// common size, focused, in the program's default display font.
#pragma once

#include "settings/options.h"

#include "ratioreport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

inline void useDisplayFont(QWidget& w) {
    const Options defaults;
    QFont f = w.font();
    f.setFamily(defaults.FontName);
    f.setPointSize(defaults.FontSize);
    w.setFont(f);
    keyTarget(w)->setFont(f);
}

// Shown at the common size in the display font, with the keyboard focus in the view.
inline void showFocused(QWidget& w) {
    useDisplayFont(w);
    showAt400x300(w);
    w.activateWindow();
    keyTarget(w)->setFocus();
    QApplication::processEvents();
}
