// The one exception a command may end with. Its message is what the error box shows.
#pragma once

#include <QString>
#include <stdexcept>

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

    static CommandError cannotOpen(const QString& path) {
        return CommandError(QStringLiteral("Cannot open file %1").arg(path));
    }
    static CommandError cannotCreate(const QString& path) {
        return CommandError(QStringLiteral("Cannot create file %1").arg(path));
    }
    static CommandError notAnInteger(const QString& text) {
        return CommandError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }

private:
    QString message_;
};
