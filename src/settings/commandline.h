// The command line: options are recorded for later steps (the settings, the first paint, the
// templates); file names and one wildcard pattern go to the pad table through the loader.
#pragma once

#include <QString>
#include <QStringList>

class FileSystem;

struct CommandLineOptions {
    bool OpenDialogAtStart = false;
    bool BackupsOnOption = false;
    bool BackupsOffOption = false;
    bool AutoIndentOnOption = false;
    bool AutoIndentOffOption = false;
    bool SpacesOnOption = false;
    bool SpacesOffOption = false;
    int TabWidthOption = 0; // 0: not given
    bool WordWrapOption = false;
    bool GoToEndOption = false;
    bool GoToLineOption = false;
    int GoToLineNumber = 0;
    QString TemplateFileName;
    bool ReadStandardInput = false; // "-" with text piped in: shown as untitled text
};

// What the walk needs of the pad table.
class StartupFiles {
  public:
    virtual ~StartupFiles() = default;
    // Hands a name to the loader with the view at the top; the accepted full name, or empty.
    virtual QString load(const QString& name) = 0;
    // The first file (accepted or not) becomes the current one, shown at the first paint.
    virtual void takeFirstFile(const QString& acceptedName) = 0;
};

inline constexpr int kMaxStartupFiles = 10;

// Walks the arguments (without the program's own name) as the shell gave them. Throws
// CommandError when the number of +TW or +G is not an integer; what was done before stays.
// With inputPiped (standard input is no terminal), "-" asks for the piped text and takes no
// slot; otherwise it is a file's name like any other.
void walkCommandLine(const QStringList& arguments, CommandLineOptions& options, StartupFiles& files,
                     const FileSystem& fs, bool inputPiped = false);
