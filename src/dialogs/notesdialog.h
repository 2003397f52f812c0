// The notes dialog: the program's fixed help text in a read-only box, closed by OK, Esc or
// Enter. Made once and shown modally whenever the user asks.
#pragma once

#include "platform/fixeddialog.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TPadNotes : public FixedDialog {
    Q_OBJECT
  public:
    explicit TPadNotes(QWidget* parent = nullptr);

    // Shows the dialog modally until it is closed.
    void run();

    QPlainTextEdit* Memo1;
    QWidget* Panel1;
    QPushButton* Button1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
