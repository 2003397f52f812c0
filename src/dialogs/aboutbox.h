// The About box: the program's name, version and artwork, and a hidden gesture that asks for
// the edited-file history to be cleared. Made once and shown modally; what a showing asked for
// is its result, which the caller acts on.
#pragma once

#include "platform/fixeddialog.h"

#include <QPixmap>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// The few seconds after each showing in which the gesture counts. The box runs a real timer;
// tests drive one by hand.
class GestureTimer {
  public:
    virtual ~GestureTimer() = default;
    // Calls timeout once, ms milliseconds from now, unless stopped first.
    virtual void start(int ms, std::function<void()> timeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class TAboutBox : public FixedDialog {
    Q_OBJECT
  public:
    static constexpr int kGestureMs = 3000;

    explicit TAboutBox(QWidget* parent = nullptr, std::unique_ptr<GestureTimer> timer = nullptr);
    ~TAboutBox() override;

    // Shows the box modally with this version line; true when the gesture asked for the
    // history to be cleared during this showing.
    bool run(const QString& versionText);
    void setArtwork(const QPixmap& artwork);

    // The gesture's steps, as the name label's mouse events and the timer raise them.
    void Label1Click();
    void Label1DblClick();
    void Timer1Timer();
    bool timerRunning() const;

    bool LabelClicked = false; // once set, it stays for the run
    bool ClearHistoryRequested = false;

    QFrame* Panel1;
    QLabel* Image1;
    QFrame* Panel2;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BitBtn1;

  public slots:
    // Esc and the close box close with OK, as the OK button does.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormShow();

    std::unique_ptr<GestureTimer> Timer1;
    QString versionText_;
};
