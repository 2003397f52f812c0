// Keys on a 5 MB source text in the editor, each against a bare QPlainTextEdit holding the same
// text at the same size and font, measured in the same run: typing at the start, Ctrl+End (and
// Go To Last Line) right after a load, and paging down. Every step is painted, so that work a
// view leaves for its paint is counted with the key.
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewsteps.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

void goToLastLineOf(OurEditor& side) {
    side.widget.goToLastLine();
}

void BM_PlainTextEditTypeAtStart(benchmark::State& state) {
    typeAtStart<BarePlainTextEdit>(state, bytes(), decoded());
}
void BM_EditorTypeAtStart(benchmark::State& state) {
    typeAtStart<OurEditor>(state, bytes(), decoded());
}
void BM_PlainTextEditCtrlEndAfterLoad(benchmark::State& state) {
    jumpAfterLoad<BarePlainTextEdit>(state, bytes(), decoded(), ctrlEnd);
}
void BM_EditorCtrlEndAfterLoad(benchmark::State& state) {
    jumpAfterLoad<OurEditor>(state, bytes(), decoded(), ctrlEnd);
}
void BM_EditorGoToLastLineAfterLoad(benchmark::State& state) {
    jumpAfterLoad<OurEditor>(state, bytes(), decoded(), goToLastLineOf);
}
void BM_PlainTextEditPageDown100(benchmark::State& state) {
    pageDown100<BarePlainTextEdit>(state, bytes(), decoded());
}
void BM_EditorPageDown100(benchmark::State& state) {
    pageDown100<OurEditor>(state, bytes(), decoded());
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
