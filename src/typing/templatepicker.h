// The template picker dialog: a set's lines in a list, the set files in a second list (the
// file view), and the New dialog that names a new set file.
#pragma once

#include "platform/fixeddialog.h"
#include "typing/templateprompts.h"

class QLabel;
class QListWidget;
class QPushButton;

inline constexpr int kTemplatePickerMaxSetFiles = 11;

class TTemplate1 : public FixedDialog {
    Q_OBJECT
  public:
    explicit TTemplate1(QWidget* parent = nullptr);
    std::optional<TemplatePickResult> run(const TemplatePickRequest& request);

    QLabel* Label2;
    QLabel* Label1;
    QListWidget* ListBox1;
    QListWidget* FileListBox1;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* LoadButton;
    QPushButton* NewButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void OkButtonClick();
    void CancelButtonClick();
    void LoadButtonClick();
    void NewButtonClick();
    void showTemplateView();
    void showFileView();
    bool fileView() const;

    TemplatePickRequest request_;
    std::optional<TemplatePickResult> result_;
};

// The line after from (wrapping round) whose text begins with letter, ignoring case; -1 when
// none does.
int nextLineStartingWith(const QStringList& lines, int from, QChar letter);
