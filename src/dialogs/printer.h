// What printing asks of the printer: jobs that put a laid-out document on paper or into a PDF
// file. The window's printer is QtPrinter (printdialogs.h); tests also record jobs instead.
#pragma once

#include <QMarginsF>
#include <QString>

class QPrinter;
class QTextDocument;

// A document made ready for paper: its text and formats, and the margins, in points, that its
// text keeps from the printable area's left and right edges.
struct PrintDocument {
    QTextDocument* document = nullptr;
    QMarginsF margins{};
};

// One job sent to the printer or file: the document printed `runs` times in a row, each run
// starting on a new page, and `copies` copies of the whole asked of the printer's driver.
struct PrintJob {
    QString printerName{};
    QString pdfFile{};
    int runs = 1;
    int copies = 1;
    bool collate = true;
};

class Printer {
  public:
    virtual ~Printer() = default;
    // The QPrinter the print and page setup dialogs show and change; none where there is none.
    virtual QPrinter* device() = 0;
    // Throws CommandError when the job cannot be printed.
    virtual void print(const PrintDocument& document, const PrintJob& job) = 0;
};
