// Pictures and objects of RTF files: each one character of the document that shows the picture
// (or a placeholder of its size) and is written back as the file's own bytes, wherever it stands
// after edits, copies and pastes.
#include "editor/rtf.h"
#include "support/imagebytes.h"
#include "editor/rtfkeptgroup.h"
#include "editortesting.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// Uneven channels, so that a picture decoded with its colours swapped would not pass.
const QColor kRed(200, 30, 40);

// Goes on to the overload in the support header with the colour filled in. The default of 4 x 3
// pixels is what the tests later expect of a decoded picture.
QByteArray imageBytes(const char* format, QSize size = QSize(4, 3)) {
    return imageBytes(format, size, kRed);
}

// Hex as word processors write it, in lines, here of an odd length, so that a break falls
// between the two digits of a byte too.
QByteArray hexLines(const QByteArray& bytes) {
    // At 77 digits the first line holds 38 bytes and the first digit of the next, so a reader that
    // takes digits in pairs has to carry one over the break.
    const QByteArray hex = bytes.toHex();
    QByteArray out;
    for (qsizetype i = 0; i < hex.size(); i += 77)
        out += hex.mid(i, 77) + "\r\n";
    return out;
}

// %PNG% and %JPEG% stand for the hex of a small red picture, %PNGBIN% for \binN and its bytes.
QByteArray expand(QByteArray group) {
    // The number after \bin is the count of raw bytes that follow a single space. It is taken from
    // the picture itself, since a wrong count would swallow or cut off the rest of the group.
    const QByteArray png = imageBytes("PNG");
    group.replace("%PNGBIN%", "\\bin" + QByteArray::number(png.size()) + ' ' + png);
    group.replace("%PNG%", hexLines(png));
    group.replace("%JPEG%", hexLines(imageBytes("JPEG")));
    return group;
}

// A complete file around the body. The closing \par ends the last paragraph and adds no block of
// its own, so the texts expected below have no trailing line break.
QByteArray rtf(const QByteArray& body) {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n" + body + "\\par\n}";
}

// Gives the text block by block with U+FFFC standing for each picture, so one string shows both
// their number and their places.
QString blocksText(const QTextDocument& doc) {
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks.join(u'\n');
}

QTextImageFormat formatAt(const QTextDocument& doc, int pos) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos + 1);
    return c.charFormat().toImageFormat();
}

// Every picture character's format, in order.
QList<QTextImageFormat> pictures(const QTextDocument& doc) {
    QList<QTextImageFormat> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                // Neighbouring pictures of equal format lie in one fragment, one character each.
                // Counting fragments instead would take a row of identical pictures for a single
                // one.
                for (int k = 0; k < it.fragment().length(); ++k)
                    found << it.fragment().charFormat().toImageFormat();
            }
        }
    }
    return found;
}

// The format's name is the key of the image among the document's resources; if nothing is stored
// there the result is a null image.
QImage shownImage(const QTextDocument& doc, const QTextImageFormat& format) {
    return doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
}

// One group and what it should look like. Width and height are the size shown, in points, not the
// pixels of the image.
struct ShowRow {
    const char* name;
    QByteArray group;
    qreal width;
    qreal height;
    bool decoded; // shows the picture itself, else a placeholder
};

std::ostream& operator<<(std::ostream& os, const ShowRow& row) {
    return os << row.name;
}

// Every row runs through both tests below: how the group is shown, and how it is written.
class PictureGroup : public testing::TestWithParam<ShowRow> {};

