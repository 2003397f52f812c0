#include "settings/optionsmenu.h"

#include "platform/integers.h"
#include "platform/prompter.h"
#include "settings/options.h"

#include <algorithm>

OptionsMenuState optionsMenuState(const Options& o, bool leftSideActive) {
    OptionsMenuState s;
    s.AutoIndent1 = o.AutoIndentOn;
    s.AutoIndent1Enabled = !leftSideActive;
    s.CreateBackups1 = o.CreateBackups;
    s.FollowOpen1 = o.FollowOpenPath;
    s.FollowSaveAs1 = o.FollowSaveAsPath;
    s.InsertSpaces1 = o.SpacesForTabs;
    s.SetSpaces1Visible = o.SpacesForTabs;
    s.SetSpaces1Caption = o.SpacesForTabs
                              ? QStringLiteral("   Tab &Width... (%1 spaces)").arg(o.tabspacewidth)
                              : QStringLiteral("   Tab &Width...");
    s.PrinterControlCopies1 = o.PrintControlCopy != 0;
    s.FindsToTop = o.FindtoTop;
    s.ShowFilelist1 = o.ShowFileList;
    s.ShowFileTabs1 = o.ShowFileTabs;
    s.ShowToolBar1 = o.ShowToolBar;
    s.ShowHints1 = o.ShowTHints;
    s.ShowStatus1 = o.ShowStatusBar;
    s.SaveOnExit1 = o.SaveOnExit;
    return s;
}

std::optional<int> askMaxFileSize(Prompter& prompter, int current) {
    const QString number = prompter.enterNumber({QStringLiteral("Max. File Size"),
                                                 QStringLiteral("(Between 64000 and 5000000)"),
                                                 QString::number(current)});
    if (number.isEmpty())
        return std::nullopt;
    return std::clamp(parseInteger(number), kMinMaxLength, kMaxMaxLength);
}
