// Cost of loading, saving and searching a 5 MB text in the editor, each against the plain Qt
// operation it builds on, measured in the same run; the ratios are printed at the end.
#include "editor/editor.h"
#include "editor/textfile.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

// Both names are pointers to function instantiations, not data, so each use is a call, and one
// written inside a timed loop is timed too.
constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// Later iterations replace the text of the same widget, so dropping the old text is part of the
// figure. No events are processed in the loop, so painting left to the event loop is not.
void BM_QTextEditSetPlainText(benchmark::State& state) {
    QTextEdit edit;
    showAt400x300(edit);
    for (auto _ : state)
        edit.setPlainText(decoded());
}

// The editor gets raw bytes where the baseline gets a ready QString, so any decoding counts
// towards the editor's figure.
void BM_EditorLoadBytes(benchmark::State& state) {
    Editor editor;
    showAt400x300(editor);
    for (auto _ : state)
        editor.loadBytes(bytes());
}

// One CR LF line in an LF file: the blocks are walked once to mark the odd ending.
void BM_EditorLoadBytesMixedEndings(benchmark::State& state) {
    QByteArray mixed = bytes();
    // Only the first break changes, "a\nb" becoming "a\r\nb", one byte longer. The text must
    // contain a '\n', as indexOf gives -1 otherwise.
    mixed.replace(mixed.indexOf('\n'), 1, "\r\n");
    Editor editor;
    showAt400x300(editor);
    for (auto _ : state)
        editor.loadBytes(mixed);
}

void BM_DecodeText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(bytes()));
}

void BM_QStringToUtf8(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decoded().toUtf8());
}

// The load stays ahead of the loop, so only saving is timed.
void BM_EditorSaveBytes(benchmark::State& state) {
    Editor editor;
    editor.loadBytes(bytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.saveBytes());
}

// The needle must stay absent here and in the editor's search: a hit would end the scan early and
// the time would no longer cover the whole text.
void BM_QStringIndexOfAbsent(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            decoded().indexOf(QStringLiteral("absent needle"), 0, Qt::CaseInsensitive));
}

void BM_EditorFindTextAbsent(benchmark::State& state) {
    Editor editor;
    editor.loadBytes(bytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.findText(QStringLiteral("absent needle"), 0, -1, {}));
}

BENCHMARK(BM_QTextEditSetPlainText)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EditorLoadBytes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EditorLoadBytesMixedEndings)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStringToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSaveBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStringIndexOfAbsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFindTextAbsent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The names must match the benchmark functions exactly, since a row with an unrecorded name is
    // silently left out. Limits are only printed: 55 ms against 50 ms shows 1.100 beside "at most
    // 1.2", and exceeding it does not change the exit code.
    return runWithRatios(
        argc, argv, [] { printTextSize("text", bytes()); },
        {{"loadBytes / QTextEdit::setPlainText", "BM_EditorLoadBytes", "BM_QTextEditSetPlainText",
          "at most 1.2"},
         {"mixed-ending load / setPlainText", "BM_EditorLoadBytesMixedEndings",
          "BM_QTextEditSetPlainText", "for information"},
         {"decodeText / setPlainText", "BM_DecodeText", "BM_QTextEditSetPlainText", "below 0.02"},
         {"saveBytes / QString::toUtf8", "BM_EditorSaveBytes", "BM_QStringToUtf8",
          "for information"},
         {"findText / QString::indexOf", "BM_EditorFindTextAbsent", "BM_QStringIndexOfAbsent",
          "for information"}});
}
