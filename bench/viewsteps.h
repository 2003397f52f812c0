// The keys the view benchmarks time on a loaded text, the same on every side (our editor and a
// bare QPlainTextEdit, sides.h): typing at the start, a jump right after a load, and paging
// down. Every step is painted, so that work a view leaves for its paint is counted with the key.
#pragma once

#include "viewdriver.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>

// Loaded, painted and settled: what the view left for later (a scroll bar to show) is done.
template <class Side> void loadShown(Side& side, const QByteArray& bytes, const QString& text) {
    showFocused(side.widget);
    side.load(bytes, text);
    paintNow(side.widget);
    QApplication::processEvents();
}

template <class Side>
void loadToFirstPaint(benchmark::State& state, const QByteArray& bytes, const QString& text) {
    Side side;
    showFocused(side.widget);
    for (auto _ : state) {
        side.load(bytes, text);
        paintNow(side.widget);
    }
    if (side.length() != text.size())
        state.SkipWithError("the text shown is not the one loaded");
}

template <class Side>
void typeAtStart(benchmark::State& state, const QByteArray& bytes, const QString& text) {
    Side side;
    loadShown(side, bytes, text);
    for (auto _ : state) {
        pressKey(side.widget, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        paintNow(side.widget);
    }
    if (side.caret() != state.iterations() || side.length() != text.size() + side.caret())
        state.SkipWithError("the typed characters did not all land at the start");
}

template <class Side> void ctrlEnd(Side& side) {
    pressKey(side.widget, Qt::Key_End, Qt::ControlModifier);
}

// Each time a fresh load, off the clock, and at once the jump and its paint: the view has had
// no idle moment to prepare anything. The clock runs until the view has settled, so that work a
// view leaves for later (a scroll bar that appears and the layout at the narrower width it
// brings) counts where it is owed.
template <class Side>
void jumpAfterLoad(benchmark::State& state, const QByteArray& bytes, const QString& text,
                   void (*jump)(Side&)) {
    Side side;
    showFocused(side.widget);
    for (auto _ : state) {
        state.PauseTiming();
        side.load(bytes, text);
        state.ResumeTiming();
        jump(side);
        paintNow(side.widget);
        QApplication::processEvents();
    }
    // Some fifty lines fit the view; the last of them is the text's last line.
    if (side.caret() != side.length() || side.topLine() < side.lineCount() - 50)
        state.SkipWithError("the view did not end at the text's end");
}

// Each time from the start of the text; what was laid out for the pages passed is kept between
// runs, as for a user paging down and back. loaded runs once the text is shown, off the clock.
template <class Side>
void pageDown100(benchmark::State& state, const QByteArray& bytes, const QString& text,
                 const std::function<void(Side&)>& loaded = {}) {
    Side side;
    loadShown(side, bytes, text);
    if (loaded)
        loaded(side);
    for (auto _ : state) {
        state.PauseTiming();
        pressKey(side.widget, Qt::Key_Home, Qt::ControlModifier);
        paintNow(side.widget);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            pressKey(side.widget, Qt::Key_PageDown);
            paintNow(side.widget);
        }
    }
    // A page at this size holds well over ten lines.
    if (side.caretLine() < 100 * 10)
        state.SkipWithError("the pages did not go down");
}
