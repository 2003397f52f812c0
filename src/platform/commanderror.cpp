// The reasons that failed file operations give.
#include "platform/commanderror.h"

#include <cstring>

QString systemReason(int error) {
    // strerrordesc_np, unlike strerror, never translates and needs no buffer.
    if (const char* text = ::strerrordesc_np(error))
        return QString::fromUtf8(text);
    return QStringLiteral("Unknown error %1").arg(error);
}