TEST_P(PictureGroup, ShowsAsOneCharacterAtItsSize) {
    const QByteArray group = expand(GetParam().group);
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(rtf("a" + group + "b"), doc, nullptr, &notKept));
    EXPECT_EQ(blocksText(doc), QString("a\uFFFCb"));
    // A group that is kept whole is not a loss, even when all that can be shown for it is a
    // placeholder.
    EXPECT_TRUE(notKept.empty());
    const QTextImageFormat format = formatAt(doc, 1);
    ASSERT_TRUE(format.isImageFormat());
    // RTF gives goal sizes in twips, 20 to the point, so \picwgoal1200 is expected as 60.
    EXPECT_DOUBLE_EQ(format.width(), GetParam().width);
    EXPECT_DOUBLE_EQ(format.height(), GetParam().height);
    const QImage image = shownImage(doc, format);
    ASSERT_FALSE(image.isNull());
    if (GetParam().decoded) {
        // The stored image keeps its own pixels; scaling to the size shown is left to the format.
        EXPECT_EQ(image.size(), QSize(4, 3));
        const QColor c = image.pixelColor(1, 1);
        EXPECT_NEAR(c.red(), kRed.red(), 12); // JPEG is near
        EXPECT_NEAR(c.green(), kRed.green(), 12);
    } else {
        // A framed box, drawn no larger than a small image.
        EXPECT_LE(image.width(), 128);
        EXPECT_LE(image.height(), 128);
        // The corner lies on the frame and the middle inside it, so they differ in colour. An
        // image of one or two pixels across has no inside to compare.
        if (image.width() > 2 && image.height() > 2) {
            EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2, image.height() / 2));
        }
    }
}

TEST_P(PictureGroup, IsWrittenBackByteForByte) {
    const QByteArray group = expand(GetParam().group);
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf("a" + group + "b"), doc));
    const QByteArray written = writeRtf(doc);
    // Exactly one: none would mean the picture was lost or changed, two that it was written again
    // beside its own bytes.
    EXPECT_EQ(written.count(group), 1);
    // And again from our own file, the same bytes at the same size.
    QTextDocument again;
    ASSERT_TRUE(readRtf(written, again));
    EXPECT_EQ(blocksText(again), QString("a\uFFFCb"));
    const QTextImageFormat format = formatAt(again, 1);
    EXPECT_EQ(rtfkept::groupOf(format), group);
    EXPECT_DOUBLE_EQ(format.width(), GetParam().width);
    EXPECT_DOUBLE_EQ(format.height(), GetParam().height);
    // Reading our own file and writing it again must change nothing, so repeated saves do not let
    // a file drift.
    EXPECT_EQ(writeRtf(again), written);
}

