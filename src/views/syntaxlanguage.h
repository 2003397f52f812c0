// Which of Source-highlight's language definitions a file is written in: by its name (extension
// or whole name, as the definitions' lang.map lists them) or by the interpreter its first line's
// #! names. Knows no widget.
#pragma once

#include <QString>

// Where the language definitions and their lang.map live on a Debian system.
QString defaultSyntaxDefinitions();

// The definition file (e.g. "cpp.lang") for a file, or empty when none colours it: no match, a
// map that cannot be read, or the definitions' own "no colours" entry. The #! line wins over
// the name, as a script's interpreter says more than its extension.
QString syntaxLanguageFor(const QString& definitions, const QString& fileName,
                          const QString& firstLine);
