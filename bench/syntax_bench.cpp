// Syntax colours on a 5,000,000-character C source, each figure against a bare QPlainTextEdit
// without colours (and beside our editor with colours off) at the same size and font: load to
// first paint, typing at the start, Ctrl+End right after a load, 100 PageDowns (once the colours
// are done, and right after the load). Then how soon the colours are exact, against
// Source-highlight's own pass over the same lines: the whole 5 MB text after Ctrl+End, and a
// 200 KB file coloured whole.
#include "procstatus.h"
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewsteps.h"
#include "views/syntaxcolours.h"
#include "views/syntaxlanguage.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <benchmark/benchmark.h>
#include <memory>
#include <srchilite/langdefmanager.h>
#include <srchilite/regexrulefactory.h>
#include <srchilite/sourcehighlighter.h>
#include <string>
#include <vector>

namespace {

constexpr qsizetype TextBytes = 5'000'000;
constexpr qsizetype SmallBytes = 200'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// Our editor with syntax colours on, as for a file named bench.c.
struct ColouredEditor : OurEditor {
    SyntaxColours colours{widget};
    ColouredEditor() {
        colours.setFileName(QStringLiteral("bench.c"));
        colours.setEnabled(true);
    }
    void load(const QByteArray& b, const QString& text) {
        OurEditor::load(b, text);
        colours.refresh();
    }
};

void untilColoured(SyntaxColours& colours) {
    while (!colours.isFinished())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

template <class Side> void loadShown(Side& side) {
    loadShown(side, bytes(), decoded());
}

// Every line's state known, where there are colours to know.
template <class Side> void settleColours(Side&) {
}
void settleColours(ColouredEditor& side) {
    untilColoured(side.colours);
}

void BM_PlainTextEditLoad(benchmark::State& s) {
    loadToFirstPaint<BarePlainTextEdit>(s, bytes(), decoded());
}
void BM_EditorLoad(benchmark::State& s) {
    loadToFirstPaint<OurEditor>(s, bytes(), decoded());
}
void BM_ColouredLoad(benchmark::State& s) {
    loadToFirstPaint<ColouredEditor>(s, bytes(), decoded());
}
void BM_PlainTextEditTypeAtStart(benchmark::State& s) {
    typeAtStart<BarePlainTextEdit>(s, bytes(), decoded());
}
void BM_EditorTypeAtStart(benchmark::State& s) {
    typeAtStart<OurEditor>(s, bytes(), decoded());
}
void BM_ColouredTypeAtStart(benchmark::State& s) {
    typeAtStart<ColouredEditor>(s, bytes(), decoded());
}
void BM_PlainTextEditCtrlEnd(benchmark::State& s) {
    jumpAfterLoad<BarePlainTextEdit>(s, bytes(), decoded(), ctrlEnd);
}
void BM_EditorCtrlEnd(benchmark::State& s) {
    jumpAfterLoad<OurEditor>(s, bytes(), decoded(), ctrlEnd);
}
void BM_ColouredCtrlEnd(benchmark::State& s) {
    jumpAfterLoad<ColouredEditor>(s, bytes(), decoded(), ctrlEnd);
}
void BM_PlainTextEditPageDown100(benchmark::State& s) {
    pageDown100<BarePlainTextEdit>(s, bytes(), decoded());
}
void BM_EditorPageDown100(benchmark::State& s) {
    pageDown100<OurEditor>(s, bytes(), decoded());
}
void BM_ColouredPageDown100(benchmark::State& s) {
    // Colours finished first, as for a user paging a while after the load; or at once after it.
    pageDown100<ColouredEditor>(s, bytes(), decoded(),
                                [](ColouredEditor& side) { settleColours(side); });
}
void BM_ColouredPageDown100AfterLoad(benchmark::State& s) {
    pageDown100<ColouredEditor>(s, bytes(), decoded());
}

// The text's lines as the library reads them, made off the clock.
std::vector<std::string> linesOf(const QByteArray& text) {
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n'))
        lines.emplace_back(line.constData(), std::size_t(line.size()));
    return lines;
}

// Source-highlight's own pass: every line through its highlighter, formatting nothing.
void libraryPass(benchmark::State& state, const QByteArray& text) {
    static srchilite::RegexRuleFactory rules;
    static srchilite::LangDefManager manager(&rules);
    const srchilite::HighlightStatePtr c =
        manager.getHighlightState(defaultSyntaxDefinitions().toStdString(), "c.lang");
    const std::vector<std::string> lines = linesOf(text);
    for (auto _ : state) {
        srchilite::SourceHighlighter highlighter(c);
        highlighter.setSuspended(true);
        for (const std::string& line : lines)
            highlighter.highlightParagraph(line);
    }
}

void BM_LibraryPass5MB(benchmark::State& state) {
    libraryPass(state, bytes());
}
void BM_LibraryPass200KB(benchmark::State& state) {
    libraryPass(state, sourceBytes<SmallBytes>());
}

// From Ctrl+End right after the load to every line's state known and the screen exact.
void BM_ColouredExactAfterCtrlEnd(benchmark::State& state) {
    ColouredEditor side;
    showFocused(side.widget);
    for (auto _ : state) {
        state.PauseTiming();
        side.load(bytes(), decoded());
        state.ResumeTiming();
        pressKey(side.widget, Qt::Key_End, Qt::ControlModifier);
        paintNow(side.widget);
        untilColoured(side.colours);
    }
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// While the colours are worked out after a load and a Ctrl+End: the longest an input would wait
// (the widest gap between the ticks of a 1 ms timer) and the processor time the work takes.
void BM_ColouringAfterLoad(benchmark::State& state) {
    ColouredEditor side;
    showFocused(side.widget);
    double longest = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        side.load(bytes(), decoded());
        pressKey(side.widget, Qt::Key_End, Qt::ControlModifier);
        paintNow(side.widget);
        state.ResumeTiming();
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e9);
            sinceTick.restart();
        });
        ticks.start(1);
        while (!side.colours.isFinished())
            QApplication::processEvents(QEventLoop::AllEvents);
        ticks.stop();
        cpu = std::max(cpu, processCpuSeconds() - cpuBefore);
    }
    state.counters["longest_wait_ms"] = longest * 1e3;
    state.counters["cpu_ms"] = cpu * 1e3;
    turnMedians()["longest input wait while colouring/coloured"] = longest;
    turnMedians()["longest input wait while colouring/bound"] = 0.050;
    turnMedians()["processor time after a load/coloured"] = cpu;
}

