// A table made by LibreOffice Writer read in with its cells in place, and our file of it, saved
// unedited and after Bold on a cell, read back by LibreOffice (as HTML) and pandoc with the same
// cells. The source is an HTML table that LibreOffice turns into RTF on the spot.
#include "editor/rtf.h"
#include "support/richtables.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// Sends tables through LibreOffice and pandoc and checks that the cells survive. LibreOffice turns
// an HTML table into RTF, readRtf builds a document from it, writeRtf's bytes go back through
// LibreOffice to HTML, and Qt parses that HTML into a second document. Both documents are read by
// the same helpers, so a difference comes from the conversions and not from the comparison. Files
// pass between the steps in the fixture's temporary directory, so each must be written before
// convert() names it. Without soffice the tests are skipped; without pandoc the first one stops
// after its LibreOffice part.
const char kSourceHtml[] = "<html><body><p>Before the table</p>"
                           "<table border=\"1\">"
                           "<tr><td>r1c1</td><td><b>bold cell</b></td></tr>"
                           "<tr><td>r2c1</td><td>r2c2</td></tr>"
                           "<tr><td>r3c1</td><td>r3c2</td></tr>"
                           "</table><p>After the table</p></body></html>";

const QStringList kCells = {"r1c1", "bold cell", "r2c1", "r2c2", "r3c1", "r3c2"};

QString toolPath(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The tool's standard output, or nothing with the reason in *problem.
QByteArray run(const QString& program, const QStringList& args, QString* problem) {
    QProcess p;
    p.start(program, args);
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    // The limits are 10 seconds to start and 120 to finish.
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000) ||
        p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // After a timeout the process is still running; it is killed and waited for so that it is
        // gone before p is destroyed. On success *problem is left untouched, so callers pass an
        // empty string and test it afterwards.
        p.kill();
        p.waitForFinished();
        *problem = program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as failure. The destructor flushes and closes the file, so a converter
    // can be started on it once this returns.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}


// The cell's non-blank paragraphs, trimmed, joined by '/'.
QString shownCellText(const QTextTableCell& cell) {
    QStringList lines;
    // The iterator also stops at frames nested in the cell, where currentBlock() is invalid, so a
    // nested table adds nothing to the text.
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it)
        if (it.currentBlock().isValid() && !it.currentBlock().text().trimmed().isEmpty())
            lines << it.currentBlock().text().trimmed();
    return lines.join(u'/');
}

// The table's cells row by row, and which of them are bold throughout.
struct TableReading {
    int rows = 0;
    int columns = 0;
    QStringList cells;
    QStringList bold;
};

TableReading readTable(const QTextDocument& doc) {
    TableReading reading;
    const QTextTable* table = firstTable(doc);
    // No table leaves rows and columns at 0 and the lists empty, which then fails the callers'
    // comparisons rather than crashing.
    if (!table)
        return reading;
    reading.rows = table->rows();
    reading.columns = table->columns();
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            // For a position covered by a merge, cellAt() returns the merged cell, so its text is
            // listed once per covered position, and cells has rows times columns entries.
            const QTextTableCell cell = table->cellAt(r, c);
            const QString text = shownCellText(cell);
            reading.cells << text;
            // An empty cell is not counted as bold. Blank fragments are passed over below, so a
            // plain space between bold words doesn't matter.
            bool bold = !text.isEmpty();
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                for (QTextBlock::iterator f = it.currentBlock().begin(); !f.atEnd(); ++f) {
                    if (!f.fragment().text().trimmed().isEmpty() &&
                        f.fragment().charFormat().fontWeight() < QFont::Bold)
                        bold = false;
                }
            }
            if (bold)
                reading.bold << text;
        }
    }
    return reading;
}

// The cells row by row, a merged one with its span: "tall(2x1) | wide(1x2) ; b | c".
QString describeSpans(const QTextDocument& doc) {
    const QTextTable* table = firstTable(doc);
    if (!table)
        return QStringLiteral("no table");
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A merged cell reports its top-left position, so it is listed there and skipped
            // elsewhere: with tall(2x1) at row 0, position (1, 0) answers row 0 and the second row
            // begins with b.
            if (cell.row() != r || cell.column() != c)
                continue;
            QString text = shownCellText(cell);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += QStringLiteral("(%1x%2)").arg(cell.rowSpan()).arg(cell.columnSpan());
            cells << text;
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows.join(QStringLiteral(" ; "));
}

class RtfTableInterop : public ::testing::Test {
  protected:
    // One LibreOffice profile for the tests: making it is most of a first start's time.
    static void SetUpTestSuite() { profile = new QTemporaryDir; }
    static void TearDownTestSuite() {
        delete profile;
        profile = nullptr;
    }

    void SetUp() override {
        soffice = toolPath("soffice");
        if (soffice.isEmpty())
            GTEST_SKIP()
                << "LibreOffice is not installed (Debian package libreoffice-writer-nogui)";
        ASSERT_TRUE(dir.isValid());
    }

