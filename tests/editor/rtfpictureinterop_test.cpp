// Pictures between LibreOffice Writer and us: a document with a PNG and a JPEG picture, made by
// LibreOffice from a flat ODT this test writes, opens here with both pictures shown at their
// size; saved unedited and after Bold on some text, LibreOffice reads our file back with the same
// pictures, and the picture groups it wrote are in our file byte for byte.
#include "editor/rtf.h"
#include "support/imagebytes.h"
#include "support/richtables.h"
#include "editor/rtfkeptgroup.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The source document: text, a PNG of 40 x 30 pixels shown 2 x 1.5 inches, more text, a JPEG
// of 20 x 10 pixels shown 1 x 0.5 inches, and an end.
QByteArray sourceOdt() {
    // Flat ODT carries pictures inside the XML, so their bytes go in as base64. The two differ in
    // pixel size and shown size, so a swap of the pictures would be noticed.
    const QByteArray png = imageBytes("PNG", QSize(40, 30), QColor(200, 30, 40)).toBase64();
    const QByteArray jpeg = imageBytes("JPEG", QSize(20, 10), QColor(20, 40, 220)).toBase64();
    // The anchor type as-char puts each frame in the line like a letter, which is why the text
    // read later has one character between "Before " and " middle".
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
<text:p>Before <draw:frame draw:name="png" text:anchor-type="as-char" svg:width="2in" svg:height="1.5in"><draw:image><office:binary-data>)" +
           png +
           R"(</office:binary-data></draw:image></draw:frame> middle <draw:frame draw:name="jpeg" text:anchor-type="as-char" svg:width="1in" svg:height="0.5in"><draw:image><office:binary-data>)" +
           jpeg + R"(</office:binary-data></draw:image></draw:frame> after.</text:p>
</office:text></office:body></office:document>
)";
}

double points(const QString& length) {
    static const QRegularExpression re(QStringLiteral("^(-?[0-9.]+)(in|cm|mm|pt)$"));
    const auto m = re.match(length);
    // A missing attribute arrives as an empty string and ends here too. Zero matches no size in
    // kSource, so the comparison fails instead of passing by chance.
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == u"in")
        return v * 72;
    if (unit == u"cm")
        return v * 72 / 2.54;
    if (unit == u"mm")
        return v * 72 / 25.4;
    return v;
}

// The common form for both readings, ours and LibreOffice's, so that one expected list serves for
// either.
struct Picture {
    QSize pixels; // of the image itself
    double width; // shown, in points
    double height;
    // Compares the doubles exactly, so lists that went through a conversion pass through rounded()
    // first.
    bool operator==(const Picture&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Picture& p) {
    return os << p.pixels.width() << "x" << p.pixels.height() << " px at " << p.width << "x"
              << p.height << " pt";
}

// Our reading: each picture character's image and size.
QList<Picture> picturesOf(const QTextDocument& doc) {
    QList<Picture> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // For a fragment of text the conversion gives an invalid format, which is how text is
            // told from pictures.
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            if (!f.isValid())
                continue;
            // If the document has no image under that name, the value is a null QImage of size 0 x
            // 0, and the comparison with kSource fails.
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            // One entry per fragment. Neighbouring pictures of equal format would share a fragment
            // and count once; in the documents here text stands between them.
            found << Picture{image.size(), f.width(), f.height()};
        }
    }
    return found;
}

// LibreOffice's reading of a flat ODT: each frame's image and size, in order.
QList<Picture> picturesOf(const QByteArray& fodt) {
    QList<Picture> found;
    QXmlStreamReader x(fodt);
    // Size and data stand on different elements, the data nested in the frame. The size of the
    // last frame opened is held here until its data comes.
    double width = 0, height = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.qualifiedName() == u"draw:frame") {
            width = points(x.attributes().value(QStringLiteral("svg:width")).toString());
            height = points(x.attributes().value(QStringLiteral("svg:height")).toString());
        } else if (x.qualifiedName() == u"office:binary-data") {
            // QByteArray::fromBase64 skips characters outside its alphabet by default, so line
            // breaks in the data do no harm.
            const QImage image =
                QImage::fromData(QByteArray::fromBase64(x.readElementText().toLatin1()));
            found << Picture{image.size(), width, height};
        }
    }
    return found;
}

