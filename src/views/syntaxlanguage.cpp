/*
 * Turns a file's first line and name into the name of a language definition. The program on a #!
 * line is tried first, as written and then without its trailing digits and dots; the file name is
 * looked up only when that finds nothing. The map is opened anew on each call, and an empty result
 * means no colours.
 */
#include "views/syntaxlanguage.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <srchilite/langmap.h>

QString defaultSyntaxDefinitions() {
    return QStringLiteral("/usr/share/source-highlight");
}

namespace {

// The interpreter a "#!" line runs: "/usr/bin/env python3 -u" names python3.
QString interpreterOf(const QString& firstLine) {
    if (!firstLine.startsWith(QLatin1String("#!")))
        return {};
    QStringList words = firstLine.mid(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QString program = QFileInfo(words.takeFirst()).fileName();
    if (program == QLatin1String("env")) {
        // Options of env are skipped: "#!/usr/bin/env -S python3 -u" gives python3, and an env
        // with nothing after it gives an empty name.
        while (!words.isEmpty() && words.first().startsWith(QLatin1Char('-')))
            words.removeFirst();
        program = words.isEmpty() ? QString() : QFileInfo(words.first()).fileName();
    }
    return program;
}

QString mapped(srchilite::LangMap& map, const std::string& name, bool byFileName) {
    const std::string file =
        byFileName ? map.getMappedFileNameFromFileName(name) : map.getMappedFileName(name);
    const QString lang = QString::fromStdString(file);
    // The map's entry for plain text names a definition that colours nothing.
    return lang == QLatin1String("nohilite.lang") ? QString() : lang;
}

} // namespace

QString syntaxLanguageFor(const QString& definitions, const QString& fileName,
                          const QString& firstLine) {
    try {
        srchilite::LangMap map(definitions.toStdString(), "lang.map");
        map.open();
        const QString program = interpreterOf(firstLine);
        if (!program.isEmpty()) {
            QString lang = mapped(map, program.toStdString(), false);
            // python3.11 and python3 are python to the map.
            static const QRegularExpression version(QStringLiteral("[0-9.]+$"));
            // The name is tried whole first, so a map entry that itself ends in a digit still
            // matches.
            if (lang.isEmpty())
                lang = mapped(map, QString(program).remove(version).toStdString(), false);
            if (!lang.isEmpty())
                return lang;
        }
        // Only the last part of the path counts; without a name the text stays plain.
        const QString name = QFileInfo(fileName).fileName();
        if (name.isEmpty())
            return {};
        return mapped(map, name.toStdString(), true);
    } catch (...) {
        // An unreadable or broken map colours nothing.
        return {};
    }
}
