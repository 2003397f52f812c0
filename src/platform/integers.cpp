/*
 * Converts trimmed text to an int, turning a failed conversion into an exception.
 */
#include "platform/integers.h"

#include "platform/commanderror.h"

int parseInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw CommandError::notAnInteger(text);
    return value;
}
