// The Margins dialog `TMarginForm`: a left and a right margin in inches, each a box with a spin
// control stepping by 0.1 between 0.0 and 15.0. One instance lives for the run and keeps its
// values and texts between showings; the caller sets MarginLeft and MarginRight before showing it
// and reads them when MarginAccepted says OK was pressed.
#pragma once

#include "platform/fixeddialog.h"

#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QLocale;
class QPushButton;
class QTimer;
class QToolButton;

// Value shown in a box: one decimal and at most two significant digits (12.3 shows as 12.0), in
// the locale's notation.
QString formatMarginValue(float value, const QLocale& locale);
// A box's text as a value: what stands before the first inch mark, an empty text counting 0;
// nothing when the locale's conversion refuses it.
std::optional<float> parseMarginText(const QString& text, const QLocale& locale);
// Whole tenths (a spin position) or points of a value, truncated; the small allowance keeps a
// float such as 0.7 from landing one below.
int truncateNear(double value);

// A spin control without a box of its own: up and down buttons over a position. A click tells
// its listener first, then moves the position by one within the range.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(int min, int max, QWidget* parent = nullptr);
    int position() const { return position_; }
    void setPosition(int position); // held to the range
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void changing();

  private:
    void step(int by);

    int min_;
    int max_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

class TMarginForm : public FixedDialog {
    Q_OBJECT
  public:
    explicit TMarginForm(QWidget* parent = nullptr);

    float MarginLeft = 0;
    float MarginRight = 0;
    // Set by OK, cleared by Cancel, Esc and the close box.
    bool MarginAccepted = false;
    // While true the boxes' and spin controls' handlers leave the change alone: the dialog is
    // writing the boxes itself.
    bool MarginBusy = true;
    bool SpinInitialised = false;
    QString LastGoodText[2];
    int SavedCaret = 0;
    // What the deferred refresh does: 0 or 1 show the left or right box's last good text again,
    // 2 or 3 show the left or right spin control's value in its box.
    int PendingRestore = 0;
    // Sounds the rejection of a box's text; the system beep unless a test listens.
    std::function<void()> Beep;

    // Shows the dialog modally; true when it was closed with OK.
    bool run();

    // The deferred refresh, 20 ms after a change; tests may run it at once.
    void Timer1Timer();
    bool refreshPending() const;

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormPaint();
    bool EditKeyPress(QLineEdit* box, QKeyEvent* event); // true when the key is swallowed
    void EditChange(int side);
    void UpDownChanging(int side);
    void Button1Click();
    void Button2Click();
    QString shownValue(float value) const;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    UpDown* UpDown1;
    UpDown* UpDown2;
    QPushButton* Button1;
    QPushButton* Button2;
    QTimer* Timer1;
};
