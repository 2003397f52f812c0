// The user's options, named after the stored values, with the defaults in force before the
// settings file is read.
#pragma once

#include <QString>

// The design filters, also the defaults of the settings table.
inline constexpr char kDefaultOpenFilterText[] =
    "All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF";
inline constexpr char kDefaultSaveFilterText[] =
    "Text Files (*.TXT)|*.TXT|Rich Text Files (*.RTF)|*.RTF|All Files (*.*)|*.*";
inline const QString kDefaultOpenFilter = QString::fromLatin1(kDefaultOpenFilterText);
inline const QString kDefaultSaveFilter = QString::fromLatin1(kDefaultSaveFilterText);

inline constexpr int kInitialMaxLength = 256000;
inline constexpr int kMinMaxLength = 64000;
// The Maximum File Size dialog's range; a stored limit inside it is used at the next start.
inline constexpr int kMaxMaxLength = 5000000;

// Tab stops lie 2 to 128 columns apart. A stored or given width outside is pulled to the
// nearer end (a huge +TW would build that many spaces per key); below 1 it means the default.
inline constexpr int kDefaultTabWidth = 8;
inline constexpr int kMinTabWidth = 2;
inline constexpr int kMaxTabWidth = 128;
constexpr int usableTabWidth(int width) {
    if (width < 1)
        return kDefaultTabWidth;
    return width < kMinTabWidth ? kMinTabWidth : width > kMaxTabWidth ? kMaxTabWidth : width;
}

struct Options {
    bool AutoIndentOn = false;
    bool SpacesForTabs = true;
    int tabspacewidth = kDefaultTabWidth;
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
    // The View menu's choices: display only, all off at a fresh start.
    bool ViewLineNumbers = false;
    bool ViewCurrentLine = false;
    bool ViewSyntaxColours = false;
    bool ViewMatchingBrackets = false;
    bool ViewWhitespace = false;
    bool ViewDesktopColours = false;

    bool operator==(const Options&) const = default;
};

// Where the Open and Save As dialogs start, and what they offer.
struct FileDialogState {
    QString openDir;
    QString saveDir;
    QString openFilter = kDefaultOpenFilter;
    QString saveFilter = kDefaultSaveFilter;
    QString saveDefExt;

    bool operator==(const FileDialogState&) const = default;
};
