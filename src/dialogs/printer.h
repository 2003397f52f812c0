// What printing asks of the printer side: the print and page setup dialogs, and jobs that put a
// laid-out document on paper or into a PDF file. The window's printer is QtPrinter
// (printdialogs.h); tests answer the dialogs from a script and record or really write the jobs.
#pragma once

#include <QMarginsF>
#include <QString>
#include <optional>

class QTextDocument;

// How the print dialog starts: what it offers and what it shows chosen.
struct PrintDialogSetup {
    bool offerSelection = false; // the range "Selection" is offered
    bool selection = false;      // and chosen
    int copies = 1;
    bool collate = true;
    // The PDF file offered when the user prints into a file and has named none yet in this run.
    QString defaultPdfFile{};
};

// What the user chose in the print dialog.
struct PrintChoice {
    bool selection = false;
    int copies = 1;
    bool collate = true;
    QString printerName{}; // the queue, when printing to a printer
    QString pdfFile{};     // the file, when printing into a PDF file
    bool toFile() const { return !pdfFile.isEmpty(); }
};

// A document made ready for paper: its text and formats, and the margins, in points, that its
// text keeps from the printable area's left and right edges.
struct PrintDocument {
    QTextDocument* document = nullptr;
    QMarginsF margins;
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
    // The print dialog; nothing when the user cancels.
    virtual std::optional<PrintChoice> askPrint(const PrintDialogSetup& setup) = 0;
    // The page setup dialog; what it sets applies to every later job.
    virtual void setUpPage() = 0;
    // Throws CommandError when the job cannot be printed.
    virtual void print(const PrintDocument& document, const PrintJob& job) = 0;
};