// Sizes pass through twips and centimetres with rounding on the way.
QList<Picture> rounded(QList<Picture> pictures) {
    // Whole points are enough: a width that comes back as 143.95 becomes 144. The list is taken by
    // value, so the caller's is left as it was.
    for (Picture& p : pictures) {
        p.width = std::round(p.width);
        p.height = std::round(p.height);
    }
    return pictures;
}

// The shown sizes of the source document in points, at 72 to the inch: 2 x 1.5 inches is 144 x
// 108, and 1 x 0.5 inches is 72 x 36.
const QList<Picture> kSource = {{QSize(40, 30), 144, 108}, {QSize(20, 10), 72, 36}};

// Finds soffice once per test and gives it a temporary directory for input, output and profile,
// which goes away with the fixture. Tests reach LibreOffice through convert().
class RtfPictureInterop : public testing::Test {
  protected:
    void SetUp() override {
        soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // A skip in SetUp keeps the test body from running, so convert() can count on a path to
        // soffice.
        if (soffice.isEmpty())
            GTEST_SKIP()
                << "LibreOffice is not installed (Debian package libreoffice-writer-nogui)";
        ASSERT_TRUE(dir.isValid());
    }

    // LibreOffice converts the file to the format, one conversion at a time on this machine;
    // gives the bytes it wrote.
    QByteArray convert(const QString& name, const QByteArray& bytes, const QString& to) {
        // Held until the function returns, so the output is read before another test's conversion
        // may begin.
        QLockFile oneAtATime(QDir::temp().filePath(QStringLiteral("quillet-soffice.lock")));
        // Zero means that age alone never makes the lock stale; otherwise a waiting test could
        // take it over after 30 seconds, in the middle of a long conversion.
        oneAtATime.setStaleLockTime(0);
        EXPECT_TRUE(oneAtATime.lock());
        QFile in(dir.filePath(name));
        EXPECT_TRUE(in.open(QIODevice::WriteOnly) && in.write(bytes) == bytes.size());
        // Closing flushes the bytes; without it soffice might open a file that is still partly in
        // our buffer.
        in.close();
        QProcess p;
        // The profile stays in the directory for the whole test, so later conversions reuse it.
        // Output goes to a folder of its own, apart from the inputs.
        p.start(soffice, {QStringLiteral("--headless"),
                          QStringLiteral("-env:UserInstallation=file://") + dir.path() +
                              QStringLiteral("/profile"),
                          QStringLiteral("--convert-to"), to, QStringLiteral("--outdir"),
                          dir.filePath(QStringLiteral("out")), in.fileName()});
        EXPECT_TRUE(p.waitForFinished(120000)) << "LibreOffice did not finish";
        // For the name "source.fodt" and the format "rtf" this is out/source.rtf.
        QFile out(
            dir.filePath(QStringLiteral("out/") + QFileInfo(name).completeBaseName() + u'.' + to));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly))
            << "LibreOffice wrote nothing: " << p.readAllStandardError().toStdString();
        return out.readAll();
    }

    QString soffice;
    QTemporaryDir dir;
};

