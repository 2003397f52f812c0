// The prompter of the running program: real message boxes, file dialogs and the number dialog.
#pragma once

#include "platform/prompter.h"

class QWidget;
class TGoToForm1;

class QtPrompter : public Prompter {
  public:
    // The number dialog is the one of the run; its prompt and caption carry over between uses.
    QtPrompter(QWidget* parent, TGoToForm1& numberDialog);

    MessageButton ask(const MessageRequest& request) override;
    std::optional<QString> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileDialogRequest& request) override;
    QString enterNumber(const NumberRequest& request) override;

  private:
    QWidget* parent_;
    TGoToForm1& numberDialog_;
    // Each dialog offers the name last chosen in it, as the platform's dialogs do.
    QString lastOpenName_;
    QString lastSaveName_;
};
