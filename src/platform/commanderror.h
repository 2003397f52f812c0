// The one exception a command may end with. Its message is what the error box shows.
#pragma once

#include <QString>
#include <stdexcept>

// The system's text for an error number ("No space left on device"), in English whatever the
// locale, like the rest of the program's messages.
QString systemReason(int error);

class CommandError : public std::runtime_error {
  public:
    explicit CommandError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

    // With a reason the message reads "Cannot open file /d/x: Permission denied"; an error
    // number of 0 gives the bare text.
    static CommandError cannotOpen(const QString& path, int error = 0) {
        return withReason(QStringLiteral("Cannot open file %1").arg(path), error);
    }
    static CommandError cannotOpen(const QString& path, const QString& reason) {
        return withReason(QStringLiteral("Cannot open file %1").arg(path), reason);
    }
    static CommandError cannotCreate(const QString& path, int error = 0) {
        return withReason(QStringLiteral("Cannot create file %1").arg(path), error);
    }
    static CommandError cannotCreate(const QString& path, const QString& reason) {
        return withReason(QStringLiteral("Cannot create file %1").arg(path), reason);
    }
    static CommandError notAnInteger(const QString& text) {
        return CommandError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }

  private:
    static CommandError withReason(const QString& text, int error) {
        return withReason(text, error == 0 ? QString() : systemReason(error));
    }
    static CommandError withReason(const QString& text, const QString& reason) {
        return CommandError(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
    }

    QString message_;
};