TEST_F(RtfPictureInterop, WriterPicturesShowAndGoBackToWriter) {
    const QByteArray theirs = convert(QStringLiteral("source.fodt"), sourceOdt(), "rtf");
    ASSERT_TRUE(looksLikeRtf(theirs));
    QTextDocument doc;
    ASSERT_TRUE(readRtf(theirs, doc));
    // U+FFFC, the object replacement character, is what a picture counts as in the text of a
    // QTextDocument.
    EXPECT_EQ(doc.toPlainText(), QString("Before \uFFFC middle \uFFFC after."));
    EXPECT_EQ(rounded(picturesOf(doc)), kSource);

    // Each picture's group, as LibreOffice wrote it, is in our file byte for byte.
    const QByteArray unedited = writeRtf(doc);
    QTextCursor c(&doc);
    int pictures = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Empty for plain text. Pictures carry the bytes of their source group in their
            // character format, and writeRtf is expected to give these back.
            const QByteArray group = rtfkept::groupOf(it.fragment().charFormat());
            if (group.isEmpty())
                continue;
            ++pictures;
            EXPECT_TRUE(group.startsWith("{\\*\\shppict"));
            // Being found in LibreOffice's file shows that the bytes are its own; the count of one
            // in ours shows that they went out neither changed nor twice.
            EXPECT_TRUE(theirs.contains(group));
            EXPECT_EQ(unedited.count(group), 1);
        }
    }
    // Guards the loop above, which would pass without checking anything if no fragment had a
    // group.
    EXPECT_EQ(pictures, 2);

    // Bold on "middle".
    const int middle = int(doc.toPlainText().indexOf(QStringLiteral("middle")));
    c.setPosition(middle);
    c.setPosition(middle + 6, QTextCursor::KeepAnchor);
    // Merged, not set: the weight is the one property in it, so the others keep their values.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    const QByteArray edited = writeRtf(doc);

    // The unedited bytes were taken before Bold was applied, so the two files test the plain round
    // trip and the one after an edit.
    for (const auto& [name, ours] : {std::pair{QStringLiteral("unedited.rtf"), unedited},
                                     {QStringLiteral("bold.rtf"), edited}}) {
        const QByteArray back = convert(name, ours, "fodt");
        // Stops at a failed conversion; the checks below would add nothing but noise.
        ASSERT_FALSE(back.isEmpty()) << name.toStdString();
        EXPECT_EQ(rounded(picturesOf(back)), kSource) << name.toStdString();
        EXPECT_TRUE(back.contains("middle")) << name.toStdString();
    }
}

// A Writer document with both pictures and a table of two rows of three cells, one of them bold.
QByteArray sourceOdtWithTable() {
    const QByteArray png = imageBytes("PNG", QSize(40, 30), QColor(200, 30, 40)).toBase64();
    const QByteArray jpeg = imageBytes("JPEG", QSize(20, 10), QColor(20, 40, 220)).toBase64();
    // The opening and closing of one cell. The content goes between them raw, which lets b1 bring
    // a span with the bold style B.
    const QByteArray cell = "<table:table-cell office:value-type=\"string\"><text:p>";
    const QByteArray end = "</text:p></table:table-cell>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style></office:automatic-styles>
<office:body><office:text>
<text:p>Before <draw:frame draw:name="png" text:anchor-type="as-char" svg:width="2in" svg:height="1.5in"><draw:image><office:binary-data>)" +
           png +
           R"(</office:binary-data></draw:image></draw:frame> middle <draw:frame draw:name="jpeg" text:anchor-type="as-char" svg:width="1in" svg:height="0.5in"><draw:image><office:binary-data>)" +
           jpeg + R"(</office:binary-data></draw:image></draw:frame> after.</text:p>
<table:table table:name="T"><table:table-column table:number-columns-repeated="3"/>
<table:table-row>)" +
           cell + "a1" + end + cell + "<text:span text:style-name=\"B\">b1</text:span>" + end +
           cell + "c1" + end + "</table:table-row><table:table-row>" + cell + "a2" + end + cell +
           "b2" + end + cell + "c2" + end + R"(</table:table-row></table:table>
<text:p>End.</text:p>
</office:text></office:body></office:document>
)";
}

