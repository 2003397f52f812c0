// Printing takes a copy of the text laid out for paper, never the editor's own document: the
// page is wider or narrower than the window and long lines wrap on paper whatever the screen
// does, while the pad on screen stays exactly as it was.
#include "views/printing.h"

#include "editor/editor.h"
#include "settings/options.h"
#include "views/formatting.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace {

// The font of the selection's first character, every property counted as chosen, or the
// scratch editor would take its own for those the character only inherited.
QFont firstSelectedFont(const Editor& editor) {
    QFont font = selectionFont(editor).font;
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// The scratch editor holds the selected characters alone, all in the font of the first one.
void prepareSelection(const Editor& right, Editor& scratch) {
    const QFont font = firstSelectedFont(right);
    scratch.setPlainTextMode(right.plainTextMode());
    scratch.setWordWrap(right.wordWrap());
    scratch.setFont(font);
    scratch.setText(right.selText());
    scratch.selectAllText();
    if (!scratch.plainTextMode()) {
        QTextCharFormat format;
        format.setFont(font, QTextCharFormat::FontPropertiesAll);
        QTextCursor all(scratch.document());
        all.select(QTextCursor::Document);
        all.setCharFormat(format);
    }
}

// Plain pads print in the display font, with the view's margins as the text's margins; rich
// pads carry their fonts, indents and alignment in the document itself.
std::unique_ptr<QTextDocument> paperCopy(const Editor& editor, QMarginsF& margins) {
    if (editor.plainTextMode()) {
        auto copy = std::make_unique<QTextDocument>();
        copy->setDefaultFont(editor.font());
        copy->setPlainText(editor.text());
        const ParagraphIndents indents = editor.paragraphIndents();
        margins = QMarginsF(indents.first, 0, indents.right, 0);
        return copy;
    }
    margins = QMarginsF();
    return std::unique_ptr<QTextDocument>(editor.document()->clone());
}

} // namespace

void PrinterControlCopies1Click(Options& options) {
    options.PrintControlCopy = options.PrintControlCopy == 0 ? 1 : 0;
}

QString defaultPdfFile(const QString& currentFile) {
    if (currentFile.isEmpty())
        return QDir::home().filePath(QStringLiteral("Untitled.pdf"));
    const QFileInfo file(currentFile);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

void Printing::Print1Click(const Editor& right, Editor& scratch, const QString& currentFile) {
    PrintRequest request;
    request.printer = printer_.device();
    request.offerSelection = right.selLength() > 0;
    if (!request.offerSelection)
        selection_ = false;
    request.selection = selection_;
    request.copies = copies_;
    request.collate = collate_;
    request.pdfFile = namedPdfFile_.isEmpty() ? defaultPdfFile(currentFile) : namedPdfFile_;
    const std::optional<PrintChoice> choice = dialogs_.askPrint(request);
    if (!choice)
        return;
    selection_ = request.offerSelection && choice->selection;
    copies_ = qMax(1, choice->copies);
    collate_ = choice->collate;
    if (choice->toFile() && (!namedPdfFile_.isEmpty() || choice->pdfFile != request.pdfFile))
        namedPdfFile_ = choice->pdfFile;

    const Editor* source = &right;
    if (selection_) {
        prepareSelection(right, scratch);
        source = &scratch;
    }
    PrintDocument printed;
    const std::unique_ptr<QTextDocument> copy = paperCopy(*source, printed.margins);
    printed.document = copy.get();

    sendCopies(printed, *choice);
}

void Printing::sendCopies(const PrintDocument& printed, const PrintChoice& choice) {
    const int n = copies_;
    // A PDF file has no driver to make copies; with the option off no driver is trusted to.
    const bool programCopies = choice.toFile() || options_.PrintControlCopy == 0;
    if (!programCopies) {
        printer_.print(printed,
                       {.printerName = choice.printerName, .copies = n, .collate = collate_});
        return;
    }
    // Each copy is a whole run through the text, so copies come out collated.
    if (choice.toFile())
        printer_.print(printed, {.pdfFile = choice.pdfFile, .runs = n});
    else
        for (int k = 0; k < n; ++k)
            printer_.print(printed, {.printerName = choice.printerName});
    // The dialog cannot show no copies: it starts at one again.
    copies_ = 1;
}
