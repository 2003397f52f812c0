// The --help and --version texts; the help lists every option the command-line walk knows.
#include "app/usage.h"

// Scans the arguments in order and hands back a finished text for the first one that asks for help
// or the version, so "--version --help" gives the version. Nothing is printed here; the caller
// does that, and an empty optional tells it to carry on.
std::optional<QString> usageAnswer(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // The match is exact and case-sensitive, and it counts at any position, even after file
        // names.
        if (argument == u"--help")
            return helpText();
        if (argument == u"--version")
            return versionText();
    }
    return std::nullopt;
}

// The pieces are joined at compile time, so QUILLET_VERSION must be a string literal, not a
// variable or a number.
QString versionText() {
    return QStringLiteral("Quillet " QUILLET_VERSION "\n");
}

// Columns are aligned with spaces and each row carries its own newline. The second note in
// notestext.cpp lists the same options, so change both together.
QString helpText() {
    return QStringLiteral(
        "Usage: quillet [OPTION]... [FILE]... [WILDCARD]\n"
        "Scrivora, a text editor for source code that keeps up to ten files loaded as pads.\n"
        "\n"
        "Options may be written in any letter case and mixed with file names. Where an option\n"
        "and its opposite are both given, the - form wins.\n"
        "\n"
        "Options:\n"
        "  +O          show the Open dialog at start; file names after it are skipped\n"
        "  +B          keep the old file as name.BAK when a file is first saved in a run\n"
        "  -B          keep no backup files\n"
        "  +E          show the first file at its end\n"
        "  +W          switch word wrap on\n"
        "  +A          switch auto indent on\n"
        "  -A          switch auto indent off\n"
        "  +I          insert spaces for tabs\n"
        "  -I          insert tab characters\n"
        "  +TWn        use a tab width of n, 2 to 128 (n may also be the next argument)\n"
        "  +Gn         show the first file at line n (n may also be the next argument)\n"
        "  +T name     use the template file name, which must end in .tps\n"
        "  -           show the text piped to standard input as untitled text\n"
        "  --help      print this help and exit\n"
        "  --version   print the version and exit\n"
        "\n"
        "At most ten files are loaded; a wildcard given first loads its matches, one given\n"
        "later loads its first match.\n");
}
