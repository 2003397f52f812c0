// What --help and --version print: answered before any window or display exists, so they work
// over ssh without X.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The text to print when the arguments ask for help or the version, else nothing.
std::optional<QString> usageAnswer(const QStringList& arguments);

QString helpText();
QString versionText();
