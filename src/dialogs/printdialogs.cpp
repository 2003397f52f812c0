// Qt's print dialog and page setup dialog on the run's QPrinter, and its print jobs. Copies
// are what the caller says: each job asks the driver for exactly job.copies, so neither CUPS
// nor Qt repeats a job the program already repeats itself.
#include "dialogs/printdialogs.h"

#include "dialogs/printpages.h"
#include "platform/commanderror.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

namespace {

// Qt's Unix print dialog offers CUPS page ranges even when the program asks for none; a print
// here is always the whole text or the selection.
class NoPageRanges : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (const char* name :
                 {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"})
                if (auto* w = watched->findChild<QWidget*>(QString::fromLatin1(name)))
                    w->hide();
        }
        return false;
    }
};

// The system's reason a file cannot be written, found by trying; a file the try made is
// removed again.
QString whyUnwritable(const QString& path) {
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::Append))
        return file.errorString();
    file.close();
    if (!existed)
        file.remove();
    return QString();
}

} // namespace

QtPrinter::QtPrinter(QWidget* parent) : parent_(parent), printer_(QPrinter::ScreenResolution) {
    printer_.setCollateCopies(true);
}

std::optional<PrintChoice> showPrintDialog(const PrintRequest& request, QWidget* parent) {
    QPrinter& printer = *request.printer;
    printer.setCopyCount(qMax(1, request.copies));
    printer.setCollateCopies(request.collate);
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    if (pdf && !request.pdfFile.isEmpty())
        printer.setOutputFileName(request.pdfFile);

    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, request.offerSelection);
    dialog.setPrintRange(request.offerSelection && request.selection
                             ? QAbstractPrintDialog::Selection
                             : QAbstractPrintDialog::AllPages);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("Print"));
    // The dialog names the file itself only when the printer already prints into one.
    if (!pdf && !request.pdfFile.isEmpty())
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(request.pdfFile);
    NoPageRanges noRanges;
    dialog.installEventFilter(&noRanges);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    PrintChoice choice;
    choice.selection =
        request.offerSelection && dialog.printRange() == QAbstractPrintDialog::Selection;
    choice.copies = qMax(1, printer.copyCount());
    choice.collate = printer.collateCopies();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.pdfFile = printer.outputFileName();
    else
        choice.printerName = printer.printerName();
    return choice;
}

void showPageSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

void QtPrinter::aimAt(const PrintJob& job) {
    if (!job.pdfFile.isEmpty()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(job.pdfFile);
    } else {
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(job.printerName);
    }
    printer_.setDocName(QString());
    printer_.setCopyCount(qMax(1, job.copies));
    printer_.setCollateCopies(job.collate);
}

void QtPrinter::fail(const PrintJob& job) const {
    if (!job.pdfFile.isEmpty())
        throw CommandError::cannotCreate(job.pdfFile, whyUnwritable(job.pdfFile));
    if (job.printerName.isEmpty())
        throw CommandError(QStringLiteral("No printer is set up"));
    throw CommandError(QStringLiteral("Cannot print on %1").arg(job.printerName));
}

void QtPrinter::print(const PrintDocument& document, const PrintJob& job) {
    aimAt(job);
    if (job.pdfFile.isEmpty() && !printer_.isValid())
        fail(job);
    QPainter painter;
    if (!painter.begin(&printer_))
        fail(job);
    // A long text takes a while: the window repaints and the user sees how far it has got.
    QProgressDialog progress(QStringLiteral("Printing..."), QString(), 0, 1, parent_);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    const bool painted =
        paintRuns(document, printer_, painter, job.runs, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    const bool ended = painter.end();
    const QPrinter::PrinterState state = printer_.printerState();
    if (!painted || !ended || state == QPrinter::Error || state == QPrinter::Aborted)
        fail(job);
}
