// The window's printer: one QPrinter for the whole run, shown in Qt's print and page setup
// dialogs, so the printer, page, copies and collation chosen stay for the next print, and the
// jobs that go to a CUPS queue or into a PDF file.
#pragma once

#include "dialogs/printer.h"

#include <QPrinter>

class QWidget;

class QtPrinter : public Printer {
  public:
    explicit QtPrinter(QWidget* parent = nullptr);

    std::optional<PrintChoice> askPrint(const PrintDialogSetup& setup) override;
    void setUpPage() override;
    void print(const PrintDocument& document, const PrintJob& job) override;

    QPrinter& qprinter() { return printer_; }

  private:
    // The job's target and copies on the printer.
    void aimAt(const PrintJob& job);
    [[noreturn]] void fail(const PrintJob& job) const;

    QWidget* parent_ = nullptr;
    QPrinter printer_;
    // The PDF file last offered without the user naming one: a later print of another
    // document offers that document's file instead.
    QString offeredPdfFile_;
};
