// The number-entry dialog, driven through its real controls: what typing, pasting and the
// buttons leave in the box and in the result.
#include "search/numberentry.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {
// Each test gets its own fixture and so a new dialog, but the rows of a table inside one test
// share it. A row therefore has to open the dialog with its own texts and close it again, and
// whatever an earlier row left in the box or the result is part of what the next row checks.
class NumberEntry : public testing::Test {
  public: // the rows of the tables act through these
    TGoToForm1 dialog;

    // The controls are found by object name, so those names are part of what the tests depend on.
    // A renamed control gives a null pointer here and in the two lookups below.
    QLineEdit* box() { return dialog.findChild<QLineEdit*>(QStringLiteral("LineNumEdit1")); }
    QLabel* prompt() { return dialog.findChild<QLabel*>(QStringLiteral("Label1")); }
    QPushButton* button(const char* name) {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }

    // The texts are set before show() because a showing takes its starting state from them. show()
    // returns at once, unlike run(), so the test can go on to drive the controls itself.
    void open(const QString& title, const QString& promptText, const QString& initial) {
        dialog.TitleText = title;
        dialog.PromptText = promptText;
        dialog.InitialText = initial;
        dialog.show();
    }
    void open() { open(QString(), QString(), QString()); }

    // The clipboard outlives a row and a test, so it is filled immediately before the key press.
    // This takes the keyboard route; a test further down calls paste() directly.
    void pasteWithKeys(const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    }
    // The result as a caller sees it after the user presses OK.
    QString resultAfterOk() {
        // The click is delivered before mouseClick returns, so NumberText can be read on the next
        // line. It also closes the dialog, which leaves it ready for the next row's open().
        QTest::mouseClick(button("GoToOkButton"), Qt::LeftButton);
        return dialog.NumberText;
    }
};

// A widget without an accessible interface gives an empty name, so the comparison fails with a
// readable message and no null pointer is followed.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// One paste: the box and selection before it, the clipboard text, and the box and caret after it.
// Caret positions count the characters to the left, so 0 is before the first digit.
struct PasteCase {
    const char* name;
    QString before;
    int selectionStart;
    int selectionLength; // 0: just the caret at selectionStart
    QString pasted;
    QString after;
    int caretAfter;
};

// A refused paste restores the old text and moves the caret back by the net growth. With "1234"
// and "23" selected, pasting "abc" would give "1abc4" with the caret at 4; that is one character
// longer than before, so the caret ends at 3. With the caret at 1 in "23", pasting "1a" would give
// "21a3" with the caret at 3, and two steps back return it to 1.
const PasteCase pasteCases[] = {
    {"digits and a letter into an empty box are refused", "", 0, 0, "12a", "", 0},
    {"digits into an empty box are taken", "", 0, 0, "12", "12", 2},
    {"digits inside a number are taken", "19", 1, 0, "5", "159", 2},
    {"refused paste leaves the caret where it was", "23", 1, 0, "1a", "23", 1},
    {"a blank is not a digit", "4", 1, 0, " 7", "4", 1},
    {"a sign is not a digit", "", 0, 0, "-3", "", 0},
    {"refused paste over a selection steps back by what it added", "1234", 1, 2, "abc", "1234", 3},
    {"digits over a selection replace it", "1234", 1, 2, "0", "104", 2},
};
} // namespace

TEST_F(NumberEntry, PasteKeepsOnlyDigits) {
    for (const PasteCase& row : pasteCases) {
        SCOPED_TRACE(row.name);
        open(QString(), QString(), row.before);
        box()->setSelection(row.selectionStart, row.selectionLength);
        // Opening selects the initial text, and a paste would replace that selection. Rows without
        // a selection therefore place the caret explicitly, which also clears it; rows with one
        // must skip this or they would lose theirs.
        if (row.selectionLength == 0)
            box()->setCursorPosition(row.selectionStart);
        pasteWithKeys(row.pasted);
        EXPECT_EQ(box()->text(), row.after);
        EXPECT_EQ(box()->cursorPosition(), row.caretAfter);
        EXPECT_EQ(resultAfterOk(), row.after);
    }
}

