// Print1Click against a printer that records its jobs: who makes the copies, how the dialog
// starts, what a selection prints as, and that a failed job leaves the pad alone.
#include "dialogs/printpages.h"
#include "editor/editor.h"
#include "platform/commanderror.h"
#include "settings/options.h"
#include "support/scriptedprompter.h"
#include "views/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>

namespace {

// What one job put on paper, read while the document still lived.
struct RecordedJob {
    PrintJob job{};
    QString text{};
    QMarginsF margins{};
    std::set<QString> families{}; // of every character
    bool anyBold = false;
    bool anyItalic = false;
    int pointSize = 0;       // of the first character
    bool anyAligned = false; // a block centred or right-aligned
    bool anyList = false;
    QFont defaultFont{};
};

// Takes the place of a real printer: every print call that succeeds becomes one RecordedJob, so
// the size of jobs is the number of jobs that went through. The document is read by blocks and
// fragments while print runs, and what is kept are values that outlive it. With failJobs set,
// print throws before recording anything.
class RecordingPrinter : public Printer {
  public:
    std::vector<RecordedJob> jobs;
    bool failJobs = false;

    QPrinter* device() override { return nullptr; }
    void print(const PrintDocument& printed, const PrintJob& job) override {
        if (failJobs)
            throw CommandError(QStringLiteral("Cannot print on queue"));
        RecordedJob r{.job = job,
                      .text = printed.document->toPlainText(),
                      .margins = printed.margins,
                      .defaultFont = printed.document->defaultFont()};
        for (QTextBlock b = printed.document->begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().alignment() & (Qt::AlignHCenter | Qt::AlignRight))
                r.anyAligned = true;
            if (b.textList())
                r.anyList = true;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                // A fragment's format carries only what was set on it. Resolving against the
                // document's default font fills in the rest, so unformatted text reports the
                // family and size it would print in.
                const QFont f =
                    it.fragment().charFormat().font().resolve(printed.document->defaultFont());
                // No family recorded yet means this is the first fragment, so the size has to be
                // taken before the insert below. A later fragment in another size does not change
                // it.
                if (r.families.empty())
                    r.pointSize = f.pointSize();
                r.families.insert(f.family());
                r.anyBold = r.anyBold || f.bold();
                r.anyItalic = r.anyItalic || f.italic();
            }
        }
        jobs.push_back(r);
    }
};

PrintChoice toQueue(int copies, bool selection = false, bool collate = true) {
    return {.selection = selection, .copies = copies, .collate = collate, .printerName = "lp0"};
}
PrintChoice toFile(int copies, const QString& file = QStringLiteral("/tmp/out.pdf")) {
    return {.copies = copies, .pdfFile = file};
}

class PrintingTest : public ::testing::Test {
  protected:
    Options options;
    RecordingPrinter printer;
    ScriptedPrompter prompter;
    // Built from the three members above, so it must stay declared after them. Tests change
    // options and queue answers after this point and the command still sees them, so it works on
    // these very objects.
    Printing printing{printer, prompter, options};
    Editor right;
    Editor scratch;

