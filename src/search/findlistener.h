// What the find and replace dialogs report. Both dialogs are modeless: showing one returns at
// once, and each press of one of their buttons arrives later as one call to the listener given
// when the dialog was last shown.
#pragma once

#include <QFlags>
#include <QString>

enum FindDialogOption {
    frDown = 0x1,       // toward the end of the text; the replace dialog always reports it
    frMatchCase = 0x2,  // letters match only in the same case
    frWholeWord = 0x4,  // only occurrences that stand as whole words
    frReplaceAll = 0x8, // in a replace event: Replace All rather than Replace
};
Q_DECLARE_FLAGS(FindDialogOptions, FindDialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FindDialogOptions)

// The find text and the replace text hold at most this many characters.
inline constexpr int kFindTextMaxLength = 255;

enum class FindDialogKind { Find, Replace };

// Find Next in either dialog. Sent only while the find text is not empty.
struct FindEvent {
    FindDialogKind sender = FindDialogKind::Find;
    QString findText;
    FindDialogOptions options;
};

// Replace or Replace All in the replace dialog; frReplaceAll tells them apart.
struct ReplaceEvent {
    QString findText;
    QString replaceText;
    FindDialogOptions options;
};

class FindDialogListener {
  public:
    virtual ~FindDialogListener() = default;
    virtual void findNext(const FindEvent& event) = 0;
    virtual void replace(const ReplaceEvent& event) = 0;
    // The user closed the dialog: its Cancel button, Esc or the close box.
    virtual void findDialogClosed(FindDialogKind which) = 0;
};