// Row by row, left to right, the order in which both the document's table and the XML are walked.
const QStringList kCells = {"a1", "b1", "c1", "a2", "b2", "c2"};

// LibreOffice's reading of a flat ODT: the texts of its table's cells, in order.
QStringList cellsOf(const QByteArray& fodt) {
    QStringList found;
    QXmlStreamReader x(fodt);
    while (!x.atEnd()) {
        x.readNext();
        // A cell's text sits in paragraphs and perhaps spans inside them. Without
        // IncludeChildElements the reader would raise an error at the first child element.
        // Trimming drops the white space used to lay out the XML.
        if (x.isStartElement() && x.qualifiedName() == u"table:table-cell")
            found << x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    return found;
}



// The pictures and the table of one Writer file, through us and back, unedited and with Bold on
// a cell; pandoc reads our table's cells too.
TEST_F(RtfPictureInterop, WriterTableAndPicturesComeBackTogether) {
    const QByteArray theirs = convert(QStringLiteral("both.fodt"), sourceOdtWithTable(), "rtf");
    QTextDocument doc;
    ASSERT_TRUE(readRtf(theirs, doc));
    EXPECT_EQ(rounded(picturesOf(doc)), kSource);
    QTextTable* table = firstTable(doc);
    // The table is dereferenced from here on, and cellAt is asked for 2 x 3 cells, so a mismatch
    // has to end the test now.
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 3);
    QStringList ours;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            ours << cellText(table->cellAt(row, column));
    EXPECT_EQ(ours, kCells);
    QTextCursor b1(&doc);
    // The format at a cursor is that of the character before it, so the position is one past the
    // start of the cell, behind the "b" of b1.
    b1.setPosition(table->cellAt(0, 1).firstPosition() + 1);
    EXPECT_GE(b1.charFormat().fontWeight(), QFont::Bold);

    // Written before the edit below, so that the first file holds what was read and nothing else.
    const QByteArray unedited = writeRtf(doc);
    QTextCursor c2(&doc);
    // Runs from the first to the last position of the cell, so the selection stays inside it and
    // Bold touches c2 alone.
    c2.setPosition(table->cellAt(1, 2).firstPosition());
    c2.setPosition(table->cellAt(1, 2).lastPosition(), QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c2.mergeCharFormat(bold);
    const QByteArray edited = writeRtf(doc);

    for (const auto& [name, rtf] : {std::pair{QStringLiteral("both-unedited.rtf"), unedited},
                                    {QStringLiteral("both-bold.rtf"), edited}}) {
        const QByteArray back = convert(name, rtf, "fodt");
        ASSERT_FALSE(back.isEmpty()) << name.toStdString();
        EXPECT_EQ(rounded(picturesOf(back)), kSource) << name.toStdString();
        // The bold cells make this worthwhile: formatting splits the text into runs, and the cell
        // must still read as one text in its place.
        EXPECT_EQ(cellsOf(back), kCells) << name.toStdString();
    }

    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    // A plain return, not a skip: the LibreOffice part has run by now, and its result should stand
    // as passed.
    if (pandoc.isEmpty())
        return;
    QProcess p;
    p.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                     QStringLiteral("html")});
    p.write(edited);
    // Tells pandoc that its input has ended. It reads standard input to the end, so without this
    // it would wait until the timeout.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QStringLiteral("<table")));
    qsizetype from = 0;
    // Looks for the cells in order: each search starts after the last <td found, so a missing or
    // misplaced cell shows up at its own turn.
    for (const QString& cell : kCells) {
        from = html.indexOf(QStringLiteral("<td"), from);
        ASSERT_GE(from, 0) << cell.toStdString();
        // Eighty characters leave room for attributes of the tag before the text of the cell.
        EXPECT_TRUE(html.mid(from, 80).contains(cell)) << html.mid(from, 80).toStdString();
        // Steps off the tag just found; the next search would otherwise find it again.
        ++from;
    }
}

} // namespace
