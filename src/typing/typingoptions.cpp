// The typing option commands; the menu and button marks follow from the options afterwards.
#include "typing/typingoptions.h"

#include "platform/integers.h"
#include "platform/numberprompt.h"
#include "settings/options.h"

#include <algorithm>

// Each command changes one field of the Options it is given: the two switches flip a flag, and the
// width command asks for a number first.
void AutoIndent1Click(Options& options) {
    options.AutoIndentOn = !options.AutoIndentOn;
}

void InsertSpaces1Click(Options& options) {
    options.SpacesForTabs = !options.SpacesForTabs;
}

void SetSpaces1Click(Options& options, NumberPrompt& prompt) {
    const QString number = prompt.enterNumber({QStringLiteral("Spaces for Tabs"),
                                               QStringLiteral("Tab Width (2 to 128 spaces)"),
                                               QString::number(options.tabspacewidth)});
    if (number.isEmpty())
        return;
    // The conversion comes before the assignment; an answer of 1 is stored as 2 and 500 as 128.
    options.tabspacewidth = std::clamp(parseInteger(number), kMinTabWidth, kMaxTabWidth);
}
