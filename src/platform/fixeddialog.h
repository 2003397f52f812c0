// Our form class for the program's own dialogs: created once, shown modally, centred on the
// screen each time it opens, with buttons that screen readers name by their captions.
#pragma once

#include <QDialog>

class QPushButton;

class FixedDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FixedDialog(QWidget* parent = nullptr) : QDialog(parent) {}
    void setVisible(bool visible) override;

  protected:
    // A push button with an object name and, as accessible name, its caption without the
    // access-key marker.
    static QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent);
    static QString spokenCaption(const QString& caption);

  private:
    void centreOnScreen();
};