// The rows follow an order of sources for the size. A positive goal wins, scaled if asked: 1200
// twips at 50 percent are 600, or 30 points. A goal of zero falls back to \picw, then to the
// image's own size, and with nothing at all the size is 48 x 48. Sizes stop at 1584 points, which
// is 22 inches. A scale of -7 is ignored, so 1440 twips stay 72 points. An object takes the size
// of its result's picture if that can be decoded (1000 twips, 50 points), else its own \objw (1440
// twips, 72).
INSTANTIATE_TEST_SUITE_P(
    Rtf, PictureGroup,
    testing::Values(
        ShowRow{"PngAtGoalSize", "{\\pict\\pngblip\\picw4\\pich3\\picwgoal1200\\pichgoal600 %PNG%}",
                60, 30, true},
        ShowRow{"PngScaled",
                "{\\pict\\pngblip\\picwgoal1200\\pichgoal600\\picscalex50\\picscaley200 %PNG%}", 30,
                60, true},
        ShowRow{"PngWithoutGoalTakesPicw", "{\\pict\\pngblip\\picw40\\pich30 %PNG%}", 40, 30, true},
        ShowRow{"PngWithoutSizesTakesItsOwn", "{\\pict\\pngblip %PNG%}", 4, 3, true},
        ShowRow{"PngInBinaryData", "{\\pict\\pngblip\\picwgoal400\\pichgoal200%PNGBIN%}", 20, 10,
                true},
        ShowRow{"PngWithPropertiesGroup",
                "{\\pict{\\*\\picprop{\\sp{\\sn x}{\\sv 1}}}\\pngblip\\picwgoal400\\pichgoal200 "
                "%PNG%}",
                20, 10, true},
        ShowRow{"JpegAtGoalSize", "{\\pict\\jpegblip\\picwgoal720\\pichgoal360 %JPEG%}", 36, 18,
                true},
        ShowRow{"WmfPlaceholder",
                "{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal2880\\pichgoal1440 "
                "0100090000035a0000000000}",
                144, 72, false},
        ShowRow{"EmfPlaceholder", "{\\pict\\emfblip\\picwgoal1440\\pichgoal2880 0100000064}", 72,
                144, false},
        ShowRow{"MacPictPlaceholderTakesPicw", "{\\pict\\macpict\\picw50\\pich20 0011}", 50, 20,
                false},
        ShowRow{"BrokenPngPlaceholder", "{\\pict\\pngblip\\picwgoal200\\pichgoal100 0123456789ab}",
                10, 5, false},
        ShowRow{"NoSizeAtAll", "{\\pict\\wmetafile8 0102}", 48, 48, false},
        ShowRow{"ZeroGoalTakesPicw", "{\\pict\\pngblip\\picw8\\pich6\\picwgoal0\\pichgoal0 %PNG%}",
                8, 6, true},
        ShowRow{"NegativeGoalTakesItsOwn", "{\\pict\\pngblip\\picwgoal-100\\pichgoal-5 %PNG%}", 4,
                3, true},
        ShowRow{"HugeGoalHeldToTheWidestPage",
                "{\\pict\\emfblip\\picwgoal99999999\\pichgoal2147483647 00}", 1584, 1584, false},
        ShowRow{"HugeAndNegativeScale",
                "{\\pict\\pngblip\\picwgoal1440\\pichgoal1440\\picscalex2000000000\\picscaley-7 "
                "%PNG%}",
                1584, 72, true},
        ShowRow{"ShapePictureAndItsTwin",
                "{\\*\\shppict{\\pict\\pngblip\\picwgoal600\\pichgoal450 %PNG%}}\r\n"
                "{\\nonshppict{\\pict\\wmetafile8\\picwgoal600\\pichgoal450 0102}}",
                30, 22.5, true},
        ShowRow{"ObjectShowsItsResultsPicture",
                "{\\object\\objemb\\objw1440\\objh720{\\*\\objclass Paint.Picture}"
                "{\\*\\objdata 01050000020000000e000000}"
                "{\\result{\\*\\shppict{\\pict\\pngblip\\picwgoal1000\\pichgoal500 %PNG%}}"
                "{\\nonshppict{\\pict\\wmetafile8 00}}}}",
                50, 25, true},
        ShowRow{"ObjectPlaceholderOfItsSize",
                "{\\object\\objemb\\objw1440\\objh720{\\*\\objclass Equation.3}"
                "{\\*\\objdata 0105000002000000}"
                "{\\result{\\pict\\wmetafile8\\picwgoal1000\\pichgoal500 0102}}}",
                72, 36, false},
        ShowRow{"ObjectWithTextResult", "{\\object\\objemb\\objw720\\objh360{\\result r}}", 36, 18,
                false}),
    [](const testing::TestParamInfo<ShowRow>& info) { return std::string(info.param.name); });

// The twin never shows or counts on its own, and goes out once, right after its picture.
TEST(RtfPictures, TwinIsWrittenOnceRightAfterItsPicture) {
    const QByteArray shape = expand("{\\*\\shppict{\\pict\\pngblip %PNG%}}");
    const QByteArray twin = "{\\nonshppict{\\pict\\wmetafile8 0102}}";
    QTextDocument doc;
    // The second pair has a line break between picture and twin, as some writers put it, and must
    // still be taken as a pair.
    ASSERT_TRUE(readRtf(rtf("a" + shape + twin + "b" + shape + "\n" + twin + "c"), doc));
    EXPECT_EQ(blocksText(doc), QString("a\uFFFCb\uFFFCc"));
    const QByteArray written = writeRtf(doc);
    // The total of two rules out a stray twin elsewhere; the next two counts show where each went,
    // with the line break kept as it was.
    EXPECT_EQ(written.count("nonshppict"), 2);
    EXPECT_EQ(written.count(shape + twin), 1);
    EXPECT_EQ(written.count(shape + "\n" + twin), 1);
}

