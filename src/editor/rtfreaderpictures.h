// The RTF reader's pictures and objects: a \pict, {\*\shppict ...} or \object group is kept whole,
// byte for byte, as one character of the document (see rtfkeptgroup.h). PNG and JPEG pictures
// show decoded at their goal size; every other kind, and data that does not decode, shows as a
// framed placeholder of that size. An object shows the PNG or JPEG picture of its \result, else
// a placeholder of \objw by \objh.
//
// Sizes: twips / 20 is the size in points, which the editor draws as pixels (as it does
// indents); \picscalex and \picscaley scale it in percent. Without goal sizes a picture takes
// \picw by \pich, else the image's own size. Every side is held to 1 point .. 22 inches.
#pragma once

#include <QImage>
#include <QTextFormat>
#include <map>
#include <optional>
#include <utility>

namespace rtfread {

struct KeptGroup {
    QTextImageFormat format; // its name, shown size and the group's bytes
    QImage image;            // what the character shows, the resource of that name
    const char* last;        // the closing brace of the last group kept, or the input's end
};

// The images one read shows, held to a budget of a multiple of the input, since a small PNG can
// unpack to a huge image and a placeholder's image is larger than its group: past the budget a
// picture shows the smallest placeholder. Placeholders of one size are one image.
class PictureImages {
  public:
    explicit PictureImages(qsizetype inputSize);
    // The PNG or JPEG picture in data; a null image when it does not decode or is over budget.
    QImage decoded(const QByteArray& data, const char* format);
    // A framed box for a picture shown at width by height points.
    QImage placeholder(qreal width, qreal height);

  private:
    qint64 left_; // bytes of images still to give
    std::map<std::pair<int, int>, QImage> placeholders_;
};

// The group that opens at open (its '{'), whose first word, after an optional \*, is \pict,
// \shppict or \object; the input ends at end. A \shppict takes along the {\nonshppict ...} that
// follows it, its twin for readers without shapes. A group the input cuts short is kept with
// the braces that close it. None when the group starts with anything else.
std::optional<KeptGroup> readKeptGroup(const char* open, const char* end, PictureImages& images);

// A resource name no document of this run uses yet, so that pictures pasted between documents
// never meet a name of another picture.
QString newPictureName();

} // namespace rtfread
