// The Margins dialog as a user meets it: what the boxes show, what they let in, what a bad text
// and the spin controls do, and which ways of closing apply the values.
#include "dialogs/marginform.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Tests the margin dialog from its two text functions up to the running form. The tables check how
// a number is written and read. The fixture then sets MarginLeft and MarginRight, shows the form,
// sends keys and clicks, and reads the boxes and the two values back. Box contents are taken over
// by a delayed refresh, so the helpers call settle() after acting and before a test looks at the
// result. Beeps are counted through a replaced handler, and runWith gives the result of a modal
// run.
struct FormatCase {
    const char* name;
    float value;
    const char* shown;
};

class FormatMarginValue : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatMarginValue, OneDecimalAtMostTwoSignificantDigits) {
    EXPECT_EQ(formatMarginValue(GetParam().value, QLocale::c()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatMarginValue,
                         testing::Values(FormatCase{"Zero", 0.0f, "0.0"},
                                         FormatCase{"OneAndAHalf", 1.5f, "1.5"},
                                         FormatCase{"HalfInch", 0.5f, "0.5"},
                                         FormatCase{"TwelvePointThree", 12.3f, "12.0"},
                                         FormatCase{"NearlyTen", 9.96f, "10.0"},
                                         FormatCase{"ThirdOfAnInch", 1.0f / 3, "0.3"},
                                         FormatCase{"FifteenInches", 15.0f, "15.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    // Empty for a text that is no number, which differs from 0.0, the value of an empty box.
    std::optional<float> value;
};

class ParseMarginText : public testing::TestWithParam<ParseCase> {};

// Whatever follows the inch mark is dropped, so 3"7 gives 3, and a lone mark leaves an empty text,
// which counts as 0. A trailing point is accepted, because it occurs while a number is being
// typed; a point by itself is not.
TEST_P(ParseMarginText, TakesWhatStandsBeforeTheInchMark) {
    EXPECT_EQ(parseMarginText(QString::fromUtf8(GetParam().text), QLocale::c()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseMarginText,
                         testing::Values(ParseCase{"Shown", "1.5\"", 1.5f},
                                         ParseCase{"Typed", "2.25", 2.25f},
                                         ParseCase{"Empty", "", 0.0f},
                                         ParseCase{"OnlyTheInchMark", "\"", 0.0f},
                                         ParseCase{"TypedAfterTheMark", "3\"7", 3.0f},
                                         ParseCase{"TrailingPoint", "4.", 4.0f},
                                         ParseCase{"LonePoint", ".", std::nullopt},
                                         ParseCase{"Letters", "1a", std::nullopt},
                                         ParseCase{"GroupSeparator", "1,000", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

class MarginDialog : public testing::Test {
  protected:
    // Declared before the references below, which are set up in order of declaration by searching
    // this form. The lookups are dereferenced at once, so the object names must exist.
    TMarginForm form;
    QLineEdit& left = *form.findChild<QLineEdit*>("Edit1");
    QLineEdit& right = *form.findChild<QLineEdit*>("Edit2");
    UpDown& leftSpin = *form.findChild<UpDown*>("UpDown1");
    UpDown& rightSpin = *form.findChild<UpDown*>("UpDown2");
    int beeps = 0;

    void SetUp() override {
        // Takes the place of the sound, so that a test can count the refusals.
        form.Beep = [this] { ++beeps; };
    }
    // The default locale belongs to the whole process; without this a test that changes it would
    // alter the number format for those that run later.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The values are set before the form is shown, because showing is what fills the boxes from
    // them. A failed ASSERT in here leaves this helper, not the calling test.
    void showWith(float l, float r) {
        form.MarginLeft = l;
        form.MarginRight = r;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The 20 ms refresh, run by its own timer.
    void settle() {
        // Waits for the refresh to be done and does not sleep for a fixed time, so a slow machine
        // does not break the tests.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.refreshPending(); }));
    }
    void emptyBox(QLineEdit& box) {
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        settle();
    }
    // Sends real key events, which pass the box's input rules, whereas setText would go round
    // them.
    void type(QLineEdit& box, const char* keys) {
        QTest::keyClicks(&box, QString::fromLatin1(keys));
        settle();
    }
    void click(QToolButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The whole text fits between the box's frame and its inner margins.
    static bool showsWhole(const QLineEdit& box) {
        const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        const QMargins margins = box.textMargins();
        const int room = box.width() - 2 * frame - 4 - margins.left() - margins.right();
        return box.fontMetrics().horizontalAdvance(box.text()) <= room;
    }
    // Shows the dialog modally as the program does, acting once it is up.
    bool runWith(const std::function<void()>& act) {
        // run() does not return until the dialog closes, so the action is queued first and carried
        // out by the dialog's own event loop. The action has to close the dialog, or the test
        // hangs.
        QTimer::singleShot(0, &form, act);
        return form.run();
    }
};

TEST_F(MarginDialog, ShowsItsValuesInInchesWithTheLeftBoxFocused) {
    form.activateWindow();
    showWith(1.5f, 12.3f);
    EXPECT_EQ(form.windowTitle(), "Margins");
    QStringList labels;
    for (const QLabel* label : form.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Left:", "Right:"}));
    EXPECT_EQ(left.text(), "1.5\"");
    EXPECT_EQ(right.text(), "12.0\"");
    // The window system may grant focus some time after the window is shown, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &left; }));
    EXPECT_EQ(left.selectedText(), "1.5\"") << "typing replaces the offered value";
    const auto* ok = form.findChild<QPushButton*>("Button1");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>("Button2")->text(), "&Cancel");
}

TEST_F(MarginDialog, BoxesTakeDigitsAndOnePointOnly) {
    showWith(0, 0);
    emptyBox(left);
    type(left, "1.2.5");
    EXPECT_EQ(left.text(), "1.25") << "a second point is refused";
    emptyBox(right);
    // The letters, the minus sign and the inch mark are refused one by one, which leaves 3 and 4.
    // The next keys add 5678 to make six characters, and the 9 is refused.
    type(right, "a3-b\"x4");
    EXPECT_EQ(right.text(), "34");
    type(right, "56789");
    EXPECT_EQ(right.text(), "345678") << "six characters at most";
    EXPECT_FLOAT_EQ(form.MarginLeft, 1.25f);
    // The range of the spin controls does not bind typed numbers: a value far above 15 is kept.
    // Refused keys make no sound either.
    EXPECT_FLOAT_EQ(form.MarginRight, 345678.0f) << "typed values are used as typed";
    EXPECT_EQ(beeps, 0);
}

// The program's own text is never cut: the six characters bound what the user enters.
TEST_F(MarginDialog, ShowsAWideValueWholeAndTakesSixCharactersTyped) {
    // Rounded to two significant digits, 999999 becomes 1000000, and with the decimal and the inch
    // mark the text has ten characters, more than the six a user may enter.
    showWith(999999.0f, 0);
    EXPECT_EQ(left.text(), "1000000.0\"");
    EXPECT_TRUE(showsWhole(left));
    left.end(false);
    type(left, "5");
    EXPECT_EQ(left.text(), "1000000.0\"") << "a full box takes no more keys";
    EXPECT_EQ(beeps, 0);
    emptyBox(left);
    type(left, "12345678");
    EXPECT_EQ(left.text(), "123456");
    // Seven characters are refused as a whole, not cut to six, and the old text stays although it
    // was selected. A refused paste beeps, while a key too many is silent.
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    left.selectAll();
    QTest::keyClick(&left, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(left.text(), "123456") << "nor a longer paste";
    EXPECT_EQ(beeps, 1);
    EXPECT_FLOAT_EQ(form.MarginLeft, 123456.0f);
}

TEST_F(MarginDialog, ABadTextBeepsAndTheBoxReturnsToItsLastGoodText) {
    showWith(1.5f, 0);
    left.end(false);
    QTest::keyClick(&left, Qt::Key_Backspace); // the inch mark
    QTest::keyClick(&left, Qt::Key_Backspace); // the 5
    // This refresh accepts "1." as the last good text. Without it the box would go back to the
    // older 1.5 after the bad entry below.
    settle();
    ASSERT_EQ(left.text(), "1.");
    left.home(false);
    // Removing the 1 leaves ".", which cannot be read as a number, so the refresh beeps once, puts
    // "1." back and keeps the value at 1.
    QTest::keyClick(&left, Qt::Key_Delete); // leaves a lone point
    settle();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(left.text(), "1.");
    EXPECT_FLOAT_EQ(form.MarginLeft, 1.0f);
}

TEST_F(MarginDialog, AnEmptiedBoxCountsZero) {
    showWith(2.5f, 1.0f);
    emptyBox(left);
    EXPECT_EQ(left.text(), "");
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(runWith([&] { QTest::keyClick(&right, Qt::Key_Return); })) << "Enter reaches OK";
    EXPECT_FLOAT_EQ(form.MarginLeft, 0.0f);
    EXPECT_FLOAT_EQ(form.MarginRight, 1.0f);
}

// A step is a tenth of an inch and starts from what the box shows: 1.5 goes to 1.6, and after 3 is
// typed the next step gives 3.1, not 1.7.
TEST_F(MarginDialog, SpinClicksStepFromTheShownValue) {
    showWith(1.5f, 0.7f);
    click(leftSpin.upButton());
    EXPECT_EQ(left.text(), "1.6\"");
    click(rightSpin.downButton());
    EXPECT_EQ(right.text(), "0.6\"");
    emptyBox(left);
    type(left, "3");
    click(leftSpin.upButton());
    EXPECT_EQ(left.text(), "3.1\"") << "from the typed value";
    EXPECT_FLOAT_EQ(form.MarginLeft, 3.1f);
    EXPECT_FLOAT_EQ(form.MarginRight, 0.6f);

    // A later showing in which both values changed.
    form.hide();
    // The spin controls last stood at 3.1 and 0.6. The steps below must start from the new values
    // 0.5 and 2.0, not from those old positions.
    showWith(0.5f, 2.0f);
    click(rightSpin.upButton());
    click(leftSpin.downButton());
    EXPECT_EQ(right.text(), "2.1\"");
    EXPECT_EQ(left.text(), "0.4\"");
}

// A click past either end leaves the value as it is: down from 0.0 and up from 15.0 change
// nothing, and there is no wrap to the other end.
TEST_F(MarginDialog, SpinControlsStayWithinNoughtToFifteen) {
    showWith(0, 15.0f);
    click(leftSpin.downButton());
    click(rightSpin.upButton());
    EXPECT_EQ(left.text(), "0.0\"");
    EXPECT_EQ(right.text(), "15.0\"");
}

TEST_F(MarginDialog, ASteppedValueIsTheGoodTextABadEntryReturnsTo) {
    showWith(1.0f, 0);
    click(leftSpin.upButton());
    // setText is not held back by the rules for typed keys, so the bad text reaches the refresh.
    // The box must then return to 1.1, the stepped value, and not to the 1.0 it was shown with.
    left.setText(QStringLiteral("x")); // as a paste from the box's menu brings it
    settle();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(left.text(), "1.1\"");
}

// Runs the same form several times, so a result left over from one run would show in the next. OK
// and Enter give true; Esc, Cancel and the close box give false, even right after a run that ended
// with OK.
TEST_F(MarginDialog, OnlyOkApplies) {
    form.MarginLeft = 1.0f;
    EXPECT_TRUE(runWith([&] { form.findChild<QPushButton*>("Button1")->click(); }));
    form.MarginLeft = 1.0f;
    EXPECT_FALSE(runWith([&] {
        emptyBox(left);
        type(left, "4");
        QTest::keyClick(&left, Qt::Key_Escape);
    })) << "Esc";
    EXPECT_TRUE(runWith([&] { QTest::keyClick(&left, Qt::Key_Return); }));
    EXPECT_FALSE(runWith([&] { form.close(); })) << "the close box after an earlier OK";
    EXPECT_FALSE(runWith([&] { form.findChild<QPushButton*>("Button2")->click(); }));
}

TEST_F(MarginDialog, NumbersFollowTheLocalesDecimalSeparator) {
    // Set before the form is shown, so that the boxes are filled with the comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    showWith(1.5f, 0);
    EXPECT_EQ(left.text(), "1,5\"");
    emptyBox(right);
    // The point is refused here, so 2 and 5 join to 25. The first comma is taken as the decimal
    // separator and the second is refused, which gives 25,7.
    type(right, "2.5,7,");
    EXPECT_EQ(right.text(), "25,7");
    EXPECT_FLOAT_EQ(form.MarginRight, 25.7f);
    click(leftSpin.upButton());
    EXPECT_EQ(left.text(), "1,6\"");
}

} // namespace
