// Reading printed PDF files in tests through poppler's command-line tools.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString runPdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page count pdfinfo reports, or -1 when the file cannot be read.
inline int pdfPageCount(const QString& path) {
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of the file; with layout, lines as they stand on the page.
inline QString pdfText(const QString& path, bool layout = false) {
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    arguments << path << QStringLiteral("-");
    return runPdfTool(QStringLiteral("pdftotext"), arguments);
}

// The names of the fonts the file uses, as pdffonts lists them.
inline QStringList pdfFontNames(const QString& path) {
    const QStringList lines = runPdfTool(QStringLiteral("pdffonts"), {path}).split('\n');
    QStringList names;
    for (int i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            names << lines[i].section(' ', 0, 0);
    return names;
}

// Where the first word on the first page starts, in points from the page's left edge; -1 when
// there is none.
inline double pdfFirstWordLeft(const QString& path) {
    const QString boxes =
        runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                 QStringLiteral("1"), path, QStringLiteral("-")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"")).match(boxes);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}
