// The About box: its caption and texts, Enter and Esc, and the hidden gesture inside and
// outside its first seconds, on a timer the test runs out by hand.
#include "dialogs/aboutbox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Stands in for the box's timer and never fires by itself: a test lets the time run out by calling
// runOut, so no test waits three seconds. The box is shown modally by show, which queues the
// test's action, blocks in run and returns the box's answer. The action may close the box; if it
// does not, show clicks the button, so run comes back either way.
class HandTimer : public GestureTimer {
  public:
    int startedMs = 0;
    void start(int ms, std::function<void()> timeout) override {
        startedMs = ms;
        timeout_ = std::move(timeout);
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    // A timer that was stopped stays silent, as a real one would.
    void runOut() {
        if (active_)
            timeout_();
    }

  private:
    bool active_ = false;
    std::function<void()> timeout_;
};

class AboutBoxTest : public testing::Test {
  protected:
    // The box takes ownership through the unique_ptr, so this pointer is never deleted here and is
    // good only while the box lives. It must be declared before the box, whose initialiser reads
    // it.
    HandTimer* timer = new HandTimer;
    TAboutBox box{nullptr, std::unique_ptr<GestureTimer>(timer)};

    // Shows the box, runs act while it is up and closes it when act left it open; the
    // showing's answer: did it ask for the history to be cleared.
    bool show(const std::function<void()>& act) {
        QTimer::singleShot(0, &box, [this, act] {
            if (QApplication::activeModalWidget() != &box)
                ADD_FAILURE() << "the About box is not shown";
            // Keys go where the focus is, which needs the window active.
            if (!QTest::qWaitForWindowActive(&box))
                ADD_FAILURE() << "the dialog never became active";
            act();
            // Without this click an action that leaves the box open would keep run waiting for
            // ever.
            if (box.isVisible())
                box.BitBtn1->click();
        });
        return box.run(QStringLiteral("(Quillet) Version 1.2"));
    }
    // The plain click is sent first, as a real mouse does it, because the box wants a click on the
    // name before the double-click counts.
    void doubleClickName() {
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        QTest::mouseDClick(box.Label1, Qt::LeftButton);
    }
};

TEST_F(AboutBoxTest, ShowsTheNameAndTheVersionLine) {
    QString version, spokenVersion;
    // The version line is read while the box is up, since its text is passed to run and not to the
    // constructor.
    show([&] {
        version = box.Label2->text();
        spokenVersion = box.Label2->accessibleName();
    });
    EXPECT_EQ(box.windowTitle(), "About Quillet");
    EXPECT_EQ(box.size(), QSize(445, 415));
    EXPECT_EQ(box.Label1->text(), "Scrivora");
    EXPECT_TRUE(box.Label1->font().bold());
    // Sizes are checked in pixels, which do not depend on the screen's resolution as points do.
    EXPECT_EQ(box.Label1->font().pixelSize(), 20);
    EXPECT_EQ(box.Label1->accessibleName(), "Scrivora");
    EXPECT_EQ(version, "(Quillet) Version 1.2");
    EXPECT_EQ(spokenVersion, "(Quillet) Version 1.2");
    EXPECT_EQ(box.Label2->font().pixelSize(), 17);
    EXPECT_EQ(box.Image1->size(), QSize(161, 385));
    EXPECT_EQ(box.BitBtn1->text(), "&OK");
    EXPECT_FALSE(box.BitBtn1->icon().isNull());
}

struct ClosingKey {
    const char* name;
    Qt::Key key;
};

class AboutClosingKey : public AboutBoxTest, public testing::WithParamInterface<ClosingKey> {};

TEST_P(AboutClosingKey, ClosesTheBox) {
    bool closed = false;
    show([&] {
        // The key goes to whatever has the focus when the box opens, so the test also shows that
        // the user need not move there first.
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            ADD_FAILURE() << "nothing in the box has the focus";
            return;
        }
        QTest::keyClick(focus, GetParam().key);
        // Noted inside the action, because show closes a box left open and afterwards the two
        // cases would look alike.
        closed = !box.isVisible();
    });
    EXPECT_TRUE(closed);
    // Esc ends the box with the same result as Enter, not with a rejection.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutClosingKey,
                         testing::Values(ClosingKey{"Enter", Qt::Key_Return},
                                         ClosingKey{"Esc", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, DoubleClickOnTheNameWithinTheFirstSecondsAsksToClearTheHistory) {
    bool timerStopped = false;
    EXPECT_TRUE(show([&] {
        doubleClickName();
        // Read while the box is still up, so the stop comes from the gesture and not from closing.
        timerStopped = !box.timerRunning();
    }));
    EXPECT_EQ(timer->startedMs, 3000);
    EXPECT_TRUE(timerStopped);
}

TEST_F(AboutBoxTest, DoubleClickAfterTheTimeRanOutDoesNothing) {
    EXPECT_FALSE(show([&] {
        timer->runOut();
        doubleClickName();
    }));
}

// The first click falls inside the time, but the double-click decides, and it comes too late.
TEST_F(AboutBoxTest, ClickBeforeAndDoubleClickAfterTheTimeRanOutDoesNothing) {
    EXPECT_FALSE(show([&] {
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        timer->runOut();
        QTest::mouseDClick(box.Label1, Qt::LeftButton);
    }));
}

// The same pair of clicks that works on the name, one label further down.
TEST_F(AboutBoxTest, ClickOnTheVersionLineIsNoGesture) {
    EXPECT_FALSE(show([&] {
        QTest::mouseClick(box.Label2, Qt::LeftButton);
        QTest::mouseDClick(box.Label2, Qt::LeftButton);
    }));
}

TEST_F(AboutBoxTest, EachShowingStartsTheTimeAnewAndAnswersForItself) {
    EXPECT_TRUE(show([&] { doubleClickName(); }));
    // The timer starts again, but the answer of the showing before must not carry over.
    EXPECT_FALSE(show([] {}));
    // The click of an earlier showing still counts: a double-click alone is enough now.
    EXPECT_TRUE(show([&] { QTest::mouseDClick(box.Label1, Qt::LeftButton); }));
}
} // namespace
