// The run's printer: one QPrinter for the whole run, shown in Qt's print and page setup dialogs,
// so the printer, page, copies and collation chosen stay for the next print, and the jobs that
// go to a CUPS queue or into a PDF file.
#pragma once

#include "dialogs/printer.h"
#include "platform/prompter.h"

#include <QPrinter>

class QWidget;

// Qt's print dialog on request.printer, started as the request says: no page ranges, the
// selection range only when offered, printing into a PDF file with request.pdfFile offered.
std::optional<PrintChoice> showPrintDialog(const PrintRequest& request, QWidget* parent);
void showPageSetupDialog(QPrinter& printer, QWidget* parent);

class QtPrinter : public Printer {
  public:
    // A long job shows its progress over parent.
    explicit QtPrinter(QWidget* parent = nullptr);

    QPrinter* device() override { return &printer_; }
    void print(const PrintDocument& document, const PrintJob& job) override;

  private:
    // The job's target and copies on the printer.
    void aimAt(const PrintJob& job);
    [[noreturn]] void fail(const PrintJob& job) const;

    QWidget* parent_ = nullptr;
    QPrinter printer_;
};
