// Cost of loading, saving and searching a 5 MB text in the editor, each against the plain Qt
// operation it builds on, measured in the same run (the loads in turns with a bare
// QPlainTextEdit); the ratios are printed at the end.
#include "editor/editor.h"
#include "editor/textfile.h"

#include "ratioreport.h"
#include "settings/options.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

// Both names are pointers to function instantiations, not data, so each use is a call, and one
// written inside a timed loop is timed too.
constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// In turns, each shown at the window's size in the display font: the editor loading the bytes,
// the editor loading them with one CR LF line in the LF file (the blocks are walked once to mark
// the odd ending), and a bare QPlainTextEdit given the decoded text with setPlainText.
void BM_LoadInTurns(benchmark::State& state) {
    QByteArray mixed = bytes();
    mixed.replace(mixed.indexOf('\n'), 1, "\r\n");
    QPlainTextEdit bare;
    showAtWindowSize(bare);
    Editor editor;
    editor.setMaxLength(kMaxMaxLength);
    showAtWindowSize(editor);
    takeTurns(state, "load",
              {{"editor", nullptr, [&] { editor.loadBytes(bytes()); }},
               {"mixed", nullptr, [&] { editor.loadBytes(mixed); }},
               {"bare", nullptr, [&] { bare.setPlainText(decoded()); }}});
    // The CR LF ending is one position, as every line break.
    if (editor.length() != decoded().size() ||
        bare.document()->characterCount() - 1 != decoded().size())
        state.SkipWithError("a side does not hold the text");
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

BENCHMARK(BM_LoadInTurns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStringToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSaveBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QStringIndexOfAbsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFindTextAbsent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv, [] { printTextSize("text", bytes()); },
        {{"loadBytes / QPlainTextEdit::setPlainText", "load/editor", "load/bare", "at most 1.2"},
         {"mixed-ending load / setPlainText", "load/mixed", "load/bare", "for information"},
         {"decodeText / setPlainText", "BM_DecodeText", "load/bare", "below 0.02"},
         {"saveBytes / QString::toUtf8", "BM_EditorSaveBytes", "BM_QStringToUtf8",
          "for information"},
         {"findText / QString::indexOf", "BM_EditorFindTextAbsent", "BM_QStringIndexOfAbsent",
          "for information"}});
}