    void SetUp() override {
        right.resize(400, 300);
        right.show();
        QApplication::processEvents();
    }
    void print(const QString& file = QString()) { printing.Print1Click(right, scratch, file); }
    // A rich pad: "plain " normal, "BOLD" bold, " tail" centred in a list item of its own.
    void loadRichText() {
        right.setPlainTextMode(false);
        right.setText(QStringLiteral("plain BOLD\ncentred tail"));
        QTextCursor c(right.document());
        // Positions count characters: 6 to 10 is BOLD after the six of "plain ", the line break is
        // at 10, and 12 lies inside the second paragraph, so the block format and the list go to
        // that paragraph alone.
        c.setPosition(6);
        c.setPosition(10, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        c.setPosition(12);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        c.mergeBlockFormat(centred);
        c.createList(QTextListFormat::ListDisc);
        // Formatting through the cursor sets Modified, and a test that checks the flag after
        // printing needs it clear.
        right.setModified(false);
    }
    // The start goes first: setting it drops any selection, so a length set before it would be
    // lost.
    void select(int start, int length) {
        right.setSelStart(start);
        right.setSelLength(length);
    }
};

struct CopiesCase {
    const char* name;
    // 1 leaves the copies to the printer driver, 0 lets the program make them.
    int printControlCopy;
    PrintChoice choice;
    int jobs; // each alike
    PrintJob job;
    int nextDialogCopies;
};

class PrintCopiesTest : public PrintingTest, public ::testing::WithParamInterface<CopiesCase> {};

// Prints once by the case's choice, then opens the dialog again and cancels it. The second request
// shows what the command remembered, and the cancelled round must add no job to the count.
TEST_P(PrintCopiesTest, CopiesGoWhereTheOptionAndTheTargetSay) {
    const CopiesCase& c = GetParam();
    options.PrintControlCopy = c.printControlCopy;
    right.setText(QStringLiteral("one page of text"));
    prompter.printAnswers = {c.choice, std::nullopt};
    print();
    print(); // cancelled: only to see how the dialog starts next time
    ASSERT_EQ(printer.jobs.size(), size_t(c.jobs));
    for (const RecordedJob& r : printer.jobs) {
        EXPECT_EQ(r.job.printerName, c.job.printerName);
        EXPECT_EQ(r.job.pdfFile, c.job.pdfFile);
        EXPECT_EQ(r.job.runs, c.job.runs);
        EXPECT_EQ(r.job.copies, c.job.copies);
        EXPECT_EQ(r.job.collate, c.job.collate);
        EXPECT_EQ(r.text, "one page of text");
    }
    ASSERT_EQ(prompter.printRequests.size(), 2u);
    EXPECT_EQ(prompter.printRequests[1].copies, c.nextDialogCopies);
    EXPECT_EQ(prompter.printRequests[1].collate, c.choice.collate);
}

const PrintJob kQueueOne{.printerName = "lp0"};
// Only a queue with the option at 1 gets the count itself: one job with copies 3, and the next
// dialog starts at 3. With the option at 0 the queue gets three separate jobs, each of one copy
// and with PrintJob's default collate although the choice said uncollated. A PDF file is one job
// with runs 3 whatever the option, since separate jobs would each write to the same path. Where
// the program does the copying, the count starts at one again.
INSTANTIATE_TEST_SUITE_P(
    Copies, PrintCopiesTest,
    ::testing::Values(CopiesCase{"DriverMakesThreeInOneJob",
                                 1,
                                 toQueue(3, false, false),
                                 1,
                                 {.printerName = "lp0", .copies = 3, .collate = false},
                                 3},
                      CopiesCase{"ProgramSendsThreeJobsOfOne", 0, toQueue(3, false, false), 3,
                                 kQueueOne, 1},
                      CopiesCase{"OneCopyByTheProgramIsOneJob", 0, toQueue(1), 1, kQueueOne, 1},
                      CopiesCase{"OneCopyByTheDriverIsOneJob", 1, toQueue(1), 1, kQueueOne, 1},
                      CopiesCase{"FileGetsThreeRunsWithOptionOff",
                                 0,
                                 toFile(3),
                                 1,
                                 {.pdfFile = "/tmp/out.pdf", .runs = 3},
                                 1},
                      CopiesCase{"FileGetsThreeRunsWithOptionOn",
                                 1,
                                 toFile(3),
                                 1,
                                 {.pdfFile = "/tmp/out.pdf", .runs = 3},
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingTest, FirstShowingOffersAllWithOneCollatedCopy) {
    right.setText(QStringLiteral("text"));
    prompter.printAnswers = {std::nullopt};
    print();
    ASSERT_EQ(prompter.printRequests.size(), 1u);
    const PrintRequest& s = prompter.printRequests[0];
    EXPECT_FALSE(s.offerSelection);
    EXPECT_FALSE(s.selection);
    EXPECT_EQ(s.copies, 1);
    EXPECT_TRUE(s.collate);
    EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(PrintingTest, SelectionRangeIsOfferedOnlyWithSelectedTextAndForgottenWithout) {
    right.setText(QStringLiteral("first second third"));
    select(6, 6);
    // Four answers for four showings: two print the selection, the third the whole text, and the
    // last cancels, which is why only three jobs are expected.
    prompter.printAnswers = {toQueue(1, true), toQueue(1, true), toQueue(1), std::nullopt};
    print(); // the selection
    print(); // the selection again: the dialog starts with it
    right.setSelStart(0);
    print(); // nothing selected: all
    select(6, 6);
    print();
    ASSERT_EQ(prompter.printRequests.size(), 4u);
    EXPECT_TRUE(prompter.printRequests[0].offerSelection);
    EXPECT_FALSE(prompter.printRequests[0].selection);
    EXPECT_TRUE(prompter.printRequests[1].selection);
    EXPECT_FALSE(prompter.printRequests[2].offerSelection);
    EXPECT_FALSE(prompter.printRequests[2].selection);
    EXPECT_TRUE(prompter.printRequests[3].offerSelection);
    // Printing everything with nothing selected also resets the remembered choice, so the fourth
    // dialog offers the selection again but does not start with it.
    EXPECT_FALSE(prompter.printRequests[3].selection);
    ASSERT_EQ(printer.jobs.size(), 3u);
    EXPECT_EQ(printer.jobs[0].text, "second");
    EXPECT_EQ(printer.jobs[1].text, "second");
    // Without a selection offered, a choice of it cannot stand: the whole text prints.
    EXPECT_EQ(printer.jobs[2].text, "first second third");
}

TEST_F(PrintingTest, RichSelectionPrintsItsCharactersAloneInTheFirstOnesFont) {
    loadRichText();
    QTextCursor c(right.document());
    c.setPosition(0);
    // Only the first character gets the italic 20 point Serif. The whole selection must then print
    // in that font, so the bold, the centring and the list item have to disappear while the italic
    // spreads.
    c.setPosition(1, QTextCursor::KeepAnchor);
    QTextCharFormat first;
    first.setFontItalic(true);
    first.setFontPointSize(20);
    first.setFontFamilies({QStringLiteral("Serif")});
    c.mergeCharFormat(first);
    right.setModified(false);
    select(0, right.length());
    const QString before = right.text();
    prompter.printAnswers = {toQueue(1, true)};
    print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    const RecordedJob& r = printer.jobs[0];
    EXPECT_EQ(r.text, "plain BOLD\ncentred tail");
    EXPECT_FALSE(r.anyBold);
    EXPECT_FALSE(r.anyAligned);
    EXPECT_FALSE(r.anyList);
    EXPECT_TRUE(r.anyItalic);
    EXPECT_EQ(r.pointSize, 20);
    EXPECT_EQ(r.families, std::set<QString>{QFont(QStringLiteral("Serif")).family()});
    // The pad itself keeps its formatting, selection and Modified.
    EXPECT_EQ(right.text(), before);
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(right.selLength(), right.length());
    EXPECT_FALSE(right.modified());
    QTextCursor bold(right.document());
    // charFormat describes the character before the cursor, so position 8 reads the second letter
    // of BOLD.
    bold.setPosition(8);
    EXPECT_TRUE(bold.charFormat().font().bold());
}

TEST_F(PrintingTest, PlainSelectionPrintsInTheDisplayFontWithoutTheMargins) {
    right.setFont(QFont(QStringLiteral("Monospace"), 15));
    right.setText(QStringLiteral("alpha beta gamma"));
    // The indents belong to the whole text, and a selection prints as characters only, so the
    // recorded margins must be zero.
    right.setParagraphIndents(36, 0, 36);
    select(6, 4);
    prompter.printAnswers = {toQueue(1, true)};
    print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].text, "beta");
    EXPECT_EQ(printer.jobs[0].pointSize, 15);
    EXPECT_EQ(printer.jobs[0].margins, QMarginsF());
}

TEST_F(PrintingTest, RichWholeTextKeepsItsFormatting) {
    loadRichText();
    prompter.printAnswers = {toQueue(1)};
    print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(printer.jobs[0].anyBold);
    EXPECT_TRUE(printer.jobs[0].anyAligned);
    EXPECT_TRUE(printer.jobs[0].anyList);
}

TEST_F(PrintingTest, PlainPadPrintsInTheDisplayFontWithItsMargins) {
    QFont display(QStringLiteral("Monospace"), 13);
    right.setFont(display);
    right.setText(QStringLiteral("code"));
    right.setParagraphIndents(36, 0, 18);
    prompter.printAnswers = {toQueue(1)};
    print();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].defaultFont.family(), display.family());
    EXPECT_EQ(printer.jobs[0].pointSize, 13);
    // The middle 0 in setParagraphIndents is the hang, while the first 0 in QMarginsF is the top;
    // left 36 and right 18 carry over in points.
    EXPECT_EQ(printer.jobs[0].margins, QMarginsF(36, 0, 18, 0));
}

