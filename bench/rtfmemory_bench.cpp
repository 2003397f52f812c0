// What writing RTF costs in memory beyond the document itself, against the size of what it
// writes: a document of 100,000 paragraphs, each a list of its own (the shape that once took
// gigabytes), and one of the same text in 100 lists. The write runs in a process of its own
// (this program started again with --child=N), so that the peak resident memory it reaches is
// its own; the document is built first and the peak measured from there.
#include "editor/rtf.h"
#include "procstatus.h"
#include "ratioreport.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>

namespace {

constexpr int Paragraphs = 100'000;

// Writes a document whose lists each hold itemsPerList paragraphs; prints the growth of the
// peak resident memory during the write and the size written, in MB.
int writeInThisProcess(int argc, char** argv, int itemsPerList) {
    QApplication app(argc, argv);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    for (int i = 0; i < Paragraphs; ++i) {
        if (i > 0)
            cursor.insertBlock();
        if (i % itemsPerList == 0)
            cursor.createList(bullets);
        cursor.insertText(QStringLiteral("item number %1 with some words to make it long").arg(i));
    }
    cursor.endEditBlock();
    const double before = statusMb("VmHWM:");
    const QByteArray rtf = writeRtf(document);
    const double peak = statusMb("VmHWM:");
    std::printf("%f %f\n", peak - before, double(rtf.size()) / (1024 * 1024));
    return 0;
}

bool runChild(int itemsPerList, double& grownMb, double& writtenMb) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child=%1").arg(itemsPerList)});
    if (!child.waitForFinished(120'000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> values = child.readAllStandardOutput().simplified().split(' ');
    if (values.size() != 2)
        return false;
    grownMb = values[0].toDouble();
    writtenMb = values[1].toDouble();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--child="))
            return writeInThisProcess(argc, argv, arg.mid(8).toInt());
    }
    QCoreApplication app(argc, argv);
    std::printf("%d paragraphs; the write's peak memory beyond the document, against the RTF "
                "it writes\n\nratios (figure / baseline):\n",
                Paragraphs);
    for (const auto& [itemsPerList, what] :
         {std::pair{1, "one list per paragraph"}, std::pair{1000, "a thousand items per list"}}) {
        double grown = 0;
        double written = 0;
        if (!runChild(itemsPerList, grown, written)) {
            std::fprintf(stderr, "the write with %s failed\n", what);
            return 1;
        }
        printRatioLine(what, grown, written, "MB", "a small multiple");
    }
    return 0;
}
