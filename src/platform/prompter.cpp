// The error box that ends a failed command.
#include "platform/prompter.h"

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + u'.';
    return message;
}

void showErrorBox(Prompter& prompter, const QString& message) {
    prompter.ask(MessageRequest{
        errorBoxText(message), QStringLiteral("Quillet"), MessageIcon::Stop, {MessageButton::Ok}});
}
