// The dialog filter editor: edits the filter string of the Open or the Save As dialog as a table
// of named patterns, and for Save As the default extension. The caller sets the fields, shows it
// modally and reads FilterText and DefExt back when Accepted.
#pragma once

#include "settings/filterentries.h"

#include "platform/fixeddialog.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class TFilterEditor : public FixedDialog {
    Q_OBJECT
  public:
    explicit TFilterEditor(QWidget* parent = nullptr);

    // Set by the caller before showing; FilterText and DefExt read back when Accepted.
    QString FilterText;
    QString DefExt;
    QString GroupTitle;
    QString DefaultFilterText;
    QString DefaultDefExtText;
    bool ShowDefExt = false;
    bool Accepted = false;

    // The selected entry and the last one (the number of entries minus one).
    int CurrentEntry() const { return entries_.CurrentEntry(); }
    int LastEntry() const { return entries_.LastEntry(); }

    // Shows the editor modally; the result is Accepted.
    bool run();

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    void ListBox1Click();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void NewButtonClick();
    void DelButtonClick();
    void UpButtonClick();
    void DnButtonClick();
    void DefsButtonClick();
    void OKButtonClick();
    void CanButtonClick();

    void ParseFilter();
    void SelectEntry(int k);
    void UpdateButtons();
    void clearLists();
    void showNames();

    // The names shown in ListBox1 and the patterns beside them, row for row.
    FilterEntries entries_;

    QGroupBox* GroupBox1;
    QListWidget* ListBox1;
    QToolButton* UpButton;
    QToolButton* DnButton;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* NewButton;
    QPushButton* DelButton;
    QPushButton* DefsButton;
    QPushButton* OKButton;
    QPushButton* CanButton;
};