    // LibreOffice converts the files to the format, one instance at a time across the tests.
    void convert(const QStringList& files, const QString& format) {
        // The lock file is in the system's temporary directory, so test processes running side by
        // side wait for each other too. It is released when this function returns.
        QLockFile oneAtATime(QDir::temp().filePath(QStringLiteral("quillet-soffice.lock")));
        // Zero turns off expiry by age; with the default of 30 seconds a waiting process could
        // take over the lock during a long conversion.
        oneAtATime.setStaleLockTime(0);
        ASSERT_TRUE(oneAtATime.lock());
        // An output keeps the base name with a new suffix in the same directory: unedited.rtf
        // becomes unedited.html.
        QStringList args = {QStringLiteral("--headless"),
                            QStringLiteral("-env:UserInstallation=file://") + profile->path(),
                            QStringLiteral("--convert-to"),
                            format,
                            QStringLiteral("--outdir"),
                            dir.path()};
        for (const QString& file : files)
            args << dir.filePath(file);
        QString problem;
        run(soffice, args, &problem);
        // A failed ASSERT leaves just this function; the caller goes on and finds the output file
        // missing.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // LibreOffice's reading of one of our files, through its HTML.
    TableReading libreOfficeReading(const QString& name) {
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(readWhole(dir.filePath(name + QStringLiteral(".html")))));
        return readTable(doc);
    }

    // Our reading of the HTML as LibreOffice turns it into RTF.
    QByteArray sourceRtf(const char* html) {
        if (!writeWhole(dir.filePath("source.html"), html))
            return {};
        convert({"source.html"}, QStringLiteral("rtf:Rich Text Format"));
        return readWhole(dir.filePath("source.rtf"));
    }

    static QTemporaryDir* profile;
    QString soffice;
    QTemporaryDir dir;
};

QTemporaryDir* RtfTableInterop::profile = nullptr;

TEST_F(RtfTableInterop, LibreOfficeTableOpensAndComesBackFromOurFile) {
    const QByteArray source = sourceRtf(kSourceHtml);
    ASSERT_TRUE(source.contains("\\trowd")) << source.left(200).toStdString();

    // Opened: the table's cells in place, between the paragraphs around it.
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(source, doc, nullptr, &notKept));
    EXPECT_TRUE(notKept.empty()) << notKept.names().toStdString();
    const TableReading opened = readTable(doc);
    EXPECT_EQ(opened.rows, 3);
    EXPECT_EQ(opened.columns, 2);
    EXPECT_EQ(opened.cells, kCells);
    EXPECT_EQ(opened.bold, QStringList{"bold cell"});
    const QString plain = doc.toPlainText();
    EXPECT_LT(plain.indexOf("Before the table"), plain.indexOf("r1c1"));
    EXPECT_GT(plain.indexOf("After the table"), plain.indexOf("r3c2"));

    // Saved unedited, and after Bold on the cell r2c1.
    ASSERT_TRUE(writeWhole(dir.filePath("unedited.rtf"), writeRtf(doc)));
    // The unedited file had to be written before this point, as the Bold below changes the same
    // document.
    QTextCursor cell = firstTable(doc)->cellAt(1, 0).firstCursorPosition();
    // Selecting to the end of the block covers the cell, which holds a single paragraph;
    // mergeCharFormat then sets the weight and leaves the other properties.
    cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cell.mergeCharFormat(bold);
    ASSERT_TRUE(writeWhole(dir.filePath("bolded.rtf"), writeRtf(doc)));

    convert({"unedited.rtf", "bolded.rtf"}, QStringLiteral("html"));
    const TableReading unedited = libreOfficeReading("unedited");
    EXPECT_EQ(unedited.rows, 3);
    EXPECT_EQ(unedited.columns, 2);
    EXPECT_EQ(unedited.cells, kCells);
    EXPECT_EQ(unedited.bold, QStringList{"bold cell"});
    const TableReading bolded = libreOfficeReading("bolded");
    EXPECT_EQ(bolded.cells, kCells);
    EXPECT_EQ(bolded.bold, (QStringList{"bold cell", "r2c1"}));

    const QString pandoc = toolPath("pandoc");
    // Skipping here still leaves the LibreOffice results above in force, since those checks have
    // already run.
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (Debian package pandoc)";
    for (const char* name : {"unedited.rtf", "bolded.rtf"}) {
        QString problem;
        const QByteArray html =
            run(pandoc, {"-f", "rtf", "-t", "html", dir.filePath(name)}, &problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        QTextDocument pandocs;
        pandocs.setHtml(QString::fromUtf8(html));
        const TableReading reading = readTable(pandocs);
        EXPECT_EQ(reading.cells, kCells) << name << ": " << html.toStdString();
    }
}

TEST_F(RtfTableInterop, MergedCellsComeBackMerged) {
    const QByteArray source =
        sourceRtf("<html><body><table border=\"1\">"
                  "<tr><td rowspan=\"2\">tall</td><td colspan=\"2\">wide</td></tr>"
                  "<tr><td>b</td><td>c</td></tr>"
                  "<tr><td>d</td><td>e</td><td>f</td></tr>"
                  "</table><p>x</p></body></html>");
    // One string serves both readings. The second row lists just b and c because tall covers its
    // first column; wide covers columns 1 and 2 of the first row.
    const QString merged = QStringLiteral("tall(2x1) | wide(1x2) ; b | c ; d | e | f");
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf(source, doc, nullptr, &notKept));
    EXPECT_EQ(describeSpans(doc), merged);
    EXPECT_TRUE(notKept.empty()) << notKept.names().toStdString();

    ASSERT_TRUE(writeWhole(dir.filePath("ours.rtf"), writeRtf(doc)));
    convert({"ours.rtf"}, QStringLiteral("html"));
    QTextDocument libreOffices;
    libreOffices.setHtml(QString::fromUtf8(readWhole(dir.filePath("ours.html"))));
    EXPECT_EQ(describeSpans(libreOffices), merged);
}

} // namespace