TEST_F(PrintingTest, FailedJobEndsTheCommandAndLeavesThePad) {
    right.setText(QStringLiteral("keep me"));
    right.setModified(true);
    select(2, 3);
    printer.failJobs = true;
    prompter.printAnswers = {toQueue(2, true)};
    // At 0 the two copies would be two jobs. The first one throws, and the exception has to leave
    // Print1Click instead of being swallowed between copies.
    options.PrintControlCopy = 0;
    EXPECT_THROW(print(), CommandError);
    EXPECT_EQ(right.text(), "keep me");
    EXPECT_EQ(right.selStart(), 2);
    EXPECT_EQ(right.selLength(), 3);
    EXPECT_TRUE(right.modified());
}

TEST_F(PrintingTest, PrintSetupShowsOnlyThePageDialog) {
    printing.PrintSetup1Click();
    EXPECT_EQ(prompter.pageSetups, 1);
    EXPECT_TRUE(prompter.printRequests.empty());
    EXPECT_TRUE(printer.jobs.empty());
}

struct PdfNameCase {
    const char* name;
    QString currentFile;
    QString expected;
};

class DefaultPdfFileTest : public ::testing::TestWithParam<PdfNameCase> {};

TEST_P(DefaultPdfFileTest, OfferedBesideTheDocument) {
    EXPECT_EQ(defaultPdfFile(GetParam().currentFile), GetParam().expected);
}

