// The About box's widgets and its hidden gesture: within the first seconds of a showing, a
// double-click on the program's name asks for the edited-file history to be cleared.
#include "dialogs/aboutbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {
// Lays out a fixed-size box by hand and watches for a timed gesture on Label1. run() clears the
// request, shows the box modally and returns whether the gesture was made; showing it starts
// Timer1. The event filter turns left-button events on Label1 into Label1Click and Label1DblClick,
// which count only while the timer runs. The timer can be passed in, so the gesture can be driven
// without waiting.
constexpr int kClientWidth = 445;
constexpr int kClientHeight = 415;
constexpr QSize kArtworkSize{161, 385};

class QtGestureTimer : public GestureTimer {
  public:
    QtGestureTimer() { timer_.setSingleShot(true); }
    void start(int ms, std::function<void()> timeout) override {
        // Drops the connection made by the previous start; without this, each showing would add
        // one more callback to the same timeout.
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
        timer_.start(ms);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

QFrame* raisedFrame(QWidget* parent, const char* name, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setGeometry(geometry);
    return frame;
}

// The height is in pixels because the labels have fixed pixel geometry, so the text keeps its
// proportion to them at any screen resolution.
QLabel* textLabel(QWidget* parent, const char* name, const QString& text, int pixelHeight,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(text);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent, std::unique_ptr<GestureTimer> timer)
    : FixedDialog(parent), Timer1(timer ? std::move(timer) : std::make_unique<QtGestureTimer>()) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Quillet"));
    setFixedSize(kClientWidth, kClientHeight);

    const int border = 4;
    Panel1 = raisedFrame(
        this, "Panel1",
        QRect(8, 8, kArtworkSize.width() + 2 * border, kArtworkSize.height() + 2 * border));
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(border, border), kArtworkSize));
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("Quillet artwork"));

    // QRect::right() is the last column inside the frame: 8 + 169 - 1 = 176, and adding 9 gives
    // 185, a gap of 8 pixels. Panel2 is then 445 - 185 - 8 = 252 wide.
    const int right = Panel1->geometry().right() + 9;
    Panel2 = raisedFrame(this, "Panel2", QRect(right, 8, kClientWidth - right - 8, 150));
    Label1 = textLabel(Panel2, "Label1", QStringLiteral("Scrivora"), 20, true);
    Label1->setGeometry(8, 30, Panel2->width() - 16, 40);
    // QLabel has no click signal, so the box watches the label's mouse events itself.
    Label1->installEventFilter(this);
    Label2 = textLabel(Panel2, "Label2", QString(), 17, false);
    Label2->setGeometry(8, 80, Panel2->width() - 16, 40);

    BitBtn1 = makeButton(QStringLiteral("&OK"), "BitBtn1", this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(right + (Panel2->width() - 90) / 2, kClientHeight - 8 - 32, 90, 32);
    // OK is the default and the cancel button: Enter and Esc both close with OK.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

// run() reads ClearHistoryRequested and not the result of exec(), so a request already made
// survives this way of closing.
void TAboutBox::reject() {
    accept();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setArtwork(const QPixmap& artwork) {
    Image1->setPixmap(artwork);
}

bool TAboutBox::run(const QString& versionText) {
    // Stored before exec(), because FormShow() copies it to the label while the box is being
    // shown.
    versionText_ = versionText;
    ClearHistoryRequested = false;
    exec();
    // Ends the gesture time when the box is closed early, so timerRunning() is false between
    // showings.
    Timer1->stop();
    return ClearHistoryRequested;
}

void TAboutBox::showEvent(QShowEvent* event) {
    FixedDialog::showEvent(event);
    FormShow();
}

// Label2 was built with empty text, so its accessible name has to be renewed along with the text.
void TAboutBox::FormShow() {
    Label2->setText(versionText_);
    Label2->setAccessibleName(versionText_);
    BitBtn1->setFocus();
    Timer1->start(kGestureMs, [this] { Timer1Timer(); });
}

void TAboutBox::Timer1Timer() {
    Timer1->stop();
}

bool TAboutBox::timerRunning() const {
    return Timer1->isActive();
}

void TAboutBox::Label1Click() {
    if (Timer1->isActive())
        LabelClicked = true;
}

// Needs an earlier counted press as well as a running timer. A press at 1000 ms and the
// double-click at 1200 ms make the request; a double-click at 3100 ms does nothing. Stopping the
// timer makes further clicks in this showing count for nothing.
void TAboutBox::Label1DblClick() {
    if (!Timer1->isActive() || !LabelClicked)
        return;
    ClearHistoryRequested = true;
    QApplication::beep();
    Timer1->stop();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == Label1 &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A double-click arrives as a press and then a double-click event.
        if (type == QEvent::MouseButtonPress)
            Label1Click();
        else
            Label1DblClick();
    }
    // The event is passed on to the base class and not swallowed here, even when it was part of
    // the gesture.
    return FixedDialog::eventFilter(watched, event);
}
