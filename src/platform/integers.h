// Whole numbers typed by the user or given on the command line.
#pragma once

#include <QString>

// A signed 32-bit decimal number (an optional sign, digits, surrounding blanks allowed); throws
// CommandError "'text' is not a valid integer value" for anything else, too large numbers included.
int parseInteger(const QString& text);