// Only what follows the last dot is replaced, so a.tar.gz becomes a.tar.pdf; a name without a dot
// gets .pdf added, and an empty name becomes Untitled.pdf in the home folder.
INSTANTIATE_TEST_SUITE_P(
    Names, DefaultPdfFileTest,
    ::testing::Values(PdfNameCase{"UntitledGoesHome", QString(),
                                  QDir::homePath() + "/Untitled.pdf"},
                      PdfNameCase{"ExtensionReplaced", "/d/src/notes.txt", "/d/src/notes.pdf"},
                      PdfNameCase{"OnlyTheLastExtension", "/d/a.tar.gz", "/d/a.tar.pdf"},
                      PdfNameCase{"NoExtension", "/d/Makefile", "/d/Makefile.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingTest, DialogOffersEachDocumentsPdfFileUntilTheUserNamesOne) {
    right.setText(QStringLiteral("x"));
    // The first answer equals the offer and so does not count as the user's own name: the second
    // dialog again derives one, other.pdf. The second answer differs from its offer, so the third
    // dialog offers mine.pdf although the document is third.txt.
    prompter.printAnswers = {toFile(1, "/d/src/notes.pdf"), toFile(1, "/d/mine.pdf"), std::nullopt};
    print(QStringLiteral("/d/src/notes.txt")); // takes the file offered
    print(QStringLiteral("/d/src/other.txt")); // names one of the user's own
    print(QStringLiteral("/d/src/third.txt"));
    ASSERT_EQ(prompter.printRequests.size(), 3u);
    EXPECT_EQ(prompter.printRequests[0].pdfFile, "/d/src/notes.pdf");
    EXPECT_EQ(prompter.printRequests[1].pdfFile, "/d/src/other.pdf");
    EXPECT_EQ(prompter.printRequests[2].pdfFile, "/d/mine.pdf");
}

// Lines laid out on an A4 PDF page for a plain pad's copy, and where the first one starts.
struct PaperLines {
    int lines = 0;
    qreal firstLeft = 0;
};

// Adds a real page layout to the recording: the document is laid out with layOutForPage for a PDF
// device, its lines are counted, and the job is then recorded by the base class. The PDF only
// supplies a page and its metrics; the test reads laidOut, not the file.
class PaperLayoutPrinter : public RecordingPrinter {
  public:
    QTemporaryDir dir;
    std::vector<PaperLines> laidOut;
    void print(const PrintDocument& printed, const PrintJob& job) override {
        QPdfWriter pdf(dir.filePath(QStringLiteral("layout.pdf")));
        // At 72 dots an inch one device unit is one point, so positions compare directly with the
        // indents.
        pdf.setResolution(72);
        layOutForPage(printed, pdf);
        PaperLines p;
        for (QTextBlock b = printed.document->begin(); b.isValid(); b = b.next())
            p.lines += b.layout()->lineCount();
        p.firstLeft =
            printed.document->documentLayout()->blockBoundingRect(printed.document->begin()).left();
        laidOut.push_back(p);
        RecordingPrinter::print(printed, job);
    }
};

TEST(PrintingLayoutTest, LongPlainLinesWrapOnPaperInsideTheMarginsWhateverTheScreen) {
    Options options;
    PaperLayoutPrinter printer;
    ScriptedPrompter prompter;
    Printing printing(printer, prompter, options);
    Editor right, scratch;
    right.setWordWrap(false);
    QString longLine;
    for (int i = 0; i < 60; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    // Three blocks, the last one empty, give at least three lines; more than three means the long
    // one wrapped although the editor does not wrap.
    right.setText(longLine + "\nshort\n");
    prompter.printAnswers = {toQueue(1), toQueue(1)};
    printing.Print1Click(right, scratch, QString());
    // Two inches off each side narrow the column, so the same text needs more lines and its first
    // block starts at 144.
    right.setParagraphIndents(144, 0, 144);
    printing.Print1Click(right, scratch, QString());
    ASSERT_EQ(printer.laidOut.size(), 2u);
    EXPECT_GT(printer.laidOut[0].lines, 3); // two lines of text and the empty last one
    EXPECT_NEAR(printer.laidOut[0].firstLeft, 0, 0.5);
    EXPECT_GT(printer.laidOut[1].lines, printer.laidOut[0].lines);
    EXPECT_NEAR(printer.laidOut[1].firstLeft, 144, 0.5); // 72 points an inch, at 72 dpi
    EXPECT_FALSE(right.wordWrap());
}

} // namespace
