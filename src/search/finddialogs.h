// The find and replace dialogs of the running program: modeless windows over the main window,
// created once, keeping their texts and options between showings, and reporting Find Next,
// Replace, Replace All and closing to a listener. What a search does is the listener's affair.
#pragma once

#include "platform/fixeddialog.h"
#include "search/findlistener.h"

#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FindDialogBase : public FixedDialog {
    Q_OBJECT
  public:
    // Opens the dialog, or brings it to the front as it stands; later events go to listener.
    void showFor(FindDialogListener& listener);
    // The find text the program offers (cut to kFindTextMaxLength), kept until the user edits it.
    void setFindText(const QString& text);

    void setVisible(bool visible) override;
    void reject() override;

  protected:
    FindDialogBase(FindDialogKind kind, const QString& title, QWidget* parent);

    // The options a Find Next reports.
    virtual FindDialogOptions findOptions() const = 0;
    // Offers the buttons that need a find text while there is one.
    virtual void refreshButtons();
    FindDialogOptions checkedOptions() const; // match case and whole word
    FindDialogListener* listener() const { return listener_; }
    // The parts that only one of the dialogs has: a text row under the find text, a control
    // right of the check boxes, a button before Cancel.
    // A caption ending in a colon.
    QLineEdit* addTextRow(const QString& caption, const char* name);
    void addOption(QWidget* control);
    void addButtonBeforeCancel(QPushButton* button);
    // A check box or radio button that screen readers name by its caption.
    template <typename Button>
    static Button* makeChoice(const QString& caption, const char* name, QWidget* parent);
    // Tab and Shift+Tab walk the controls in this order, whatever order they were made in.
    static void orderTabStops(std::initializer_list<QWidget*> order);

    QLineEdit* FindEdit;
    QCheckBox* WholeWordBox;
    QCheckBox* MatchCaseBox;
    QPushButton* FindNextButton;
    QPushButton* CancelButton;

  private:
    void FindNextButtonClick();

    FindDialogKind kind_;
    FindDialogListener* listener_ = nullptr;
    QGridLayout* texts_;
    QHBoxLayout* options_;
    QHBoxLayout* buttons_;
    bool placed_ = false;
};

class TFindDialog : public FindDialogBase {
    Q_OBJECT
  public:
    explicit TFindDialog(QWidget* parent = nullptr);

  protected:
    FindDialogOptions findOptions() const override;

  private:
    void keepTabOnChosenDirection();

    QRadioButton* UpButton;
    QRadioButton* DownButton;
};

class TReplaceDialog : public FindDialogBase {
    Q_OBJECT
  public:
    explicit TReplaceDialog(QWidget* parent = nullptr);

  protected:
    FindDialogOptions findOptions() const override;
    void refreshButtons() override;

  private:
    void report(FindDialogOptions extra);

    QLineEdit* ReplaceEdit;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
};
