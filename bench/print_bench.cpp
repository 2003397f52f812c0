// Printing a 1 MB plain text into a PDF file: the Print command (a copy laid out across the
// page, painted page by page with the window kept alive between pages) against Qt's own
// QTextDocument::print of the same text to a PDF QPrinter, measured in the same run.
#include "dialogs/printdialogs.h"
#include "editor/editor.h"
#include "settings/options.h"
#include "silentprompter.h"
#include "views/printing.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TextBytes = 1'000'000;
constexpr auto decoded = &sourceString<TextBytes>;

// The print dialog always answers: one copy into the given file. Nothing else is asked.
struct PdfPrompter : SilentPrompter {
    QString file;
    std::optional<PrintChoice> askPrint(const PrintRequest&) override {
        return PrintChoice{.copies = 1, .pdfFile = file};
    }
};

void BM_QTextDocumentPrintToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    Editor editor; // only for its font, so both print the same letters
    QTextDocument document;
    document.setDefaultFont(editor.font());
    document.setPlainText(decoded());
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("qt.pdf")));
    for (auto _ : state)
        document.print(&printer);
}

void BM_Print1ClickToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    Options options;
    QtPrinter printer;
    PdfPrompter prompter;
    prompter.file = dir.filePath(QStringLiteral("quillet.pdf"));
    Printing printing(printer, prompter, options);
    Editor right;
    Editor scratch;
    right.setText(decoded());
    for (auto _ : state)
        printing.Print1Click(right, scratch, QString());
}

BENCHMARK(BM_QTextDocumentPrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Print1ClickToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, [] { printTextSize("text", sourceBytes<TextBytes>()); },
                         {{"print to PDF / QTextDocument::print", "BM_Print1ClickToPdf",
                           "BM_QTextDocumentPrintToPdf", "at most 1.5"}});
}
