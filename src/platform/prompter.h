// Every message box and dialog goes through this interface: the window shows real dialogs, tests
// answer from a script and check what was asked. All of them are modal except the find and
// replace dialogs, which report to a listener.
#pragma once

#include "platform/findlistener.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;

enum class MessageIcon { None, Information, Warning, Question, Stop };
// Dismissed: the box was closed without an answer (Esc or its close box) where it offers no
// Cancel. It never means No: a question about unsaved work answered so keeps the work.
enum class MessageButton { Ok, Yes, No, Cancel, Dismissed };

// What a box's caption holds beyond a title. Desktops cut long captions or show none, so a
// caption that asks the question or gives the warning is shown inside the box as well.
enum class CaptionRole {
    Title,    // a title only
    Question, // the question itself: shown as the main text, the text below it
    Note,     // a warning or note: shown below the text
};

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    QList<MessageButton> buttons{MessageButton::Ok};
    CaptionRole captionRole = CaptionRole::Title;
};

struct FileDialogRequest {
    QString initialDir;
    QString filter; // "Name|pattern|Name|pattern", patterns matched regardless of case
    QString defaultExt;
};

struct NumberRequest {
    QString title;
    QString prompt;
    QString initialText;
};

// The dialog filter editor: a filter string "Name|pattern|..." edited as a table of entries.
struct FilterEditRequest {
    QString filterText;
    QString defExt;
    QString defaultFilterText;
    QString defaultDefExtText;
    QString groupTitle;
    bool showDefExt = false;
};

struct FilterEditResult {
    QString filterText;
    QString defExt;
};

// The template picker: one showing lists a set's lines; the user picks a line, or in the file
// view another set file, or a new set file. The caller acts on the answer and, for a set
// file, shows the picker again with that set.
struct TemplatePickRequest {
    bool saveAt = false;   // "Save At:" (storing a recording) rather than "Select:"
    QString setName;       // the set's file name, shown in parentheses
    QStringList lines;     // the set's lines in file order
    QString folder;        // where set files live: New starts there
    QStringList setFiles;  // the set files Load lists, in listing order
    bool fileView = false; // open in the file view (after New)
};

struct TemplatePickResult {
    enum class Kind {
        Line,    // OK on a line of the set: line is its index
        OpenSet, // OK on a set file in the file view: path is its name in folder
        NewSet,  // New: path is the full name the user chose
    };
    Kind kind = Kind::Line;
    int line = -1;
    QString path;
};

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

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual MessageButton ask(const MessageRequest& request) = 0;
    // The chosen full file name, or nothing when cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
    // Digits only; empty when cancelled.
    virtual QString enterNumber(const NumberRequest& request) = 0;
    // The edited filter and default extension, or nothing unless closed with OK.
    virtual std::optional<FilterEditResult> editFilters(const FilterEditRequest& request) = 0;
    // Nothing when cancelled in the template view or closed.
    virtual std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest& request) = 0;

    // The find and replace dialogs live for the whole run, each keeping its texts and options.
    // Showing opens the dialog, or brings it to the front as it stands when it is open, and
    // returns at once; its events go to the listener, which must stay valid while it is open.
    virtual void showFindDialog(FindDialogListener& listener) = 0;
    virtual void showReplaceDialog(FindDialogListener& listener) = 0;
    // Closes the find dialog if it is open, as a successful Find Next does. The listener is not
    // told: the caller asked for it.
    virtual void closeFindDialog() = 0;
    // The find dialog's find text from now on (cut to kFindTextMaxLength), shown when it is
    // next opened; the replace dialog keeps its own.
    virtual void setFindDialogText(const QString& text) = 0;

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

// The error box that ends a failed command: caption "Quillet", stop icon, OK, and a full stop
// appended when the message ends in a letter or digit.
QString errorBoxText(const QString& message);
void showErrorBox(Prompter& prompter, const QString& message);
