// Bold over a whole 1 MB rich text, and undoing it: the Bold button's command on the editor,
// against the same change made with QTextCursor::mergeCharFormat in one edit block on a bare
// QTextEdit, and its undo, in the same run. Both widgets are shown at the same size.
#include "boldsides.h"
#include "ratioreport.h"
#include "sourcetext.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr qsizetype TextBytes = 1'000'000;

// A rich editor holding the text, all of it selected, with the formatting commands.
struct Quillet : FormattingEditor {
    Quillet() {
        editor.setText(sourceString<TextBytes>());
        showAt400x300(editor);
        editor.selectAllText();
    }
};

struct Bare {
    QTextEdit edit;
    Bare() {
        edit.setPlainText(sourceString<TextBytes>());
        showAt400x300(edit);
    }
    void bold() { mergeBold(edit, 0, edit.document()->characterCount() - 1); }
};

Quillet& quillet() {
    return keptSide<Quillet>();
}
Bare& bare() {
    return keptSide<Bare>();
}

void BM_BareMergeBold(benchmark::State& state) {
    Bare& b = bare();
    for (auto _ : state) {
        b.bold();
        QApplication::processEvents();
        state.PauseTiming();
        b.edit.document()->undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BoldButton(benchmark::State& state) {
    Quillet& q = quillet();
    for (auto _ : state) {
        q.bold();
        QApplication::processEvents();
        state.PauseTiming();
        q.editor.undo();
        q.editor.selectAllText();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BareUndoBold(benchmark::State& state) {
    Bare& b = bare();
    for (auto _ : state) {
        state.PauseTiming();
        b.bold();
        QApplication::processEvents();
        state.ResumeTiming();
        b.edit.document()->undo();
        QApplication::processEvents();
    }
}

void BM_UndoBold(benchmark::State& state) {
    Quillet& q = quillet();
    for (auto _ : state) {
        state.PauseTiming();
        q.editor.selectAllText();
        q.bold();
        QApplication::processEvents();
        state.ResumeTiming();
        q.editor.undo();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_BareMergeBold)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BoldButton)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareUndoBold)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_UndoBold)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            std::printf("rich text of %lld characters, all of it selected\n",
                        qint64(sourceString<TextBytes>().size()));
        },
        {{"Bold button / mergeCharFormat", "BM_BoldButton", "BM_BareMergeBold", "at most 2"},
         {"undo of Bold / undo of the merge", "BM_UndoBold", "BM_BareUndoBold", "at most 2"}});
}
