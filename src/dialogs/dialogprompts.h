// The program's own dialogs as the commands see them: the notes, the About box, the font, the
// Margins, the print and page setup dialogs. The window shows the real ones (this folder), tests
// answer from a script.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

struct AboutRequest {
    QString versionText; // the About box's version line
};

// What a showing of the About box asked of the program.
struct AboutResult {
    bool clearHistoryRequested = false; // the hidden gesture: empty the edited-file history
};

// The font dialog: name, size, style, underline, strike-out and colour, with OK, Cancel and
// Apply. Apply hands the dialog's choice of that moment to apply at once; a later Cancel does
// not take it back.
struct FontChoice {
    QFont font;
    QColor color;
};

struct FontRequest {
    FontChoice start;
    std::function<void(const FontChoice&)> apply;
};

// The Margins dialog: a left and a right margin in inches.
struct MarginRequest {
    float left = 0;
    float right = 0;
};

struct Margins {
    float left = 0;
    float right = 0;
};

// The print dialog: how it starts, on the run's printer, whose printer and page settings it shows
// and changes (none in tests).
struct PrintRequest {
    QPrinter* printer = nullptr;
    bool offerSelection = false; // the range "Selection" is offered
    bool selection = false;      // and chosen
    int copies = 1;
    bool collate = true;
    QString pdfFile{}; // offered when the user prints into a file
};

// What the user chose in the print dialog: a printer queue, or a PDF file.
struct PrintChoice {
    bool selection = false;
    int copies = 1;
    bool collate = true;
    QString printerName{};
    QString pdfFile{};
    bool toFile() const { return !pdfFile.isEmpty(); }
};

class DialogPrompts {
  public:
    virtual ~DialogPrompts() = default;
    // The notes dialog and the About box, modal, each kept for the run.
    virtual void showNotes() = 0;
    virtual AboutResult showAbout(const AboutRequest& request) = 0;
    // The font chosen with OK, or nothing when cancelled or closed.
    virtual std::optional<FontChoice> chooseFont(const FontRequest& request) = 0;
    // The margins as the dialog holds them after OK; nothing after Cancel, Esc or the close box.
    virtual std::optional<Margins> editMargins(const MarginRequest& request) = 0;
    // The print dialog; nothing when cancelled. The page setup dialog on the run's printer.
    virtual std::optional<PrintChoice> askPrint(const PrintRequest& request) = 0;
    virtual void setUpPage(QPrinter* printer) = 0;
};