TEST(RtfPictures, ATwinAloneIsSkipped) {
    QTextDocument doc;
    // With no \shppict before it the twin has no picture to go with, so it adds neither a
    // character nor a placeholder.
    ASSERT_TRUE(readRtf(rtf("a{\\nonshppict{\\pict\\wmetafile8 0102}}b"), doc));
    EXPECT_EQ(blocksText(doc), "ab");
}

// A file that ends inside a picture keeps what it gave, closed, and a file written from it
// stays whole.
TEST(RtfPictures, TruncatedDataShowsThePlaceholderAndIsWrittenClosed) {
    const QByteArray hex = imageBytes("PNG").toHex();
    // Cut in the middle of the data: neither the picture's group nor the root group is closed.
    const QByteArray cut =
        "{\\rtf1\\ansi a{\\pict\\pngblip\\picwgoal200\\pichgoal100 " + hex.left(hex.size() / 2);
    QTextDocument doc;
    ASSERT_TRUE(readRtf(cut, doc));
    EXPECT_EQ(blocksText(doc), QString("a\uFFFC"));
    const QTextImageFormat format = formatAt(doc, 1);
    EXPECT_DOUBLE_EQ(format.width(), 10);
    // The kept group is the input from {\pict to its end plus one closing brace, so it can stand
    // in another file without swallowing what follows.
    EXPECT_EQ(rtfkept::groupOf(format), cut.mid(cut.indexOf("{\\pict")) + "}");
    QTextDocument again;
    // Had the brace been left out, the root's own would close the picture, and "more" would fall
    // inside the document.
    ASSERT_TRUE(readRtf(writeRtf(doc) + "more", again));
    EXPECT_EQ(blocksText(again), QString("a\uFFFC")); // "more" lies after the root group
}

// \bin counts are bounded by the input: a claim of 100 MB with 10 bytes given takes those.
TEST(RtfPictures, BinaryClaimsBeyondTheInputTakeWhatIsThere) {
    // Besides counts that are too large or negative, these inputs end right after \pict, inside a
    // nested \shppict, and after object sizes that are negative or beyond an int. Each must still
    // give one picture character.
    for (const QByteArray& body :
         {QByteArray("a{\\pict\\pngblip\\bin100000000 0123456789"),
          QByteArray("a{\\pict\\pngblip\\bin2147483647 0123456789}}"),
          QByteArray("a{\\pict\\pngblip\\bin-5 0123456789}b"), QByteArray("a{\\pict"),
          QByteArray("a{\\*\\shppict{\\pict"), QByteArray("a{\\object\\objw-1\\objh99999999999")}) {
        QTextDocument doc;
        const QByteArray input = "{\\rtf1 " + body;
        ASSERT_TRUE(readRtf(input, doc)) << body.constData();
        // A prefix is enough, because the row with a negative count goes on with text after its
        // picture.
        EXPECT_TRUE(blocksText(doc).startsWith(QString("a\uFFFC"))) << body.constData();
        const QTextImageFormat format = formatAt(doc, 1);
        // The group may exceed its input by closing braces alone, at most two here, as when
        // {\*\shppict{\pict is cut off. A buffer sized by the claimed count would show up here.
        EXPECT_LE(rtfkept::groupOf(format).size(), input.size() + 2) << body.constData();
        // The size is held to 1 at least and 1584 at most, so a negative \objw cannot give a shape
        // that vanishes or breaks the layout.
        EXPECT_GE(format.width(), 1);
        EXPECT_LE(format.width(), 1584);
    }
}

TEST(RtfPictures, ManyPicturesAndDeepGroupsInsideOne) {
    // Identical groups side by side share a format, so this leans on pictures() counting
    // characters and not fragments.
    QByteArray body;
    for (int i = 0; i < 2000; ++i)
        body += "{\\pict\\wmetafile8 00}";
    // Five thousand groups nested in one picture. They are part of its bytes and show as one
    // character; a reader that called itself for each brace would need as many stack frames.
    body += "{\\pict\\emfblip " + QByteArray(5000, '{') + "00" + QByteArray(5000, '}') + "}z";
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf(body), doc));
    // The 2000 small pictures plus the one with the nested groups.
    EXPECT_EQ(pictures(doc).size(), 2001);
    EXPECT_TRUE(blocksText(doc).endsWith(QString("\uFFFCz")));
}

