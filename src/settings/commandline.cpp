/*
 * Reads the arguments once, left to right, through a chain of tests where the first match wins: an
 * option sets its field in the caller's record, and what no option claims is a file name. Names
 * are loaded as they are met, so a +O stops only the names after it. The first name loaded is also
 * handed to takeFirstFile, once per walk.
 */
#include "settings/commandline.h"

#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/integers.h"

namespace {

// "+TW8" or "+TW 8", "+G25" or "+G 25": the number attached, or the next parameter (consumed).
int takeNumber(const QStringList& arguments, qsizetype& i, qsizetype prefixLength) {
    const QString& parameter = arguments.at(i);
    if (parameter.size() > prefixLength)
        return parseInteger(parameter.mid(prefixLength));
    // Moving the caller's index keeps the walk from reading the number again as a file name. The
    // next parameter is taken whatever it looks like; at the end of the list an empty string is
    // parsed.
    ++i;
    return parseInteger(i < arguments.size() ? arguments.at(i) : QString());
}

bool hasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

void walkCommandLine(const QStringList& arguments, CommandLineOptions& o, StartupFiles& files,
                     const FileSystem& fs, bool inputPiped) {
    int fileCount = 0;
    bool firstTaken = false;
    // Options after the tenth file are not read either, because the count ends the whole walk.
    for (qsizetype i = 0; i < arguments.size() && fileCount < kMaxStartupFiles; ++i) {
        const QString& parameter = arguments.at(i);
        const QString upper = upperCaseAscii(parameter);
        if (upper == QLatin1String("+O")) {
            o.OpenDialogAtStart = true;
        } else if (upper == QLatin1String("+B")) {
            o.BackupsOnOption = true;
        } else if (upper == QLatin1String("-B")) {
            o.BackupsOffOption = true;
        } else if (upper == QLatin1String("+E")) {
            o.GoToEndOption = true;
            // +E and +G clear each other's flag, so the later one wins.
            o.GoToLineOption = false;
        } else if (upper == QLatin1String("+W")) {
            o.WordWrapOption = true;
        } else if (upper == QLatin1String("+A")) {
            o.AutoIndentOnOption = true;
        } else if (upper == QLatin1String("-A")) {
            o.AutoIndentOffOption = true;
        } else if (upper == QLatin1String("+I")) {
            o.SpacesOnOption = true;
        } else if (upper == QLatin1String("-I")) {
            o.SpacesOffOption = true;
        } else if (upper.startsWith(QLatin1String("+TW"))) {
            o.TabWidthOption = 0; // a bad number leaves no width behind
            o.TabWidthOption = takeNumber(arguments, i, 3);
        } else if (upper.startsWith(QLatin1String("+G"))) {
            o.GoToLineNumber = takeNumber(arguments, i, 2);
            o.GoToLineOption = true;
            o.GoToEndOption = false;
        } else if (upper == QLatin1String("+T")) {
            ++i;
            const QString name =
                i < arguments.size() ? extractFileName(arguments.at(i)) : QString();
            // Only the bare file name is kept, and any other extension clears a name set by an
            // earlier +T.
            o.TemplateFileName =
                upperCaseAscii(extractFileExt(name)) == QLatin1String(".TPS") ? name : QString();
        } else if (parameter == u"-" && inputPiped) {
            o.ReadStandardInput = true;
        } else if (o.OpenDialogAtStart) {
            // Names after +O are skipped: the Open dialog chooses the file.
        } else if (firstTaken) {
            files.load(parameter); // a wildcard here takes only its first match
            ++fileCount;
        } else if (hasWildcard(parameter)) {
            // The matches are joined to the pattern's folder before loading.
            const QString folder = extractFilePath(parameter);
            for (const DirEntry& match : fs.findFiles(parameter)) {
                // One pattern can match more files than there are slots left, and the outer test
                // runs only between arguments.
                if (fileCount >= kMaxStartupFiles)
                    break;
                const QString accepted = files.load(folder + match.name);
                ++fileCount;
                // A pattern without matches leaves this unset, so the next name can still become
                // the first file.
                if (!firstTaken) {
                    files.takeFirstFile(accepted);
                    firstTaken = true;
                }
            }
        } else {
            const QString accepted = files.load(parameter);
            ++fileCount;
            files.takeFirstFile(accepted);
            firstTaken = true;
        }
    }
}
