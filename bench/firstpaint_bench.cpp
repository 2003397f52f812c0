// From a load to the first paint of big plain texts, against a bare QPlainTextEdit given the same
// text with setPlainText and painted, in the same run. In the real window, in turns with the
// bare window and the editor alone: the Open command on a source file of 1, 2 and 5 MB, its
// whole-text layouts counted. In the editor alone: a 5 MB source text, and a text of one 5 MB
// line with word wrap on and off; the editor decodes the file's bytes, the baseline is handed
// the decoded text.
#include "support/layoutcount.h"
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include "windowsides.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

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

// Each round: the window's Open (the dialog answered at once) to the first paint of the text;
// the editor alone reading the same file, shown at the same size and font; the bare window
// reading it, decoding it and given it with setPlainText. The file is opened anew each time.
void BM_WindowOpen(benchmark::State& state) {
    const QByteArray& bytes = sourceBytesOf(state.range(0) * 1'000'000);
    const QString path = benchFile(QStringLiteral("open.c"), bytes);
    BenchWindow window;
    const QFont font = window.view().font();
    BareWindow bare(font);
    Editor editor;
    editor.setMaxLength(kMaxMaxLength);
    editor.setDefaultFont(font);
    editor.resize(kWindowSize);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        qFatal("the editor was not shown");
    QAbstractScrollArea& editorView = *editor.view();

    window.open(path); // the Open counted next replaces a shown file, as each round's does
    settle();
    {
        WholeTextLayouts one(window.view(), *window.right.document());
        untilPainted(window.view(), [&] { window.open(path); });
        settle();
        std::printf("window Open, %lld MB: %d whole-text layouts (text put in %d, widths %s)\n",
                    qlonglong(state.range(0)), one.total(), one.textPutIn,
                    qPrintable(one.widthTrail()));
    }
    WholeTextLayouts windowLayouts(window.view(), *window.right.document());
    WholeTextLayouts editorLayouts(editorView, *editor.document());
    int opens = 0;
    takeTurns(state, "open " + std::to_string(state.range(0)) + " MB",
              {{"window", settle,
                [&] {
                    ++opens;
                    untilPainted(window.view(), [&] { window.open(path); });
                }},
               {"editor", settle,
                [&] {
                    untilPainted(editorView,
                                 [&] { editor.loadFromFile(systemFileSystem(), path); });
                }},
               {"bare", settle, [&] {
                    untilPainted(bare.edit, [&] {
                        QFile file(path);
                        if (file.open(QIODevice::ReadOnly))
                            bare.edit.setPlainText(QString::fromUtf8(file.readAll()));
                    });
                }}});
    settle();
    state.counters["layouts"] = double(windowLayouts.total()) / opens;
    state.counters["editor_layouts"] = double(editorLayouts.total()) / opens;
    if (window.right.length() != bytes.size() || editor.length() != bytes.size() ||
        bare.edit.document()->characterCount() - 1 != bytes.size())
        state.SkipWithError("a side does not show the file");
    else if (window.prompter.asked)
        state.SkipWithError("an Open asked the user something");
}

BENCHMARK(BM_WindowOpen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->ArgName("MB")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);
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
                         {{"window: load to first paint, 1 MB / QPlainTextEdit", "open 1 MB/window",
                           "open 1 MB/bare", "at most 1.10"},
                          {"window: load to first paint, 2 MB / QPlainTextEdit", "open 2 MB/window",
                           "open 2 MB/bare", "at most 1.10"},
                          {"window: load to first paint, 5 MB / QPlainTextEdit", "open 5 MB/window",
                           "open 5 MB/bare", "at most 1.10"},
                          {"editor: load to first paint, 1 MB / QPlainTextEdit", "open 1 MB/editor",
                           "open 1 MB/bare", "for information"},
                          {"editor: load to first paint, 2 MB / QPlainTextEdit", "open 2 MB/editor",
                           "open 2 MB/bare", "for information"},
                          {"editor: load to first paint, 5 MB / QPlainTextEdit", "open 5 MB/editor",
                           "open 5 MB/bare", "for information"},
                          {"load to first paint / QPlainTextEdit", "BM_EditorSource",
                           "BM_PlainTextEditSource", "at most 1.1"},
                          {"one line, wrapped / QPlainTextEdit", "BM_EditorOneLineWrapped",
                           "BM_PlainTextEditOneLineWrapped", "for information"},
                          {"one line, unwrapped / QPlainTextEdit", "BM_EditorOneLineUnwrapped",
                           "BM_PlainTextEditOneLineUnwrapped", "for information"}});
}
