// Print1Click into real PDF files through the run's QPrinter, the dialog answered from a script:
// pages counted with pdfinfo, text read with pdftotext, fonts listed with pdffonts.
#include "dialogs/printdialogs.h"
#include "editor/editor.h"
#include "platform/commanderror.h"
#include "settings/options.h"
#include "support/pdftools.h"
#include "support/scriptedprompter.h"
#include "views/printing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Prints through Print1Click and a QtPrinter into files in a temporary folder and reads them back
// for their pages, text and fonts. Each printInto queues a choice that names the PDF and runs the
// command at once, so that choice is the one the dialog gets. numberedLines builds a text whose
// lines can be told apart in the output, which lets a test count how often a line came out.
// Several checks compare two prints of the same pad, such as one copy against three.
QString numberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1 of the pad\n").arg(i);
    return text;
}

class PrintPdfTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    Options options;
    QtPrinter printer;
    ScriptedPrompter prompter;
    Printing printing{printer, prompter, options};
    Editor right;
    Editor scratch;

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void printInto(const QString& pdf, int copies, bool selection = false) {
        prompter.printAnswers.push_back(
            PrintChoice{.selection = selection, .copies = copies, .pdfFile = pdf});
        printing.Print1Click(right, scratch, QString());
    }
    int onePrintPages() {
        const QString one = file("one.pdf");
        printInto(one, 1);
        return pdfPageCount(one);
    }
};

TEST_F(PrintPdfTest, OneCopyHoldsTheTextOnce) {
    right.setText(numberedLines(120));
    const QString one = file("one.pdf");
    printInto(one, 1);
    EXPECT_GE(pdfPageCount(one), 2);
    const QString text = pdfText(one);
    EXPECT_EQ(text.count(QStringLiteral("line 1 of the pad")), 1);
    EXPECT_EQ(text.count(QStringLiteral("line 120 of the pad")), 1);
}

class PrintPdfCopiesTest : public PrintPdfTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrintPdfCopiesTest, ThreeCopiesAreAllInTheFileAndTheCountStartsAtOneAgain) {
    options.PrintControlCopy = GetParam();
    right.setText(numberedLines(120));
    const int pages = onePrintPages();
    const QString three = file("three.pdf");
    printInto(three, 3);
    // An exact multiple of the single print's pages means that every copy starts on a page of its
    // own.
    EXPECT_EQ(pdfPageCount(three), 3 * pages);
    EXPECT_EQ(pdfText(three).count(QStringLiteral("line 120 of the pad")), 3);
    prompter.printAnswers.push_back(std::nullopt);
    printing.Print1Click(right, scratch, QString());
    EXPECT_EQ(prompter.printRequests.back().copies, 1);
}

// Both values of the option must give the same result, since a PDF file has no driver to make the
// copies.
INSTANTIATE_TEST_SUITE_P(Option, PrintPdfCopiesTest, ::testing::Values(0, 1), [](const auto& info) {
    return std::string(info.param ? "DriverControlsCopies" : "ProgramMakesCopies");
});

TEST_F(PrintPdfTest, SelectionPrintsWithoutItsBold) {
    right.setPlainTextMode(false);
    right.setText(QStringLiteral("before plain STRONG after"));
    QTextCursor c(right.document());
    // "before " is 7 characters and "plain " 6, so 13 to 19 is STRONG; the later selection of 12
    // from 7 takes "plain STRONG".
    c.setPosition(13);
    c.setPosition(19, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    const QString whole = file("whole.pdf");
    printInto(whole, 1);
    // The whole print has to list a bold font first. Otherwise its absence from the selection's
    // file would prove nothing.
    ASSERT_TRUE(pdfFontNames(whole).join(' ').contains(QStringLiteral("Bold")))
        << pdfFontNames(whole).join(' ').toStdString();
    right.setSelStart(7);
    right.setSelLength(12);
    const QString part = file("part.pdf");
    printInto(part, 1, true);
    EXPECT_EQ(pdfText(part).trimmed(), "plain STRONG");
    const QStringList fonts = pdfFontNames(part);
    // An empty list would also contain no Bold, so it must not pass.
    ASSERT_FALSE(fonts.isEmpty());
    EXPECT_FALSE(fonts.join(' ').contains(QStringLiteral("Bold"))) << fonts.join(' ').toStdString();
}

TEST_F(PrintPdfTest, PlainPadWithMarginsAndNoWrapPrintsWrappedInsideTheMargins) {
    right.setWordWrap(false);
    QString longLine;
    for (int i = 1; i <= 80; ++i)
        longLine += QStringLiteral("w%1 ").arg(i, 3, 10, QLatin1Char('0'));
    right.setText(longLine.trimmed() + "\n");
    const QString bare = file("bare.pdf");
    printInto(bare, 1);
    right.setParagraphIndents(144, 0, 144);
    const QString narrow = file("narrow.pdf");
    printInto(narrow, 1);

    auto lines = [](const QString& pdf) {
        QStringList shown = pdfText(pdf, true).split('\n');
        shown.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        return shown;
    };
    const QStringList bareLines = lines(bare);
    const QStringList narrowLines = lines(narrow);
    ASSERT_GE(bareLines.size(), 2); // one line of text, wrapped on paper
    EXPECT_GT(narrowLines.size(), bareLines.size());
    // simplified turns each line break into a single space, so equal strings mean the same words
    // in the same order, with only the breaks moved.
    EXPECT_TRUE(narrowLines.join(' ').simplified() == bareLines.join(' ').simplified());
    // Two inches in from where the text started without margins.
    EXPECT_NEAR(pdfFirstWordLeft(narrow) - pdfFirstWordLeft(bare), 144, 1);
    EXPECT_FALSE(right.wordWrap());
}

TEST_F(PrintPdfTest, UnwritableFileShowsWhyAndChangesNothing) {
    right.setText(QStringLiteral("unchanged text"));
    right.setModified(true);
    right.setSelStart(3);
    right.setSelLength(4);
    const QString bad = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    // Caught by hand instead of with EXPECT_THROW, so that the message with the path can be
    // compared; reaching the line after the print is itself a failure.
    try {
        printInto(bad, 2);
        ADD_FAILURE() << "printed into " << bad.toStdString();
    } catch (const CommandError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot create file %1: No such file or directory").arg(bad));
    }
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_EQ(right.text(), "unchanged text");
    EXPECT_EQ(right.selStart(), 3);
    EXPECT_EQ(right.selLength(), 4);
    EXPECT_TRUE(right.modified());
}

} // namespace
