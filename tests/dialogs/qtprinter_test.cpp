// The run's QPrinter: Qt's print dialog as the program sets it up, and jobs into real PDF files
// read back with poppler's tools.
#include "dialogs/printdialogs.h"
#include "dialogs/printpages.h"
#include "platform/commanderror.h"
#include "support/faultyfilesystem.h"
#include "support/pdftools.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Enough lines for a few pages, each line telling its number.
QString numberedLines(int count) {
    QString text;
    // Numbers start at 1 and each line ends in a break, so the last line carries the number count.
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1 of the printed text\n").arg(i);
    return text;
}

// Gives each test a fresh folder, printer and document. The order of the members matters: printed
// holds the document's address and so comes after it, and dir, declared first, is destroyed last.
class QtPrinterTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QtPrinter printer;
    QTextDocument document;
    PrintDocument printed{&document, {}};

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Prints the current document once with default settings, giving the page count that longer
    // jobs are measured against.
    int pagesOfOneRun() {
        PrintJob job{.pdfFile = file("one.pdf")};
        printer.print(printed, job);
        return pdfPageCount(job.pdfFile);
    }
};

TEST_F(QtPrinterTest, RunsGoIntoOneFileOneAfterAnother) {
    document.setPlainText(numberedLines(150));
    const int pages = pagesOfOneRun();
    ASSERT_GE(pages, 2);
    const QString three = file("three.pdf");
    printer.print(printed, {.pdfFile = three, .runs = 3});
    EXPECT_EQ(pdfPageCount(three), 3 * pages);
    const QString text = pdfText(three);
    EXPECT_EQ(text.count(QStringLiteral("line 150 of")), 3);
    EXPECT_EQ(text.count(QStringLiteral("line 1 of")), 3);
    // Each run starts on a page of its own: the first line heads page pages + 1.
    const QStringList pagesText = text.split('\f');
    // pdftotext ends each page with a form feed, so the pieces are pages counted from 0. With 3
    // pages a run, pieces 0 to 2 are the first run and piece 3 opens the second.
    ASSERT_GT(pagesText.size(), pages);
    EXPECT_TRUE(pagesText[pages].trimmed().startsWith(QStringLiteral("line 1 of")));
}

TEST_F(QtPrinterTest, WindowKeepsGettingItsEventsWhileALongTextPrints) {
    document.setPlainText(numberedLines(2000));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // A zero-interval timer fires whenever events are processed. Nothing else here runs the event
    // loop before ticks is checked, so a count above 0 shows that print() itself does.
    timer.start(0);
    printer.print(printed, {.pdfFile = file("long.pdf")});
    EXPECT_GT(ticks, 0);
    EXPECT_GT(pdfPageCount(file("long.pdf")), 20);
}

TEST_F(QtPrinterTest, FileAskedForCopiesStillHoldsOne) {
    document.setPlainText(numberedLines(10));
    const QString f = file("copies.pdf");
    // Unlike runs, copies must not repeat the pages in a file: ten lines stay one page, and the
    // last line appears once.
    printer.print(printed, {.pdfFile = f, .copies = 3});
    EXPECT_EQ(pdfPageCount(f), 1);
    EXPECT_EQ(pdfText(f).count(QStringLiteral("line 10 of")), 1);
}

TEST_F(QtPrinterTest, UnwritableFileEndsWithTheReasonAndLeavesNoFile) {
    document.setPlainText(QStringLiteral("text"));
    const QString f = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    try {
        printer.print(printed, {.pdfFile = f});
        // Reached only if print() did not throw; without it a silent success would pass the try
        // block.
        ADD_FAILURE() << "printed into " << f.toStdString();
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot create file %1: No such file or directory").arg(f));
    }
    EXPECT_FALSE(QFile::exists(f));
}

