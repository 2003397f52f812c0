// The RTF writer's pictures: what a picture character of the document is in the file.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QTextDocument;
class QTextImageFormat;

// The group the reader kept, byte for byte (a \shppict with its \nonshppict twin); an image that
// came from elsewhere (pasted HTML) as a PNG picture of the size it is shown at. Empty for an
// image the document cannot give.
QByteArray rtfPictureOf(const QTextImageFormat& format, const QTextDocument& document);

// The image the document holds or loads for a picture of that name; null when it has none.
QImage rtfImageResource(const QTextDocument& document, const QString& name);

// A PNG picture group of an image, shown at width by height points.
QByteArray rtfPngPicture(const QImage& image, qreal width, qreal height);
