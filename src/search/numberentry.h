// The number-entry dialog: asks for a non-negative whole number for Go To Line, the tab width
// and the maximum file size. It lets only digits into its entry box, whether typed or pasted.
#pragma once

#include "platform/fixeddialog.h"

#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class TGoToForm1 : public FixedDialog {
    Q_OBJECT
  public:
    explicit TGoToForm1(QWidget* parent = nullptr);

    // Set by the caller before showing; read afterwards.
    QString NumberText;  // the last accepted content of the box; empty after Cancel
    QString PromptText;  // becomes the prompt when shown; empty keeps the current prompt
    QString TitleText;   // becomes the caption when shown; empty keeps the current caption
    QString InitialText; // the box starts with it
    bool EditGuard = false;

    // Shows the dialog modally; the result is NumberText, empty when cancelled.
    QString run();

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();
    bool LineNumEdit1KeyPress(QKeyEvent* event); // true when the key is swallowed
    void LineNumEdit1Change();
    void GoToOkButtonClick();
    void GoToCancelButtonClick();

    QLabel* Label1;
    QLineEdit* LineNumEdit1;
    QPushButton* GoToOkButton;
    QPushButton* GoToCancelButton;
};
