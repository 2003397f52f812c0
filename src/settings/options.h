// The user's options, named after the stored values, with the defaults in force before the
// settings file is read.
#pragma once

#include <QString>

inline const QString kDefaultOpenFilter =
    QStringLiteral("All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF");
inline const QString kDefaultSaveFilter =
    QStringLiteral("Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF|All Files (*.*)|*.*");
inline constexpr int kInitialMaxLength = 256000;

struct Options {
    bool AutoIndentOn = false;
    bool SpacesForTabs = true;
    int tabspacewidth = 8;
    bool CreateBackups = false;
    bool FollowOpenPath = true;
    bool FollowSaveAsPath = true;
    bool FindtoTop = true;
    bool ShowTHints = true;
    bool ShowFileList = true;
    bool ShowFileTabs = true;
    bool ShowToolBar = true;
    bool ShowStatusBar = true;
    bool SaveOnExit = false; // never stored
    int PrintControlCopy = 1;
    int MaxLength = kInitialMaxLength;
    QString FontName = QStringLiteral("MS Sans Serif");
    int FontSize = 8;
    int LWidth = 200;
};

// Where the Open and Save As dialogs start, and what they offer.
struct FileDialogState {
    QString openDir;
    QString saveDir;
    QString openFilter = kDefaultOpenFilter;
    QString saveFilter = kDefaultSaveFilter;
    QString saveDefExt;
};
