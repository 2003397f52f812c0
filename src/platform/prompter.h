// The questions and the file dialogs, which every module may need: the window shows real boxes,
// tests answer from a script and check what was asked. A feature's own dialogs go through an
// interface of its own beside it (search/searchprompts.h, dialogs/dialogprompts.h, ...).
#pragma once

#include <QList>
#include <QString>
#include <optional>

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

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual MessageButton ask(const MessageRequest& request) = 0;
    // The chosen full file name, or nothing when cancelled.
    virtual std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFileToSave(const FileDialogRequest& request) = 0;
};

// The error box that ends a failed command: caption "Quillet", stop icon, OK, and a full stop
// appended when the message ends in a letter or digit.
QString errorBoxText(const QString& message);
void showErrorBox(Prompter& prompter, const QString& message);
