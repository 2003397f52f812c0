// The four status panels: caret position, modified mark, insert mode, file or menu hint. The
// Save and Print buttons that follow a status refresh are command rules (commands.h).
#pragma once

#include <QString>
#include <array>

class QLabel;
class Editor;
struct CommandMemory;

class StatusBar {
  public:
    explicit StatusBar(std::array<QLabel*, 4> panels);

    // The right side's panels; the Modified mark as showModifiedMark shows it.
    void ShowRightStatus(const Editor& right, bool insertMode, const QString& currentFile,
                         CommandMemory& memory);
    void ShowLeftStatus(const QString& lFilename, const QString& currentFile);
    // hint is the long part of the hint under the mouse; false when it is empty and the caller
    // should show the active side's status instead.
    bool ShowMenuHint(const QString& hint);
    void ShowCaretPos(const Editor& editor);
    void setPositionText(const QString& text);
    // The Modified panel as the right side's state says, and the Save button's light that
    // follows it (noteModifiedMark).
    void showModifiedMark(const Editor& right, CommandMemory& memory);

    QString panelText(int i) const;

  private:
    void setPanel(int i, const QString& text);

    std::array<QLabel*, 4> panels_;
};
