// Keys on a 5 MB source text in the editor, each against a bare QPlainTextEdit holding the same
// text at the same size and font, measured in the same run: typing at the start, Ctrl+End (and
// Go To Last Line) right after a load, and paging down. Every step is painted, so that work a
// view leaves for its paint is counted with the key.
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewdriver.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// Loaded, painted and settled: what the view left for later (a scroll bar to show) is done.
template <class Side> void loadShown(Side& side) {
    showFocused(side.widget);
    side.load(bytes(), decoded());
    paintNow(side.widget);
    QApplication::processEvents();
}

template <class Side> void typeAtStart(benchmark::State& state) {
    Side side;
    loadShown(side);
    for (auto _ : state) {
        pressKey(side.widget, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        paintNow(side.widget);
    }
    if (side.caret() != state.iterations() || side.length() != decoded().size() + side.caret())
        state.SkipWithError("the typed characters did not all land at the start");
}

template <class Side> void ctrlEnd(Side& side) {
    pressKey(side.widget, Qt::Key_End, Qt::ControlModifier);
}

void goToLastLineOf(OurEditor& side) {
    side.widget.goToLastLine();
}

// Each time a fresh load, off the clock, and at once the jump and its paint: the view has had
// no idle moment to prepare anything. The clock runs until the view has settled, so that work a
// view leaves for later (a scroll bar that appears and the layout at the narrower width it
// brings) counts where it is owed.
template <class Side> void jumpAfterLoad(benchmark::State& state, void (*jump)(Side&)) {
    Side side;
    showFocused(side.widget);
    for (auto _ : state) {
        state.PauseTiming();
        side.load(bytes(), decoded());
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
// runs, as for a user paging down and back.
template <class Side> void pageDown100(benchmark::State& state) {
    Side side;
    loadShown(side);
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

void BM_PlainTextEditTypeAtStart(benchmark::State& state) {
    typeAtStart<BarePlainTextEdit>(state);
}
void BM_EditorTypeAtStart(benchmark::State& state) {
    typeAtStart<OurEditor>(state);
}
void BM_PlainTextEditCtrlEndAfterLoad(benchmark::State& state) {
    jumpAfterLoad<BarePlainTextEdit>(state, ctrlEnd);
}
void BM_EditorCtrlEndAfterLoad(benchmark::State& state) {
    jumpAfterLoad<OurEditor>(state, ctrlEnd);
}
void BM_EditorGoToLastLineAfterLoad(benchmark::State& state) {
    jumpAfterLoad<OurEditor>(state, goToLastLineOf);
}
void BM_PlainTextEditPageDown100(benchmark::State& state) {
    pageDown100<BarePlainTextEdit>(state);
}
void BM_EditorPageDown100(benchmark::State& state) {
    pageDown100<OurEditor>(state);
}

BENCHMARK(BM_PlainTextEditTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_EditorTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
// The load before each jump is off the clock, so the count of runs is fixed.
BENCHMARK(BM_PlainTextEditCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorGoToLastLineAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTextEditPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_EditorPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv, [] { printTextSize("text", bytes()); },
        {{"typing at the start / QPlainTextEdit", "BM_EditorTypeAtStart",
          "BM_PlainTextEditTypeAtStart", "at most 1.5"},
         {"Ctrl+End after load / QPlainTextEdit", "BM_EditorCtrlEndAfterLoad",
          "BM_PlainTextEditCtrlEndAfterLoad", "at most 2"},
         {"Go To Last Line after load / Ctrl+End", "BM_EditorGoToLastLineAfterLoad",
          "BM_PlainTextEditCtrlEndAfterLoad", "at most 2"},
         {"100 PageDowns / QPlainTextEdit", "BM_EditorPageDown100", "BM_PlainTextEditPageDown100",
          "at most 1.3"}});
}