// A 200 KB file loaded, then coloured whole through the idle-time walk.
void BM_ColouredWhole200KB(benchmark::State& state) {
    const QByteArray& text = sourceBytes<SmallBytes>();
    OurEditor side;
    showFocused(side.widget);
    for (auto _ : state) {
        state.PauseTiming();
        side.load(text, QString());
        auto colours = std::make_unique<SyntaxColours>(side.widget);
        colours->setFileName(QStringLiteral("small.c"));
        state.ResumeTiming();
        colours->setEnabled(true);
        paintNow(side.widget);
        untilColoured(*colours);
        state.PauseTiming();
        colours.reset();
        state.ResumeTiming();
    }
}

// The process's resident memory with the text loaded and, with colours, every line's state
// known; one side a run (--benchmark_filter=RssBare, RssEditor, RssColoured), as a heap that
// held the other side's text would hide part of the second one's.
template <class Side> void residentMemory(benchmark::State& state) {
    for (auto _ : state) {
        Side side;
        loadShown(side);
        settleColours(side);
        state.counters["rss_MB"] = statusMb("VmRSS:");
    }
}
void BM_RssBare(benchmark::State& s) {
    residentMemory<BarePlainTextEdit>(s);
}
void BM_RssEditor(benchmark::State& s) {
    residentMemory<OurEditor>(s);
}
void BM_RssColoured(benchmark::State& s) {
    residentMemory<ColouredEditor>(s);
}

BENCHMARK(BM_PlainTextEditLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EditorLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ColouredLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlainTextEditTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_EditorTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ColouredTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlainTextEditCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColouredCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainTextEditPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_EditorPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ColouredPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
// The pages' states are unknown yet: each is coloured from the nearest known one, once.
BENCHMARK(BM_ColouredPageDown100AfterLoad)->Unit(benchmark::kMillisecond)->Iterations(1);
// Seconds a run: a fixed count.
BENCHMARK(BM_LibraryPass5MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColouredExactAfterCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColouringAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibraryPass200KB)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_ColouredWhole200KB)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RssBare)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RssEditor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RssColoured)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            printTextSize("text", bytes());
            printTextSize("small text", sourceBytes<SmallBytes>());
        },
        {{"load to first paint, colours / bare", "BM_ColouredLoad", "BM_PlainTextEditLoad",
          "at most 1.2"},
         {"load to first paint, no colours / bare", "BM_EditorLoad", "BM_PlainTextEditLoad",
          "for information"},
         {"typing at the start, colours / bare", "BM_ColouredTypeAtStart",
          "BM_PlainTextEditTypeAtStart", "at most 1.5"},
         {"typing at the start, no colours / bare", "BM_EditorTypeAtStart",
          "BM_PlainTextEditTypeAtStart", "for information"},
         {"Ctrl+End after load, colours / bare", "BM_ColouredCtrlEnd", "BM_PlainTextEditCtrlEnd",
          "at most 2"},
         {"Ctrl+End after load, no colours / bare", "BM_EditorCtrlEnd", "BM_PlainTextEditCtrlEnd",
          "for information"},
         {"100 PageDowns, colours / bare", "BM_ColouredPageDown100", "BM_PlainTextEditPageDown100",
          "at most 1.5"},
         {"100 PageDowns right after load, colours / bare", "BM_ColouredPageDown100AfterLoad",
          "BM_PlainTextEditPageDown100", "for information"},
         {"100 PageDowns, no colours / bare", "BM_EditorPageDown100", "BM_PlainTextEditPageDown100",
          "for information"},
         {"5 MB exact after Ctrl+End / library pass", "BM_ColouredExactAfterCtrlEnd",
          "BM_LibraryPass5MB", "at most 1.3"},
         {"200 KB coloured whole / library pass", "BM_ColouredWhole200KB", "BM_LibraryPass200KB",
          "at most 1.3"},
         {"longest input wait while colouring / 50 ms",
          "longest input wait while colouring/coloured", "longest input wait while colouring/bound",
          "at most 1"},
         {"processor time after a load / library pass", "processor time after a load/coloured",
          "BM_LibraryPass5MB", "for information"}});
}
