// The RTF writer's pictures. A kept group is written as it was read, wherever it stands now; it
// holds its own line breaks, so the writer's line lengths do not apply to it.
#include "editor/rtfwriterpictures.h"
#include "editor/rtfkeptgroup.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>
#include <cmath>

namespace {

// An even count keeps the two digits of a byte on one line: 128 digits are 64 bytes.
constexpr qsizetype kHexLine = 128; // digits a line

// Takes a resource as a decoded image, a pixmap or still encoded bytes; any other type gives a
// null image, which rtfPictureOf turns into an empty group.
QImage imageOf(const QVariant& resource) {
    if (resource.userType() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    if (resource.userType() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return {};
}

} // namespace

QByteArray rtfPictureOf(const QTextImageFormat& format, const QTextDocument& document) {
    // Checked first, so a kept group is returned without looking up its image.
    if (rtfkept::isKeptGroup(format))
        return rtfkept::groupOf(format);
    const QImage image = rtfImageResource(document, format.name());
    if (image.isNull())
        return {};
    // A side that the format leaves at 0 falls back to the image's own.
    const qreal width = format.width() > 0 ? format.width() : image.width();
    const qreal height = format.height() > 0 ? format.height() : image.height();
    return rtfPngPicture(image, width, height);
}

QImage rtfImageResource(const QTextDocument& document, const QString& name) {
    return imageOf(document.resource(QTextDocument::ImageResource, QUrl(name)));
}

QByteArray rtfPngPicture(const QImage& image, qreal width, qreal height) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    const QByteArray hex = png.toHex();
    // The goals are in twips, 20 to a point: a width of 150.5 gives 3010.
    QByteArray group = QByteArrayLiteral("{\\pict\\pngblip\\picw") +
                       QByteArray::number(image.width()) + "\\pich" +
                       QByteArray::number(image.height()) + "\\picwgoal" +
                       QByteArray::number(std::lround(width * 20)) + "\\pichgoal" +
                       QByteArray::number(std::lround(height * 20));
    // The 4 spare bytes cover the line break of a last, shorter line and the closing brace.
    group.reserve(group.size() + hex.size() + hex.size() / kHexLine + 4);
    for (qsizetype i = 0; i < hex.size(); i += kHexLine) {
        // The first break also ends the \pichgoal number, which would otherwise run on into the
        // hex digits. With 300 digits the lines hold 128, 128 and 44.
        group += '\n';
        group += QByteArrayView(hex).sliced(i, std::min(kHexLine, hex.size() - i));
    }
    group += '}';
    return group;
}