// The PDF file is saved like the user's own files: a write that fails half-way leaves the file
// that stood there as it was, and the reason ends the command.
TEST(QtPrinterFile, FailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    FaultyFileSystem fs;
    // The printer keeps using fs for its files, so fs is declared first and outlives it.
    QtPrinter printer(nullptr, &fs);
    QTextDocument document;
    document.setPlainText(numberedLines(40));
    const QString f = dir.filePath(QStringLiteral("kept.pdf"));
    printer.print({&document, {}}, {.pdfFile = f});
    const int pagesBefore = pdfPageCount(f);
    QFile old(f);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    // A longer text makes a different PDF, so finding the old bytes again proves that nothing of
    // the new one arrived.
    document.setPlainText(numberedLines(400));
    fs.failWrites(WriteFault::DiskFull);
    try {
        printer.print({&document, {}}, {.pdfFile = f});
        ADD_FAILURE() << "a full disk took the file";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot create file %1: No space left on device").arg(f));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Hidden files are listed as well, so a temporary file left beside the target under a dotted
    // name would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kept.pdf")});

    // The same printer goes on after the failure. 400 lines need more pages than the first 40, so
    // a higher count shows the file was really replaced.
    fs.clearFaults();
    printer.print({&document, {}}, {.pdfFile = f});
    EXPECT_GT(pdfPageCount(f), pagesBefore);
}

TEST_F(QtPrinterTest, QueueThatIsNotThereEndsTheJobAndTheNextFileStillPrints) {
    document.setPlainText(QStringLiteral("text"));
    try {
        printer.print(printed, {.printerName = QStringLiteral("no-such-queue")});
        ADD_FAILURE() << "printed on a queue that is not there";
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(), "Cannot print on no-such-queue");
    }
    // The same printer object is used again, so a failed queue job must not leave it unable to
    // print into a file.
    const QString f = file("after.pdf");
    printer.print(printed, {.pdfFile = f});
    EXPECT_EQ(pdfPageCount(f), 1);
}

TEST_F(QtPrinterTest, PageChosenInPrintSetupStaysForFilesAndQueues) {
    printer.device()->setPageSize(QPageSize(QPageSize::A5));
    document.setPlainText(QStringLiteral("text"));
    const QString f = file("a5.pdf");
    printer.print(printed, {.pdfFile = f});
    // A5 is 148 by 210 mm; at 72 points to 25.4 mm that is about 420 by 595 points, the unit
    // pdfinfo reports.
    EXPECT_TRUE(runPdfTool("pdfinfo", {f}).contains(QStringLiteral("420 x 595")))
        << runPdfTool("pdfinfo", {f}).toStdString();
}

// What the real dialog showed, read while it was open; then the test prints into a file.
struct ShownDialog {
    QString title;
    QString okText;
    bool selectionVisible = false;
    bool selectionChecked = false;
    // Starts as true, the value the test rejects, so a dialog that was never read cannot pass.
    bool pageRangeVisible = true;
    QStringList rangeWords;   // the range box's words that show
    QStringList rangeFields;  // its number and text fields that show
    QStringList printerWords; // the printer box's words
    int copies = 0;
    QString file;
};

// Answers the next print dialog: notes what it shows, then prints into pdfFile with copies.
void answerDialog(ShownDialog& shown, const QString& pdfFile, int copies) {
    // Must be called before the dialog opens, since the opening call blocks; the timer then fires
    // in the dialog's own event loop. shown is held by reference and has to outlive the dialog,
    // while pdfFile and copies are taken by value.
    QTimer::singleShot(0, [&shown, pdfFile, copies] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no print dialog open";
            return;
        }
        shown.title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            shown.okText = buttons->button(QDialogButtonBox::Ok)->text();
        // The widgets are found by the object names Qt's own dialog gives them. isHidden() asks
        // about the widget itself, so a parent that is not showing at the moment does not affect
        // the answer.
        if (auto* s = dialog->findChild<QRadioButton*>(QStringLiteral("printSelection"))) {
            shown.selectionVisible = !s->isHidden();
            shown.selectionChecked = s->isChecked();
        }
        // Cleared first, then set if either name finds a button that is not hidden; a dialog with
        // neither button leaves it false.
        shown.pageRangeVisible = false;
        for (const char* name : {"printRange", "pagesRadioButton"})
            if (auto* r = dialog->findChild<QRadioButton*>(QString::fromLatin1(name)))
                shown.pageRangeVisible = shown.pageRangeVisible || !r->isHidden();
        if (auto* range = dialog->findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
            for (QLabel* label : range->findChildren<QLabel*>())
                if (label->isVisibleTo(range))
                    shown.rangeWords << label->text();
            // isVisibleTo() also takes account of hidden parents up to the box. A spin box holds a
            // line edit of its own, so one left showing can add two names.
            for (QWidget* part : range->findChildren<QWidget*>())
                if (part->isVisibleTo(range) &&
                    (qobject_cast<QAbstractSpinBox*>(part) || qobject_cast<QLineEdit*>(part)))
                    shown.rangeFields << part->objectName();
        }
        if (auto* box = dialog->findChild<QWidget*>(QStringLiteral("printerGroup"))) {
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->isVisibleTo(box))
                    shown.printerWords << label->text();
        }
        auto* count = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!count || !printers || !name) {
            ADD_FAILURE() << "the dialog has no copies, printers or file name field";
            // Closing the dialog lets the blocked call return; otherwise the test would hang here.
            dialog->reject();
            return;
        }
        // The offered values are read before the lines below overwrite them.
        shown.copies = count->value();
        shown.file = name->text();
        printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
        name->setText(pdfFile);
        count->setValue(copies);
        dialog->accept();
    });
}

