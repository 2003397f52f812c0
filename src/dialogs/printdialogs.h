// The run's printer: one QPrinter for the whole run, shown in Qt's print and page setup dialogs,
// so the printer, page, copies and collation chosen stay for the next print, and the jobs that
// go to a CUPS queue or into a PDF file.
#pragma once

#include "dialogs/dialogprompts.h"
#include "dialogs/printer.h"

#include <QPrinter>

class FileSystem;
class QWidget;

// Qt's print dialog on request.printer, started as the request says: no page ranges, the
// selection range only when offered, printing into a PDF file with request.pdfFile offered.
std::optional<PrintChoice> showPrintDialog(const PrintRequest& request, QWidget* parent);
void showPageSetupDialog(QPrinter& printer, QWidget* parent);

class QtPrinter : public Printer {
  public:
    // A long job shows its progress over parent. A PDF file is written through fs's safe write,
    // so an old file of that name stays whole until the new one is complete.
    explicit QtPrinter(QWidget* parent = nullptr, FileSystem* fs = nullptr);

    QPrinter* device() override { return &printer_; }
    void print(const PrintDocument& document, const PrintJob& job) override;

  private:
    // The job's target and copies on the printer.
    void aimAt(const PrintJob& job, const QString& pdfOutput);
    [[noreturn]] void fail(const PrintJob& job) const;

    QWidget* parent_ = nullptr;
    FileSystem& fs_;
    QPrinter printer_;
};