TEST_F(NumberEntry, PasteFromTheContextMenuIsCheckedToo) {
    open();
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    // paste() sends no key event to the box, so a check made only on key presses would let this
    // text through.
    box()->paste();
    EXPECT_EQ(box()->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    // A second paste straight after a refused one shows that the refusal leaves the box working.
    box()->paste();
    EXPECT_EQ(box()->text(), QStringLiteral("12"));
}

TEST_F(NumberEntry, TypingProducesOnlyDigits) {
    struct Row {
        const char* name;
        QString typed;
        QString shown;
    };
    const Row rows[] = {
        {"a letter does nothing", "a", ""},
        {"letters between digits are dropped", "1a2b", "12"},
        {"sign and decimal point are dropped", "-1.5", "15"},
        {"blanks are dropped", " 6 0", "60"},
        {"long numbers are kept whole", "12345678901234", "12345678901234"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        // Each character arrives as its own key press and is judged alone, so "-1.5" leaves "15".
        // Pasted text is judged as a whole, which is why pasting "12a" leaves nothing while typing
        // "1a2b" leaves "12".
        QTest::keyClicks(box(), row.typed);
        EXPECT_EQ(box()->text(), row.shown);
        EXPECT_EQ(resultAfterOk(), row.shown);
    }
}

TEST_F(NumberEntry, BackspaceAndDeleteStillEdit) {
    open();
    QTest::keyClicks(box(), QStringLiteral("1234"));
    // Backspace turns "1234" into "123"; Home and Delete then remove the leading 1, which leaves
    // "23".
    QTest::keyClick(box(), Qt::Key_Backspace);
    QTest::keyClick(box(), Qt::Key_Home);
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(box()->text(), QStringLiteral("23"));
    EXPECT_EQ(resultAfterOk(), QStringLiteral("23"));
}

TEST_F(NumberEntry, WaysOfClosing) {
    struct Row {
        const char* name;
        // The action receives the fixture as a NumberEntry, not as the class the test macro
        // derives from it, so it can use only public members.
        std::function<void(NumberEntry&)> close;
        QString result;
        bool accepted;
    };
    const Row rows[] = {
        {"Enter keeps the number", [](NumberEntry& t) { QTest::keyClick(t.box(), Qt::Key_Return); },
         "42", true},
        {"Enter on the keypad keeps the number",
         [](NumberEntry& t) { QTest::keyClick(t.box(), Qt::Key_Enter, Qt::KeypadModifier); }, "42",
         true},
        {"OK keeps the number",
         [](NumberEntry& t) { QTest::mouseClick(t.button("GoToOkButton"), Qt::LeftButton); }, "42",
         true},
        {"Esc gives nothing", [](NumberEntry& t) { QTest::keyClick(t.box(), Qt::Key_Escape); }, "",
         false},
        {"Cancel gives nothing",
         [](NumberEntry& t) { QTest::mouseClick(t.button("GoToCancelButton"), Qt::LeftButton); },
         "", false},
        {"the close box gives nothing", [](NumberEntry& t) { t.dialog.close(); }, "", false},
    };
    // The rows that give nothing come after rows that left "42" in the same dialog, so they also
    // show that an earlier result is cleared.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        QTest::keyClicks(box(), QStringLiteral("42"));
        row.close(*this);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.NumberText, row.result);
    }
}

TEST_F(NumberEntry, OkWithAnEmptyBoxGivesNothing) {
    open(QString(), QString(), QStringLiteral("8"));
    // The initial "8" is selected on opening, so one Backspace empties the box whatever its
    // length. OK then still closes the dialog, with an empty result.
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(resultAfterOk(), QString());
}

TEST_F(NumberEntry, OffersTheInitialNumberSelected) {
    open(QString(), QString(), QStringLiteral("8"));
    EXPECT_EQ(box()->text(), QStringLiteral("8"));
    EXPECT_EQ(box()->selectedText(), QStringLiteral("8"));
    EXPECT_EQ(resultAfterOk(), QStringLiteral("8"));

    open(QString(), QString(), QStringLiteral("8"));
    // Typing replaces the selected "8". Had the selection been lost on this second showing, the
    // box would hold "816" or "168".
    QTest::keyClicks(box(), QStringLiteral("16"));
    EXPECT_EQ(resultAfterOk(), QStringLiteral("16"));
}

TEST_F(NumberEntry, EachShowingStartsFromTheInitialText) {
    open(QString(), QString(), QStringLiteral("4"));
    QTest::keyClicks(box(), QStringLiteral("99"));
    QTest::keyClick(box(), Qt::Key_Escape);
    open(QString(), QString(), QString());
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(resultAfterOk(), QString());
}

