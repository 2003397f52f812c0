// Cost of reading and writing a 2,000,000-character RTF document with mixed formatting, each
// against QTextEdit::setPlainText of the same text, measured in the same run. For information
// also: the same runs put in through a QTextCursor with no parsing (what building through the
// public cursor costs, which the reader avoids), and a read of a document whose format changes
// every few words.
#include "editor/rtf.h"

#include "ratioreport.h"
#include <QApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextListFormat>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

constexpr int TextChars = 2'000'000;

const char* const words[] = {"quill",  "ledger", "margin", "paragraph", "serif",   "indent",
                             "column", "ribbon", "caret",  "glyph",     "kerning", "folio"};

enum class Runs {
    Sentences, // two formatted words after every ten plain ones: a run about every 45 characters
    EveryFewWords, // the format changes every three words, never plain for long
};

// Paragraphs of 100 to 300 characters with bold, italic, underlined, coloured and larger
// (another family) runs; every seventh paragraph centred, a three-item bullet list every forty.
QTextDocument* buildDocument(Runs runs) {
    auto* doc = new QTextDocument;
    QTextCursor c(doc);
    QTextCharFormat formats[6];
    formats[1].setFontWeight(QFont::Bold);
    formats[2].setFontItalic(true);
    formats[3].setFontUnderline(true);
    formats[4].setForeground(QColor(0xc9, 0x21, 0x1e));
    formats[5].setFontPointSize(16);
    formats[5].setFontFamilies({QStringLiteral("Liberation Sans")});
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    int n = 0;
    for (int para = 0; doc->characterCount() < TextChars; ++para) {
        if (para > 0) {
            // A block format without the list's object index leaves the list.
            const bool listGoesOn = para % 40 >= 1 && para % 40 <= 2 && c.currentList();
            QTextBlockFormat bf = listGoesOn ? c.blockFormat() : QTextBlockFormat();
            if (!listGoesOn && para % 7 == 0)
                bf.setAlignment(Qt::AlignHCenter);
            c.insertBlock(bf, QTextCharFormat());
            if (para % 40 == 0)
                c.createList(bullets);
        }
        const int length = 100 + (para * 37) % 200;
        for (int written = 0; written < length; ++n) {
            QString piece = QString::fromLatin1(words[n % 12]);
            piece += n % 5 == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            written += int(piece.size());
            const int format = runs == Runs::EveryFewWords ? (n / 3) % 6
                               : n % 12 >= 10              ? 1 + (n / 12) % 5
                                                           : 0;
            c.insertText(piece, formats[format]);
        }
    }
    return doc;
}

struct Sample {
    const QTextDocument* document;
    QString plainText;
    QByteArray rtf;
};

Sample makeSample(Runs runs) {
    const QTextDocument* doc = buildDocument(runs);
    return {doc, doc->toPlainText(), writeRtf(*doc)};
}

const Sample& mixed() {
    static const Sample s = makeSample(Runs::Sentences);
    return s;
}
const Sample& dense() {
    static const Sample s = makeSample(Runs::EveryFewWords);
    return s;
}

int runCount(const QTextDocument& doc) {
    int count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++count;
    return count;
}

void BM_QTextEditSetPlainText(benchmark::State& state) {
    QTextEdit edit;
    showAt400x300(edit);
    for (auto _ : state)
        edit.setPlainText(mixed().plainText);
}

// Only the read is timed: the fresh document is made, and the last one freed, off the clock.
void readInto(benchmark::State& state, const QByteArray& rtf) {
    std::optional<QTextDocument> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.emplace();
        state.ResumeTiming();
        if (!readRtf(rtf, *doc))
            state.SkipWithError("readRtf refused the document");
        benchmark::DoNotOptimize(doc->characterCount());
    }
}

void BM_ReadRtf(benchmark::State& state) {
    readInto(state, mixed().rtf);
}

void BM_ReadRtfFormatEveryFewWords(benchmark::State& state) {
    readInto(state, dense().rtf);
}

// The same blocks, lists and runs inserted into a fresh document, with no parsing at all.
void BM_QTextCursorInsertRuns(benchmark::State& state) {
    const QTextDocument& source = *mixed().document;
    std::optional<QTextDocument> doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.emplace();
        state.ResumeTiming();
        QTextCursor c(&*doc);
        c.beginEditBlock();
        QHash<const QTextList*, QTextList*> lists; // a list belongs to its own document
        for (QTextBlock b = source.begin(); b.isValid(); b = b.next()) {
            QTextBlockFormat bf = b.blockFormat();
            bf.clearProperty(QTextFormat::ObjectIndex);
            if (b == source.begin())
                c.setBlockFormat(bf);
            else
                c.insertBlock(bf, b.charFormat());
            if (const QTextList* from = b.textList()) {
                if (QTextList* list = lists.value(from))
                    list->add(c.block());
                else
                    lists.insert(from, c.createList(from->format()));
            }
            for (auto it = b.begin(); !it.atEnd(); ++it)
                c.insertText(it.fragment().text(), it.fragment().charFormat());
        }
        c.endEditBlock();
        benchmark::DoNotOptimize(doc->characterCount());
    }
}

void BM_WriteRtf(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(*mixed().document));
}

BENCHMARK(BM_QTextEditSetPlainText)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_QTextCursorInsertRuns)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadRtfFormatEveryFewWords)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Sample* s : {&mixed(), &dense()})
        std::printf("document: %lld characters, %d blocks, %d runs; RTF: %lld bytes\n",
                    qint64(s->plainText.size()), s->document->blockCount(), runCount(*s->document),
                    qint64(s->rtf.size()));
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (figure / baseline):\n");
    printRatio(reporter, "readRtf / QTextEdit::setPlainText", "BM_ReadRtf",
               "BM_QTextEditSetPlainText", "at most 3");
    printRatio(reporter, "writeRtf / QTextEdit::setPlainText", "BM_WriteRtf",
               "BM_QTextEditSetPlainText", "at most 1");
    printRatio(reporter, "cursor inserts / setPlainText", "BM_QTextCursorInsertRuns",
               "BM_QTextEditSetPlainText", "for information");
    printRatio(reporter, "readRtf, format every 3 words / setPl.", "BM_ReadRtfFormatEveryFewWords",
               "BM_QTextEditSetPlainText", "for information");
    benchmark::Shutdown();
    return 0;
}
