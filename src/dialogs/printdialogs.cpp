// Qt's print dialog and page setup dialog on the run's QPrinter, and its print jobs. Copies
// are what the caller says: each job asks the driver for exactly job.copies, so neither CUPS
// nor Qt repeats a job the program already repeats itself.
#include "dialogs/printdialogs.h"

#include "dialogs/printpages.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryFile>

namespace {

// The layout, at layout or below it, that holds widget.
QLayout* layoutHolding(QLayout* layout, QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

// Hides widget and whatever stands in a row with it.
void hideRowOf(QWidget* widget) {
    QLayout* row =
        widget->parentWidget() ? layoutHolding(widget->parentWidget()->layout(), widget) : nullptr;
    if (!row) {
        widget->hide();
        return;
    }
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget* part = row->itemAt(i)->widget())
            part->hide();
    }
}

// Qt's Unix print dialog offers CUPS page ranges even when the program asks for none; a print
// here is always the whole text or the selection. Each range's row goes as a whole, its fields
// and the words between them with it, found by the choice that starts it: the words have no
// names of their own to be found by.
class NoPageRanges : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            for (const char* name : {"printRange", "pagesRadioButton"})
                if (auto* choice = watched->findChild<QWidget*>(QString::fromLatin1(name)))
                    hideRowOf(choice);
        }
        return false;
    }
};

// Whether a file can be written at path, found by trying; a file the try made is removed
// again. When it cannot, reason gets the system's word why.
bool canWriteFile(const QString& path, QString* reason = nullptr) {
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::Append)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    file.close();
    if (!existed)
        file.remove();
    return true;
}

} // namespace

QtPrinter::QtPrinter(QWidget* parent, FileSystem* fs)
    : parent_(parent), fs_(fs ? *fs : systemFileSystem()), printer_(QPrinter::ScreenResolution) {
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

void QtPrinter::aimAt(const PrintJob& job, const QString& pdfOutput) {
    // The page chosen in Print Setup stays: the format changes only when the target's does.
    const QPrinter::OutputFormat format =
        job.pdfFile.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat;
    if (printer_.outputFormat() != format)
        printer_.setOutputFormat(format);
    if (format == QPrinter::PdfFormat) {
        printer_.setOutputFileName(pdfOutput);
    } else {
        printer_.setOutputFileName(QString());
        printer_.setPrinterName(job.printerName);
    }
    printer_.setDocName(QString());
    printer_.setCopyCount(qMax(1, job.copies));
    printer_.setCollateCopies(job.collate);
}

void QtPrinter::fail(const PrintJob& job) const {
    if (!job.pdfFile.isEmpty()) {
        QString reason;
        canWriteFile(job.pdfFile, &reason);
        throw CommandError::cannotCreate(job.pdfFile, reason);
    }
    if (job.printerName.isEmpty())
        throw CommandError(QStringLiteral("No printer is set up"));
    throw CommandError(QStringLiteral("Cannot print on %1").arg(job.printerName));
}

void QtPrinter::print(const PrintDocument& document, const PrintJob& job) {
    // A PDF file is made aside and then saved like any file the user names, so a job that fails
    // or is killed half-way never leaves a cut-off file where an old one stood.
    QTemporaryFile aside(QDir::temp().filePath(QStringLiteral("quillet-print-XXXXXX.pdf")));
    const bool toFile = !job.pdfFile.isEmpty();
    if (toFile && (!canWriteFile(job.pdfFile) || !aside.open()))
        fail(job);
    aside.close();
    aimAt(job, aside.fileName());
    // A painter begun on a target that is not there leaves the QPrinter active for good, so
    // the target is checked first: the file can be written, the queue is the one asked for.
    const bool there =
        toFile || (printer_.outputFormat() == QPrinter::NativeFormat && printer_.isValid() &&
                   !job.printerName.isEmpty() && printer_.printerName() == job.printerName);
    if (!there)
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
    if (toFile) {
        QFile made(aside.fileName());
        if (!made.open(QIODevice::ReadOnly))
            fail(job);
        fs_.writeFile(job.pdfFile, made.readAll());
    }
}