// CRC-32 of PNG chunks.
quint32 crc32(const QByteArray& bytes) {
    // Starts with all bits set and returns the complement, as PNG requires; without either, the
    // checksum would not match and the header would be rejected as damaged.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // One bit per pass. 0 - (crc & 1) is all ones if the lowest bit is set and zero if not, so
        // the polynomial is mixed in just when a one is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first whatever the machine: 13 becomes 00 00 00 0D.
QByteArray bigEndian(quint32 v) {
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

// A PNG picture says its size before its data: one that would unpack past what the read may
// hold shows as the placeholder, and placeholders of one size share their image.
TEST(RtfPictures, ImagesAreHeldToABudget) {
    // Claims 60000 x 60000, or 3.6 billion pixels, in a few bytes of header. The length 5 is given
    // because the string contains zero bytes, at which a plain literal would end.
    const QByteArray ihdr =
        "IHDR" + bigEndian(60000) + bigEndian(60000) + QByteArray("\x08\x02\0\0\0", 5);
    // The chunk's length, 13, counts two sizes of four bytes and the five after them, but not the
    // name IHDR. The checksum covers the name and the data. With a valid one the size can be read
    // from the header.
    const QByteArray huge = "\x89PNG\r\n\x1a\n" + bigEndian(13) + ihdr + bigEndian(crc32(ihdr));
    QTextDocument doc;
    ASSERT_TRUE(readRtf(rtf("{\\pict\\pngblip\\picwgoal200\\pichgoal100 " + huge.toHex() +
                            "}{\\pict\\emfblip\\picwgoal200\\pichgoal100 00}"),
                        doc));
    const QList<QTextImageFormat> found = pictures(doc);
    ASSERT_EQ(found.size(), 2);
    const QImage first = shownImage(doc, found[0]);
    // The placeholder has the size shown, 200 and 100 twips as 10 x 5 points, and nothing of the
    // 60000 claimed.
    EXPECT_EQ(first.size(), QSize(10, 5));
    // Equal cache keys mean that both formats lead to the same pixel data, so many placeholders of
    // one size cost the memory of one.
    EXPECT_EQ(first.cacheKey(), shownImage(doc, found[1]).cacheKey());
}

// An image that came from elsewhere (HTML pasted into a rich pad) goes out as a PNG picture of
// the size it is shown at.
TEST(RtfPictures, AnImageFromElsewhereIsWrittenAsPng) {
    QTextDocument doc;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(kRed);
    // Stored under a name that did not come from reading RTF, and with no kept group in its
    // format, so the writer has to encode the image itself.
    doc.addResource(QTextDocument::ImageResource, QUrl("pasted:x"), image);
    QTextCursor c(&doc);
    c.insertText("a");
    QTextImageFormat f;
    f.setName("pasted:x");
    f.setWidth(50);
    f.setHeight(40);
    c.insertImage(f);
    c.insertText("b");
    const QByteArray written = writeRtf(doc);
    // The pixels go out as picw and pich, the size shown as goals in twips: 50 * 20 = 1000 and 40
    // * 20 = 800.
    EXPECT_TRUE(written.contains("\\pict\\pngblip\\picw5\\pich4\\picwgoal1000\\pichgoal800"));
    QTextDocument again;
    ASSERT_TRUE(readRtf(written, again));
    EXPECT_EQ(blocksText(again), QString("a\uFFFCb"));
    const QTextImageFormat format = formatAt(again, 1);
    EXPECT_DOUBLE_EQ(format.width(), 50);
    EXPECT_DOUBLE_EQ(format.height(), 40);
    EXPECT_EQ(shownImage(again, format).size(), QSize(5, 4));
    // PNG is lossless, so the colour has to match exactly, without the tolerance used for JPEG.
    EXPECT_EQ(shownImage(again, format).pixelColor(2, 2), kRed);
}

// Bold over a picture leaves its bytes; text typed after it is text, in its run's format.
TEST(RtfPictures, FormatsAndTypingAroundAPictureLeaveItsBytes) {
    const QByteArray group = expand("{\\pict\\pngblip\\picwgoal200\\pichgoal100 %PNG%}");
    QTextDocument doc;
    // The picture stands inside the italic run, so its format is expected to carry the italic
    // along with the group.
    ASSERT_TRUE(readRtf(rtf("{\\i a" + group + "}b"), doc));
    QTextCursor c(&doc);
    c.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    // Position 2 is right behind the picture, where the cursor's format is the picture's own. Text
    // typed there must not inherit what makes that a picture.
    c.setPosition(2);
    c.insertText("x");
    EXPECT_EQ(blocksText(doc), QString("a\uFFFCxb"));
    const QTextCharFormat typed = formatAt(doc, 2);
    // Three checks on the typed letter: it is no picture, it keeps the italic of the run around
    // the picture, and it has the Bold merged just before.
    EXPECT_FALSE(typed.isImageFormat());
    EXPECT_TRUE(typed.fontItalic());
    EXPECT_EQ(typed.fontWeight(), QFont::Bold);
    const QByteArray written = writeRtf(doc);
    // Merging Bold changed the picture's format as well, and its bytes must come through that
    // unchanged.
    EXPECT_EQ(written.count(group), 1);
    QTextDocument again;
    ASSERT_TRUE(readRtf(written, again));
    EXPECT_EQ(blocksText(again), QString("a\uFFFCxb"));
    EXPECT_EQ(formatAt(again, 2).fontWeight(), QFont::Bold);
}

// ---- in the editor -------------------------------------------------------------------------

const QByteArray kFirst = "{\\pict\\wmetafile8\\picwgoal400\\pichgoal200 0100090000}";
// An object with a text result, so it shows as a placeholder; together with kFirst it covers both
// kinds of kept group.
const QByteArray kSecond = "{\\object\\objemb\\objw720\\objh360{\\*\\objdata 0105}{\\result r}}";

// A shown editor in rich mode. The mode is set before the bytes are loaded, since in plain mode
// they would not be read as RTF.
struct RichPad {
    Editor editor;
    explicit RichPad(const QByteArray& bytes = {}) {
        editor.setPlainTextMode(false);
        if (!bytes.isEmpty())
            editor.loadBytes(bytes);
        showLaidOut(editor);
    }
};

TEST(RtfPicturesInTheEditor, OneBackspaceRemovesExactlyThatGroup) {
    RichPad pad(rtf("a" + kFirst + "b" + kSecond + "c"));
    ASSERT_EQ(blocksText(*pad.editor.document()), QString("a\uFFFCb\uFFFCc"));
    // The characters are a, picture, b, object, c at 0 to 4, so the cursor at 2 has the picture
    // just before it.
    pad.editor.setSelStart(2);
    pressKey(&pad.editor, Qt::Key_Backspace);
    EXPECT_EQ(blocksText(*pad.editor.document()), QString("ab\uFFFCc"));
    EXPECT_TRUE(pad.editor.modified());
    const QByteArray saved = pad.editor.saveBytes();
    EXPECT_FALSE(saved.contains("wmetafile8"));
    EXPECT_EQ(saved.count(kSecond), 1);
    pad.editor.setSelStart(2);
    pressKey(&pad.editor, Qt::Key_Delete);
    EXPECT_EQ(blocksText(*pad.editor.document()), QString("abc"));
    EXPECT_FALSE(pad.editor.saveBytes().contains("\\object"));
    // Two removals, two steps back. The bytes live in the character format, so undo has to restore
    // that and not just the character.
    pad.editor.undo();
    pad.editor.undo();
    EXPECT_EQ(pad.editor.saveBytes().count(kFirst), 1);
    EXPECT_EQ(pad.editor.saveBytes().count(kSecond), 1);
}

TEST(RtfPicturesInTheEditor, CopyAndPasteAcrossPadsKeepThePictureBytes) {
    const QByteArray png = expand("{\\pict\\pngblip\\picwgoal200\\pichgoal100 %PNG%}");
    RichPad from(rtf("a" + png + "b" + kSecond + "c"));
    RichPad to(rtf("xy"));
    from.editor.setSelStart(1);
    // The selection begins and ends with a kept group, the places where a copy could most easily
    // lose one.
    from.editor.setSelLength(3); // picture, b, object
    from.editor.copy();
    // The kept bytes travel between pads as RTF, so without this format on the clipboard the
    // checks below could not hold.
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/rtf"))
        << QGuiApplication::clipboard()->mimeData()->formats().join(" ").toStdString();
    to.editor.setSelStart(1);
    to.editor.paste();
    EXPECT_EQ(blocksText(*to.editor.document()), QString("x\uFFFCb\uFFFCy"));
    const QByteArray saved = to.editor.saveBytes();
    EXPECT_EQ(saved.count(png), 1);
    EXPECT_EQ(saved.count(kSecond), 1);
    // The pasted picture shows its image in its new pad.
    const QTextImageFormat pasted = formatAt(*to.editor.document(), 1);
    // Images are resources of one document and do not come along with a format's name, so the
    // paste has to supply the image to the new one.
    EXPECT_EQ(shownImage(*to.editor.document(), pasted).size(), QSize(4, 3));
    EXPECT_DOUBLE_EQ(pasted.width(), 10);
    // Pasted twice, and cut from the first pad: each stands on its own.
    to.editor.paste();
    EXPECT_EQ(to.editor.saveBytes().count(png), 2);
    // Cutting the picture from its first pad must leave the copies in the other alone, and the cut
    // one can still be pasted there as the third.
    from.editor.setSelStart(1);
    from.editor.setSelLength(1);
    from.editor.cut();
    EXPECT_EQ(blocksText(*from.editor.document()), QString("ab\uFFFCc"));
    EXPECT_FALSE(from.editor.saveBytes().contains("pngblip"));
    to.editor.setSelStart(0);
    to.editor.paste();
    EXPECT_EQ(to.editor.saveBytes().count(png), 3);
}

// HTML from elsewhere brings the pictures whose images can be had; one that cannot, which a
// file could not keep, is left out at the paste rather than lost at the save.
TEST(RtfPicturesInTheEditor, PastedHtmlKeepsThePicturesAFileCanHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pic.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(imageBytes("PNG"));
    file.close();
    auto* mime = new QMimeData;
    // One picture is a local file that can be read; the other has a host under .invalid, a domain
    // reserved so that it never resolves.
    mime->setHtml(
        "<p>a<img src=\"" + QUrl::fromLocalFile(path).toString() +
        "\" width=\"30\" height=\"20\">b<img src=\"https://example.invalid/x.png\">c</p>");
    mime->setText("abc");
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    RichPad pad;
    pad.editor.paste();
    // One picture character, not two: b and c stand side by side where the second picture would
    // have been.
    EXPECT_EQ(blocksText(*pad.editor.document()), QString("a\uFFFCbc"));
    const QByteArray saved = pad.editor.saveBytes();
    // The image's own 4 x 3 pixels, and the width and height of the HTML as goals: 30 * 20 = 600
    // and 20 * 20 = 400.
    EXPECT_TRUE(saved.contains("\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal400"))
        << saved.constData();
    QTextDocument again;
    ASSERT_TRUE(readRtf(saved, again));
    EXPECT_EQ(shownImage(again, formatAt(again, 1)).size(), QSize(4, 3));
}

TEST(RtfPicturesInTheEditor, PasteIntoAPlainPadStaysPlainText) {
    RichPad from(rtf("a" + kFirst + "b"));
    from.editor.selectAllText();
    from.editor.copy();
    Editor plain;
    plain.setPlainTextMode(true);
    showLaidOut(plain);
    plain.paste();
    // The plain pad takes the clipboard's text form. Comparing with that, not a fixed string,
    // leaves open how a picture is put in plain text.
    EXPECT_EQ(plain.document()->toPlainText(), QGuiApplication::clipboard()->text());
    // The text alone could match while a picture format slipped in, so the formats are checked
    // too.
    EXPECT_TRUE(pictures(*plain.document()).isEmpty());
}

} // namespace
