// What LibreOffice Writer writes, as the reader counts it: a document with a header, a footer, a
// footnote, a comment and a shape names each kind; a text-only one, with all the tables and
// separators Writer writes anyway, names none, so saving it asks nothing.
#include "editor/rtf.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Attributes for the root element, which flatOdt closes right after them. They must bind each
// prefix the rows of kSources use (office, style, text, draw, svg, dc), else the XML would not
// parse.
const char* const kNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.3\" "
    "office:mimetype=\"application/vnd.oasis.opendocument.text\"";

// Both arguments go in as raw XML, unescaped, so callers pass well-formed fragments. An empty
// masterStyles leaves an empty element, which gives a document without header or footer.
QByteArray flatOdt(const QByteArray& masterStyles, const QByteArray& body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document ") +
           kNamespaces + "><office:master-styles>" + masterStyles +
           "</office:master-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document>\n";
}

// The name is the stem of both the .fodt written and the .rtf read back, so it must be unique
// among the rows. The kinds are compared as one string, order and commas included.
struct Source {
    const char* name;
    QByteArray odt;
    QString kinds;
    QString text;
};

// In the first row's text the two spaces in "Shape  after." are those on either side of the
// rectangle: its own text "in box" is read past, like the note and the remark.
const Source kSources[] = {
    {"everything",
     flatOdt("<style:master-page style:name=\"Standard\"><style:header><text:p>Page head</text:p>"
             "</style:header><style:footer><text:p>Page foot</text:p></style:footer>"
             "</style:master-page>",
             "<text:p>Body<text:note text:id=\"n1\" text:note-class=\"footnote\">"
             "<text:note-citation>1</text:note-citation><text:note-body><text:p>The note.</text:p>"
             "</text:note-body></text:note> text<office:annotation><dc:creator>Ann</dc:creator>"
             "<text:p>A remark.</text:p></office:annotation> here.</text:p>"
             "<text:p>Shape <draw:rect draw:name=\"r\" text:anchor-type=\"as-char\" "
             "svg:width=\"2cm\" svg:height=\"1cm\"><text:p>in box</text:p></draw:rect> after.</text:p>"),
     // Writer puts a shape in a field of its own, which goes with it.
     "shapes, headers and footers, footnotes, annotations, links and other fields",
     "Body text here.\nShape  after."},
    {"textonly", flatOdt("", "<text:p>Body text here.</text:p><text:p>Second.</text:p>"), "",
     "Body text here.\nSecond."},
};

TEST(RtfNotKeptInterop, LibreOfficeWritersDocumentsNameWhatTheyHoldAndNothingElse) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-writer-nogui)";
    QTemporaryDir dir;
    // A profile of its own inside the temporary directory keeps the run apart from any LibreOffice
    // the user has open and from their settings.
    QStringList args{QStringLiteral("--headless"),
                     "-env:UserInstallation=file://" + dir.filePath(QStringLiteral("profile")),
                     QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                     QStringLiteral("--outdir"), dir.path()};
    for (const Source& source : kSources) {
        // The file closes when f goes out of scope at the end of each pass, so its bytes are on
        // disk before soffice starts.
        QFile f(dir.filePath(QString::fromLatin1(source.name) + ".fodt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(source.odt);
        // Both documents go on one command line, so a single slow start of soffice converts them
        // together.
        args << f.fileName();
    }
    // One LibreOffice at a time, as the other interop tests run it.
    QLockFile oneAtATime(QDir::temp().filePath(QStringLiteral("quillet-soffice.lock")));
    // Zero turns off staleness by age. By default a lock older than 30 seconds may be taken over,
    // while a conversion here may run for 120.
    oneAtATime.setStaleLockTime(0);
    ASSERT_TRUE(oneAtATime.lock());
    QProcess run;
    run.start(soffice, args);
    ASSERT_TRUE(run.waitForFinished(120000)) << "LibreOffice did not finish";
    oneAtATime.unlock();

    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        QFile f(dir.filePath(QString::fromLatin1(source.name) + ".rtf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly))
            << "LibreOffice wrote nothing: " << run.readAllStandardError().toStdString();
        QTextDocument doc;
        RtfNotKeptKinds notKept;
        ASSERT_TRUE(readRtf(f.readAll(), doc, nullptr, &notKept));
        // An exact match tests both ways: a kind missing fails, and so does one counted too many.
        EXPECT_EQ(notKept.names(), source.kinds);
        EXPECT_EQ(doc.toPlainText(), source.text);
    }
}

} // namespace
