// A picture or an object of an RTF file, kept in the document as one character: a
// QTextImageFormat whose name is an image resource of the document (the picture decoded, or a
// framed placeholder of its size) and whose GroupProperty holds the file's bytes of the group,
// which the writer puts back as they were.
#pragma once

#include <QByteArray>
#include <QTextFormat>

namespace rtfkept {

inline constexpr int GroupProperty = QTextFormat::UserProperty + 0x5247; // QByteArray

inline bool isKeptGroup(const QTextFormat& format) {
    return format.isImageFormat() && format.hasProperty(GroupProperty);
}

inline QByteArray groupOf(const QTextFormat& format) {
    return format.property(GroupProperty).toByteArray();
}

} // namespace rtfkept