// An empty title or prompt means "keep what is shown", each judged separately. The initial text
// follows another rule: when empty, it empties the box.
TEST_F(NumberEntry, PromptAndCaptionCarryOverWhenNotGiven) {
    struct Showing {
        QString title;
        QString prompt;
    };
    struct Row {
        const char* name;
        Showing first;
        Showing second;
        QString caption;
        QString promptShown;
    };
    const Row rows[] = {
        {"design texts when never set", {}, {}, "Go To Line", "Enter Number"},
        {"the caller's texts are shown",
         {},
         {"Spaces for Tabs", "Tab Width (2 to 128 spaces)"},
         "Spaces for Tabs",
         "Tab Width (2 to 128 spaces)"},
        {"empty texts keep the previous caller's",
         {"Max. File Size", "(Between 64000 and 5000000)"},
         {},
         "Max. File Size",
         "(Between 64000 and 5000000)"},
        {"an empty caption alone keeps the caption",
         {"Spaces for Tabs", "Tab Width (2 to 128 spaces)"},
         {"", "Line Number"},
         "Spaces for Tabs",
         "Line Number"},
        {"an empty prompt alone keeps the prompt",
         {"Spaces for Tabs", "Tab Width (2 to 128 spaces)"},
         {"Go To Line", ""},
         "Go To Line",
         "Tab Width (2 to 128 spaces)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TGoToForm1 fresh; // prompt and caption live as long as the dialog
        // Both showings go through the same dialog, so the second meets the caption and prompt
        // left by the first. The third showing below still has the second one's texts set and must
        // not change the outcome.
        for (const Showing& showing : {row.first, row.second}) {
            fresh.TitleText = showing.title;
            fresh.PromptText = showing.prompt;
            fresh.show();
            fresh.close();
        }
        fresh.show();
        EXPECT_EQ(fresh.windowTitle(), row.caption);
        EXPECT_EQ(fresh.findChild<QLabel*>(QStringLiteral("Label1"))->text(), row.promptShown);
        // The box is announced by the prompt's current text, so its spoken name has to change
        // along with the label.
        EXPECT_EQ(accessibleName(fresh.findChild<QLineEdit*>(QStringLiteral("LineNumEdit1"))),
                  row.promptShown);
    }
}

TEST_F(NumberEntry, ControlsAsDesigned) {
    open();
    EXPECT_EQ(dialog.size(), QSize(217, 142));
    EXPECT_EQ(prompt()->text(), QStringLiteral("Enter Number"));
    EXPECT_EQ(button("GoToOkButton")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(button("GoToCancelButton")->text(), QStringLiteral("&Cancel"));
    // The ampersand marks the shortcut letter in the caption and must not reach the spoken name.
    EXPECT_EQ(accessibleName(button("GoToOkButton")), QStringLiteral("OK"));
    EXPECT_EQ(accessibleName(button("GoToCancelButton")), QStringLiteral("Cancel"));
    EXPECT_TRUE(button("GoToOkButton")->isDefault());
    // focusWidget() tells which child holds the focus within the dialog, even when the window
    // system has not made the window active.
    EXPECT_EQ(dialog.focusWidget(), box());
}

TEST_F(NumberEntry, CentredOnTheScreenRatherThanOnItsWindow) {
    QWidget mainWindow;
    // A small window near the top left corner has its centre around (110, 85), far from the middle
    // of an ordinary screen, so a dialog centred on its parent would fail.
    mainWindow.setGeometry(10, 10, 200, 150);
    mainWindow.show();
    TGoToForm1 owned(&mainWindow);
    owned.show();
    const QPoint screenCentre = mainWindow.screen()->availableGeometry().center();
    // A few pixels of slack: the window frame is not known before the first showing.
    const QPoint offset = owned.frameGeometry().center() - screenCentre;
    // The length is the horizontal plus the vertical distance: 3 pixels off in both directions
    // still passes, 4 and 3 do not.
    EXPECT_LE(offset.manhattanLength(), 6) << "centre off by " << offset.x() << ", " << offset.y();
}

TEST_F(NumberEntry, RunIsModalAndGivesTheResult) {
    struct Row {
        const char* name;
        Qt::Key closingKey;
        QString result;
    };
    const Row rows[] = {
        {"Enter gives the typed number", Qt::Key_Return, "17"},
        {"Esc gives nothing", Qt::Key_Escape, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool wasModal = false;
        // run() does not return until the dialog closes, so the keys have to be queued beforehand.
        // The timer fires once run() is processing events, and the closing key then lets run()
        // return, while the locals captured by reference still exist.
        QTimer::singleShot(0, &dialog, [&] {
            wasModal = QApplication::activeModalWidget() == &dialog;
            QTest::keyClicks(box(), QStringLiteral("17"));
            QTest::keyClick(box(), row.closingKey);
        });
        EXPECT_EQ(dialog.run(), row.result);
        EXPECT_TRUE(wasModal);
    }
}
