// A rich pad holding a table printed into a PDF file, whole and as a selection of its cells:
// every cell's text reaches the paper once.
#include "dialogs/printdialogs.h"
#include "editor/editor.h"
#include "settings/options.h"
#include "support/pdftools.h"
#include "support/scriptedprompter.h"
#include "views/printing.h"

#include <QTemporaryDir>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Prints a pad with a two by two table to a PDF and counts the words in the text read back from
// it. SetUp fills the right pad, print() queues the dialog's answer, runs the print command and
// returns the PDF's text. The selection test finds its cells through cellStart.
class TablePrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        right.setPlainTextMode(false);
        right.loadBytes("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Heading\\par"
                        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl alpha\\cell beta\\cell\\row"
                        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl gamma\\cell delta\\cell\\row"
                        "\\pard Closing\\par}");
    }
    QString print(bool selection) {
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        // The answer has to be queued before Print1Click, which takes it from the prompter. Each
        // call names the same PDF, so a test must read one result before printing the next.
        prompter.printAnswers.push_back(
            PrintChoice{.selection = selection, .copies = 1, .pdfFile = pdf});
        printing.Print1Click(right, scratch, QString());
        return pdfText(pdf);
    }
    // Looks only at frames directly under the root and returns the first table's cell position, or
    // -1 when there is no table.
    int cellStart(int row, int column) const {
        for (QTextFrame* frame : right.document()->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                return table->cellAt(row, column).firstPosition();
        return -1;
    }

    QTemporaryDir dir;
    Options options;
    QtPrinter printer;
    ScriptedPrompter prompter;
    // Built from printer, prompter and options, so those must stay declared above it.
    Printing printing{printer, prompter, options};
    Editor right;
    Editor scratch;
};

TEST_F(TablePrintTest, WholePadPrintsEveryCellOnce) {
    const QString text = print(false);
    for (const char* word : {"Heading", "alpha", "beta", "gamma", "delta", "Closing"})
        EXPECT_EQ(text.count(QString::fromLatin1(word)), 1) << word << " in " << text.toStdString();
}

TEST_F(TablePrintTest, SelectionOfCellsPrintsThoseCells) {
    right.setSelStart(cellStart(0, 1));
    // The 5 is the length of "delta", which puts the end just after its last letter.
    right.setSelLength(cellStart(1, 1) + 5 - cellStart(0, 1)); // beta to delta: the second column
    const QString text = print(true);
    for (const char* word : {"beta", "delta"})
        EXPECT_EQ(text.count(QString::fromLatin1(word)), 1) << word << " in " << text.toStdString();
    // gamma lies between beta and delta in document order, so its absence shows that the selection
    // prints as a rectangle of cells and not as a run of text.
    for (const char* word : {"Heading", "alpha", "gamma", "Closing"})
        EXPECT_EQ(text.count(QString::fromLatin1(word)), 0) << word << " in " << text.toStdString();
}

} // namespace
