// A table of 500 rows and 6 columns in RTF: reading it against QTextEdit::setPlainText of its
// text (the cells one a line), writing it (for information), and Bold over all its cells through
// the Bold button's command on the editor against QTextCursor::mergeCharFormat over the same cells
// in one edit block on a bare QTextEdit holding the same table. The widgets are shown at the same
// size.
#include "boldsides.h"
#include "editor/rtf.h"

#include "ratioreport.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

constexpr int Rows = 500;
constexpr int Columns = 6;

const char* const words[] = {"quill", "ledger", "margin", "serif", "indent", "column", "caret"};

struct Sample {
    QByteArray rtf;
    QString plainText;
};

// Cells of two to four words, every seventh one bold, under a paragraph and above another.
Sample makeSample() {
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("A table of figures"));
    QTextTableFormat format;
    QList<QTextLength> widths;
    for (int i = 0; i < Columns; ++i)
        widths << QTextLength(QTextLength::FixedLength, 72);
    format.setColumnWidthConstraints(widths);
    QTextTable* table = c.insertTable(Rows, Columns, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int r = 0; r < Rows; ++r) {
        for (int col = 0; col < Columns; ++col) {
            QTextCursor cell = table->cellAt(r, col).firstCursorPosition();
            const int n = r * Columns + col;
            QString text;
            for (int w = 0; w < 2 + n % 3; ++w)
                text += QString::fromLatin1(words[(n + w) % 7]) + u' ';
            text += QString::number(n);
            cell.insertText(text, n % 7 == 0 ? bold : QTextCharFormat());
        }
    }
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("The end"));
    return {writeRtf(doc), doc.toPlainText()};
}

const Sample& sample() {
    static const Sample s = makeSample();
    return s;
}

QTextTable* tableOf(QTextDocument& doc) {
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// From the first cell's start to the last one's end: every cell of the table.
std::pair<int, int> cellsOf(QTextDocument& doc) {
    QTextTable* table = tableOf(doc);
    return {table->cellAt(0, 0).firstPosition(),
            table->cellAt(Rows - 1, Columns - 1).lastPosition()};
}

struct Quillet : FormattingEditor {
    Quillet() {
        editor.loadBytes(sample().rtf);
        showAt400x300(editor);
        selectCells();
    }
    void selectCells() {
        const auto [from, to] = cellsOf(*editor.document());
        editor.setSelStart(from);
        editor.setSelLength(to - from);
    }
};

struct Bare {
    QTextEdit edit;
    Bare() {
        readRtf(sample().rtf, *edit.document());
        showAt400x300(edit);
    }
    void bold() {
        const auto [from, to] = cellsOf(*edit.document());
        mergeBold(edit, from, to);
    }
};

Quillet& quillet() {
    return keptSide<Quillet>();
}
Bare& bare() {
    return keptSide<Bare>();
}

void BM_QTextEditSetPlainText(benchmark::State& state) {
    QTextEdit edit;
    showAt400x300(edit);
    for (auto _ : state)
        edit.setPlainText(sample().plainText);
}

// Only the read is timed: the fresh document is made, and the last one freed, off the clock.
void BM_ReadRtfTable(benchmark::State& state) {
    std::optional<QTextDocument> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.emplace();
        state.ResumeTiming();
        if (!readRtf(sample().rtf, *doc))
            state.SkipWithError("readRtf refused the document");
        benchmark::DoNotOptimize(doc->characterCount());
    }
}

void BM_WriteRtfTable(benchmark::State& state) {
    QTextDocument doc;
    readRtf(sample().rtf, doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(doc));
}

void BM_BareMergeBoldOverTheCells(benchmark::State& state) {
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

void BM_BoldButtonOverTheCells(benchmark::State& state) {
    Quillet& q = quillet();
    for (auto _ : state) {
        q.bold();
        QApplication::processEvents();
        state.PauseTiming();
        q.editor.undo();
        q.selectCells();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_QTextEditSetPlainText)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadRtfTable)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteRtfTable)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareMergeBoldOverTheCells)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BoldButtonOverTheCells)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            std::printf("table of %d rows and %d columns: %lld characters; RTF: %lld bytes\n", Rows,
                        Columns, qint64(sample().plainText.size()), qint64(sample().rtf.size()));
        },
        {{"readRtf table / QTextEdit::setPlainText", "BM_ReadRtfTable", "BM_QTextEditSetPlainText",
          "at most 3"},
         {"writeRtf table / QTextEdit::setPlainText", "BM_WriteRtfTable",
          "BM_QTextEditSetPlainText", "for information"},
         {"Bold button on cells / mergeCharFormat", "BM_BoldButtonOverTheCells",
          "BM_BareMergeBoldOverTheCells", "at most 2"}});
}
