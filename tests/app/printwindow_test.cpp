// Print and Print Setup in the real window: the print dialog through the prompter on the run's
// printer, a print into a PDF file, and a failed print ending in the error box.
#include "settings/options.h"
#include "shownwindow.h"
#include "support/pdftools.h"

#include <QAction>
#include <QDir>

namespace {

class PrintWindow : public ShownWindow {
  protected:
    void printInto(const QString& pdf, int copies) {
        // The answer has to be queued before the trigger, because the dialog is answered from this
        // list during the call.
        prompter.printAnswers.push_back(PrintChoice{.copies = copies, .pdfFile = pdf});
        form.File1Click();
        ui.Print1->trigger();
    }
};

TEST_F(PrintWindow, PrintButtonPrintsThePadIntoTheChosenFile) {
    QTest::keyClicks(right.view(), "printed from the window");
    const QString pdf = dir.filePath("window.pdf");
    prompter.printAnswers = {PrintChoice{.copies = 2, .pdfFile = pdf}};
    form.RichEdit1SelectionChange();
    // trigger() does nothing on a disabled action, so a disabled button is reported here and not
    // as a missing print request.
    ASSERT_TRUE(ui.PrintButton->isEnabled());
    ui.PrintButton->trigger();
    ASSERT_EQ(prompter.printRequests.size(), 1u);
    EXPECT_NE(prompter.printRequests[0].printer, nullptr);
    // The pad has no file name, so the dialog is offered "Untitled.pdf" in the home folder. The
    // answer names another file, and that one must receive the print.
    EXPECT_EQ(prompter.printRequests[0].pdfFile, QDir::home().filePath("Untitled.pdf"));
    // One page of text in two copies makes two pages, and the typed line is found twice.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_EQ(pdfText(pdf).count("printed from the window"), 2);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PrintWindow, FailedPrintShowsTheErrorBoxAndLeavesThePad) {
    QTest::keyClicks(right.view(), "stays");
    // The folder "gone" is never made, so creating the file in it must fail.
    const QString bad = dir.filePath("gone/out.pdf");
    printInto(bad, 1);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].caption, "Quillet");
    EXPECT_EQ(prompter.asked[0].icon, MessageIcon::Stop);
    EXPECT_EQ(prompter.asked[0].text,
              QStringLiteral("Cannot create file %1: No such file or directory.").arg(bad));
    EXPECT_EQ(right.text(), "stays");
    EXPECT_TRUE(right.modified());
}

TEST_F(PrintWindow, PrintSetupShowsThePageDialogOnTheSamePrinter) {
    ui.PrintSetup1->trigger();
    EXPECT_EQ(prompter.pageSetups, 1);
    // Page setup must not open the print dialog on its way.
    EXPECT_TRUE(prompter.printRequests.empty());
}

} // namespace
