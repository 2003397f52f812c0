// The font dialog of the Font command: name, style, size, underline, strike-out and colour with a
// sample, and OK, Cancel and Apply. Qt's own font dialog has neither a colour nor an Apply
// button, so this one puts Qt's font widgets together itself.
#pragma once

#include "dialogs/dialogprompts.h"
#include "platform/fixeddialog.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class TFontDialog : public FixedDialog {
    Q_OBJECT
  public:
    explicit TFontDialog(QWidget* parent = nullptr);

    // Shows the dialog modally for the request; Apply calls its apply at once, each time.
    std::optional<FontChoice> run(const FontRequest& request);

    void load(const FontChoice& choice);
    // What the dialog shows now.
    FontChoice choice() const;
    void setColor(const QColor& color);

    QFontComboBox* nameBox() const { return name_; }
    QListWidget* styleList() const { return style_; }
    QComboBox* sizeBox() const { return size_; }
    QCheckBox* underlineBox() const { return underline_; }
    QCheckBox* strikeOutBox() const { return strikeOut_; }
    QPushButton* colorButton() const { return colorButton_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    QLabel* sample() const { return sample_; }

  private:
    void chooseColor();
    void showSample();

    QFontComboBox* name_;
    QListWidget* style_;
    QComboBox* size_;
    QCheckBox* underline_;
    QCheckBox* strikeOut_;
    QPushButton* colorButton_;
    QLabel* sample_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    QColor color_;
    std::function<void(const FontChoice&)> applyNow_;
};
