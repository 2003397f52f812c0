// Print and Print Setup: what goes on paper (the right side's text, or its selection through
// the scratch editor), how the print dialog starts, and who makes the copies.
#pragma once

#include "dialogs/dialogprompts.h"
#include "dialogs/printer.h"

#include <QString>

class Editor;
struct Options;

class Printing {
  public:
    // The dialogs go through dialogs, the jobs to the printer. Options are read at each print:
    // PrintControlCopy says who makes the copies.
    Printing(Printer& printer, DialogPrompts& dialogs, const Options& options)
        : printer_(printer), dialogs_(dialogs), options_(options) {}

    // Prints the right side's whole text, or its selection through the scratch editor, after the
    // print dialog. currentFile names the pad (empty for untitled text) for the PDF file offered.
    // A failed job throws CommandError; the pad is left as it was.
    void Print1Click(const Editor& right, Editor& scratch, const QString& currentFile);
    void PrintSetup1Click() { dialogs_.setUpPage(printer_.device()); }

  private:
    // The jobs for the copies chosen: one asking the driver for them, or the program's own.
    void sendCopies(const PrintDocument& printed, const PrintChoice& choice);

    Printer& printer_;
    DialogPrompts& dialogs_;
    const Options& options_;
    // What the print dialog keeps between uses.
    bool selection_ = false;
    int copies_ = 1;
    bool collate_ = true;
    // The PDF file the user named; empty while they take the one offered beside each document.
    QString namedPdfFile_;
};

// Printer Controls Copies: the driver makes the copies when the program made them, and the
// other way round.
void PrinterControlCopies1Click(Options& options);

// The PDF file a print into a file offers: the document's name with ".pdf" in its folder,
// "Untitled.pdf" in the home folder for untitled text.
QString defaultPdfFile(const QString& currentFile);
