// From a load to the first paint of big plain texts in the editor, against a bare QPlainTextEdit
// given the same text with setPlainText and painted, in the same run: a 5 MB source text, and a
// text of one 5 MB line with word wrap on and off. The editor decodes the file's bytes; the
// baseline is handed the decoded text.
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewdriver.h"

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

struct Sample {
    QByteArray bytes;
    QString text;
};

const Sample& sourceSample() {
    static const Sample s{sourceBytes<TextBytes>(), sourceString<TextBytes>()};
    return s;
}

// The same characters with every line break a space: one line, no break at its end.
const Sample& oneLineSample() {
    static const Sample s = [] {
        QByteArray b = sourceBytes<TextBytes>();
        b.replace('\n', ' ');
        return Sample{b, QString::fromUtf8(b)};
    }();
    return s;
}

template <class Side> void loadAndPaint(benchmark::State& state, const Sample& sample, bool wrap) {
    Side side;
    side.setWordWrap(wrap);
    showFocused(side.widget);
    for (auto _ : state) {
        side.load(sample.bytes, sample.text);
        paintNow(side.widget);
    }
    if (side.length() != sample.text.size())
        state.SkipWithError("the text shown is not the one loaded");
}

void BM_PlainTextEditSource(benchmark::State& state) {
    loadAndPaint<BarePlainTextEdit>(state, sourceSample(), true);
}
void BM_EditorSource(benchmark::State& state) {
    loadAndPaint<OurEditor>(state, sourceSample(), true);
}
void BM_PlainTextEditOneLineWrapped(benchmark::State& state) {
    loadAndPaint<BarePlainTextEdit>(state, oneLineSample(), true);
}
void BM_EditorOneLineWrapped(benchmark::State& state) {
    loadAndPaint<OurEditor>(state, oneLineSample(), true);
}
void BM_PlainTextEditOneLineUnwrapped(benchmark::State& state) {
    loadAndPaint<BarePlainTextEdit>(state, oneLineSample(), false);
}
void BM_EditorOneLineUnwrapped(benchmark::State& state) {
    loadAndPaint<OurEditor>(state, oneLineSample(), false);
}

BENCHMARK(BM_PlainTextEditSource)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EditorSource)->Unit(benchmark::kMillisecond)->MinTime(2);
// A few seconds a load: a fixed count of runs.
BENCHMARK(BM_PlainTextEditOneLineWrapped)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorOneLineWrapped)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainTextEditOneLineUnwrapped)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EditorOneLineUnwrapped)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         [] {
                             printTextSize("source text", sourceSample().bytes);
                             printTextSize("one-line text", oneLineSample().bytes);
                         },
                         {{"load to first paint / QPlainTextEdit", "BM_EditorSource",
                           "BM_PlainTextEditSource", "at most 1.1"},
                          {"one line, wrapped / QPlainTextEdit", "BM_EditorOneLineWrapped",
                           "BM_PlainTextEditOneLineWrapped", "for information"},
                          {"one line, unwrapped / QPlainTextEdit", "BM_EditorOneLineUnwrapped",
                           "BM_PlainTextEditOneLineUnwrapped", "for information"}});
}