TEST_F(QtPrinterTest, DialogStartsAsAskedAndReportsTheFileAndCopies) {
    const QString target = file("chosen.pdf");
    ShownDialog shown;
    // The answer differs from what is offered, 4 copies against 3 and chosen.pdf against
    // notes.pdf, so a choice that merely echoed the request would fail.
    answerDialog(shown, target, 4);
    const std::optional<PrintChoice> choice = showPrintDialog({.printer = printer.device(),
                                                               .offerSelection = true,
                                                               .selection = true,
                                                               .copies = 3,
                                                               .pdfFile = file("notes.pdf")},
                                                              nullptr);
    // The choice is dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(choice);
    EXPECT_EQ(shown.title, "Print");
    EXPECT_EQ(shown.okText, "Print");
    EXPECT_TRUE(shown.selectionVisible);
    EXPECT_TRUE(shown.selectionChecked);
    EXPECT_FALSE(shown.pageRangeVisible);
    // No word or field of the page ranges stays behind, and the printer's words all stay.
    EXPECT_FALSE(shown.rangeWords.contains(QStringLiteral("to")));
    EXPECT_EQ(shown.rangeFields, QStringList());
    EXPECT_TRUE(shown.printerWords.contains(QStringLiteral("Type:")))
        << shown.printerWords.join(", ").toStdString();
    EXPECT_EQ(shown.copies, 3);
    EXPECT_EQ(shown.file, file("notes.pdf"));
    EXPECT_TRUE(choice->selection);
    EXPECT_EQ(choice->copies, 4);
    EXPECT_EQ(choice->pdfFile, target);
    EXPECT_TRUE(choice->printerName.isEmpty());
}

TEST_F(QtPrinterTest, DialogWithoutSelectionOffersAllAndTheFileAskedForAgain) {
    ShownDialog first;
    answerDialog(first, file("a.pdf"), 2);
    ASSERT_TRUE(showPrintDialog({.printer = printer.device(), .pdfFile = file("a.pdf")}, nullptr));
    EXPECT_FALSE(first.selectionVisible);
    EXPECT_FALSE(first.rangeWords.contains(QStringLiteral("to")));
    EXPECT_EQ(first.rangeFields, QStringList());
    // The printer now prints into a.pdf; the next document's file is offered all the same.
    ShownDialog second;
    // Uses the same printer as the first dialog, with 1 copy after 2, so values carried over from
    // that dialog would show.
    answerDialog(second, file("b.pdf"), 1);
    const auto choice = showPrintDialog(
        {.printer = printer.device(), .selection = true, .copies = 1, .pdfFile = file("b.pdf")},
        nullptr);
    ASSERT_TRUE(choice);
    EXPECT_EQ(second.file, file("b.pdf"));
    EXPECT_EQ(second.copies, 1);
    EXPECT_FALSE(second.selectionVisible);
    // selection was asked for without offerSelection, so it must be neither shown nor reported.
    EXPECT_FALSE(choice->selection);
}

} // namespace
