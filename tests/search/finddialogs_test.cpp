// The real find and replace dialogs: modeless, keeping their state between showings, offering
// their buttons only with a find text, and reporting each press.
#include "search/finddialogs.h"

#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using K = FindDialogKind;

// The run's two dialogs over its main window, as the window's prompter makes them.
class FindDialogsTest : public testing::Test {
  protected:
    // Declared first because the initialisers below take its address. It owns both dialogs as
    // their Qt parent and deletes them, so nothing here calls delete.
    QWidget mainWindow;
    TFindDialog* findDialog = new TFindDialog(&mainWindow);
    TReplaceDialog* replaceDialog = new TReplaceDialog(&mainWindow);
    // Both dialogs report to this one listener, so its lists grow through a whole test unless the
    // test clears them.
    RecordingFindListener listener;

    // The cast gives both branches of the conditional one type, as pointers to two different
    // derived classes have none in common. Calling this for a dialog that is already open shows
    // the same object again.
    QDialog* show(K kind) {
        FindDialogBase* dialog =
            kind == K::Find ? static_cast<FindDialogBase*>(findDialog) : replaceDialog;
        dialog->showFor(listener);
        return dialog;
    }

    // Returns the find and replace events since the start of the test, not just those since the
    // last call. Closings are left out, so tests read them from the listener directly.
    QStringList heard() const;
};

// What a listener heard, one line per event.
QStringList said(const RecordingFindListener& listener) {
    // Finds are listed before replaces whatever order they came in. A find pressed after Replace
    // All still stands above both replace lines, so expected lists must be grouped the same way.
    QStringList lines;
    // When no option is set, the line ends in the space after the closing quote. Expected strings
    // such as "find from Find: 'Needle' " must keep that space.
    for (const FindEvent& e : listener.finds)
        lines << QStringLiteral("find from %1: '%2' %3")
                     .arg(e.sender == K::Find ? "Find" : "Replace", e.findText,
                          optionNames(e.options));
    for (const ReplaceEvent& e : listener.replaces)
        lines << QStringLiteral("replace '%1' by '%2' %3")
                     .arg(e.findText, e.replaceText, optionNames(e.options));
    return lines;
}

QStringList FindDialogsTest::heard() const {
    return said(listener);
}

// Looks a control up by its object name and its type, so a control of the wrong type counts as
// missing. ADD_FAILURE is used because the ASSERT macros need a function that returns void. The
// default type suits callers that only focus a control or compare it.
template <typename W = QWidget> W* part(QDialog* dialog, const char* name) {
    W* widget = dialog->findChild<W*>(QLatin1String(name));
    if (!widget)
        ADD_FAILURE() << "no " << name;
    return widget;
}

QLineEdit* field(QDialog* dialog, const char* name) {
    return part<QLineEdit>(dialog, name);
}

// QAbstractButton::click() does nothing on a disabled button, so a press the dialog does not offer
// shows up as a missing event. It also leaves the keyboard focus where it was.
void click(QDialog* dialog, const char* name) {
    part<QAbstractButton>(dialog, name)->click();
}

TEST_F(FindDialogsTest, ShowingReturnsAtOnceWithTheDialogOpenBesideTheWindow) {
    // Neither dialog is closed in the loop, so the second pass opens Replace while Find is still
    // up.
    for (const K kind : {K::Find, K::Replace}) {
        SCOPED_TRACE(kind == K::Find ? "find" : "replace");
        QDialog* dialog = show(kind);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        // Checked besides isModal(), as this covers any modal widget in the application and not
        // just the dialog itself.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(dialog->parentWidget(), &mainWindow);
        EXPECT_EQ(dialog->windowTitle(), kind == K::Find ? "Find" : "Replace");
    }
    EXPECT_TRUE(show(K::Find)->isVisible()) << "both can be open at once";
}

TEST_F(FindDialogsTest, ButtonsThatNeedAFindTextAreOfferedOnlyWithOne) {
    struct Row {
        const char* name;
        K kind;
        QStringList buttons;
    };
    // The buttons stand in the order that offered() visits them, so the enabled ones can be
    // compared with the whole list.
    const Row rows[] = {
        {"find dialog", K::Find, {"FindNextButton"}},
        {"replace dialog", K::Replace, {"FindNextButton", "ReplaceButton", "ReplaceAllButton"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDialog* dialog = show(row.kind);
        // Reads the enabled state afresh on each call, so the same check serves before typing,
        // after typing and after erasing.
        auto offered = [&] {
            QStringList enabled;
            for (const QString& name : row.buttons) {
                if (part<QAbstractButton>(dialog, qPrintable(name))->isEnabled())
                    enabled << name;
            }
            return enabled;
        };
        EXPECT_EQ(offered(), QStringList());
        EXPECT_TRUE(part<QAbstractButton>(dialog, "CancelButton")->isEnabled());
        // A single letter is enough to enable the buttons. The Backspace below takes it out again,
        // which shows that they are also disabled when the text becomes empty, not just at the
        // start.
        QTest::keyClick(field(dialog, "FindEdit"), Qt::Key_A);
        EXPECT_EQ(offered(), row.buttons);
        QTest::keyClick(field(dialog, "FindEdit"), Qt::Key_Backspace);
        EXPECT_EQ(offered(), QStringList());
        // Only the replace dialog has this field, and asking the other one for it would record a
        // failure.
        if (row.kind == K::Replace) {
            QTest::keyClicks(field(dialog, "ReplaceEdit"), QStringLiteral("new"));
            EXPECT_EQ(offered(), QStringList()) << "a replace text alone is not enough";
        }
        // Enter reaches the dialog by another way than a button click, so it is tried separately
        // with the find text empty.
        QTest::keyClick(field(dialog, "FindEdit"), Qt::Key_Return);
        EXPECT_EQ(heard(), QStringList()) << "Enter with no find text reports nothing";
    }
}

TEST_F(FindDialogsTest, FindNextReportsTheTextAndOptions) {
    struct Row {
        const char* name;
        // Runs after the find text is typed and before the press, so a row states just what
        // differs from a newly opened dialog.
        std::function<void(QDialog*)> set;
        const char* press; // a button, or "Enter" in the find text
        QString reported;
    };
    // Down is the starting direction and is named in the report. Going up has no word of its own:
    // it shows as "down" being absent, so whole word with upward reads just "word".
    const Row rows[] = {
        {"as it first opens", [](QDialog*) {}, "FindNextButton", "find from Find: 'Needle' down"},
        {"Enter in the find text", [](QDialog*) {}, "Enter", "find from Find: 'Needle' down"},
        {"upward", [](QDialog* d) { click(d, "UpButton"); }, "FindNextButton",
         "find from Find: 'Needle' "},
        {"match case", [](QDialog* d) { click(d, "MatchCaseBox"); }, "FindNextButton",
         "find from Find: 'Needle' down case"},
        {"whole word, upward",
         [](QDialog* d) {
             click(d, "WholeWordBox");
             click(d, "UpButton");
         },
         "Enter", "find from Find: 'Needle' word"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own window, dialog and listener. With the fixture's dialogs, the boxes
        // and direction clicked in one row would still be set in the next.
        QWidget window;
        auto* dialog = new TFindDialog(&window);
        RecordingFindListener heardHere;
        dialog->showFor(heardHere);
        QTest::keyClicks(field(dialog, "FindEdit"), QStringLiteral("Needle"));
        row.set(dialog);
        // Wrapped in QByteArray to compare the characters, since == on two const char pointers
        // compares addresses.
        if (QByteArray(row.press) == "Enter")
            QTest::keyClick(field(dialog, "FindEdit"), Qt::Key_Return);
        else
            click(dialog, row.press);
        // Comparing the whole list also catches a press that is reported twice.
        EXPECT_EQ(said(heardHere), QStringList{row.reported});
        EXPECT_TRUE(dialog->isVisible()) << "the dialog leaves closing to the search";
    }
}

TEST_F(FindDialogsTest, ReplaceDialogReportsBothTextsAlwaysDownAndTellsReplaceAll) {
    QDialog* dialog = show(K::Replace);
    // Calls findChild directly because part() would record a failure for the very absence that is
    // wanted here.
    EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("UpButton")), nullptr)
        << "no direction to choose";
    QTest::keyClicks(field(dialog, "FindEdit"), QStringLiteral("old"));
    QTest::keyClicks(field(dialog, "ReplaceEdit"), QStringLiteral("new"));
    // Checked once and never cleared, so "word" appears in all four reports below.
    click(dialog, "WholeWordBox");
    click(dialog, "FindNextButton");
    click(dialog, "ReplaceButton");
    click(dialog, "ReplaceAllButton");
    // Enter in the replace text acts as Find Next and replaces nothing. It accounts for the second
    // find line, which is listed ahead of the replaces although it was pressed last.
    QTest::keyClick(field(dialog, "ReplaceEdit"), Qt::Key_Return);
    EXPECT_EQ(
        heard(),
        QStringList({"find from Replace: 'old' down word", "find from Replace: 'old' down word",
                     "replace 'old' by 'new' down word", "replace 'old' by 'new' down word all"}));
}

TEST_F(FindDialogsTest, ClosingIsReportedWhicheverWayTheUserCloses) {
    struct Row {
        const char* name;
        std::function<void(QDialog*)> close;
    };
    // Three separate routes to closing: a key sent to the focused field, a button, and the call
    // that the window's close box leads to.
    const Row rows[] = {
        {"Esc", [](QDialog* d) { QTest::keyClick(field(d, "FindEdit"), Qt::Key_Escape); }},
        {"Cancel button", [](QDialog* d) { click(d, "CancelButton"); }},
        {"close box", [](QDialog* d) { d->close(); }},
    };
    for (const Row& row : rows) {
        for (const K kind : {K::Find, K::Replace}) {
            SCOPED_TRACE(std::string(row.name) + (kind == K::Find ? ", find" : ", replace"));
            // The listener lives through all six passes, so earlier closings must go before this
            // pass is compared with a single entry.
            listener.closes.clear();
            QDialog* dialog = show(kind);
            row.close(dialog);
            EXPECT_FALSE(dialog->isVisible());
            // Expects exactly one entry, so a closing that is reported twice fails as well as one
            // that is not reported, or is reported for the other dialog.
            EXPECT_EQ(listener.closes, std::vector<K>{kind});
        }
    }
}

TEST_F(FindDialogsTest, HidingByTheProgramTellsNobody) {
    for (const K kind : {K::Find, K::Replace}) {
        SCOPED_TRACE(kind == K::Find ? "find" : "replace");
        QDialog* dialog = show(kind);
        // hide() is how the program takes a dialog away. Unlike the routes in the test above, it
        // must not reach the listener.
        dialog->hide();
        EXPECT_FALSE(dialog->isVisible());
        dialog->hide(); // already closed: nothing happens
        EXPECT_FALSE(dialog->isVisible());
    }
    // Checked once after the loop, which is enough because closings from either dialog would have
    // piled up in the same list.
    EXPECT_TRUE(listener.closes.empty());
}

TEST_F(FindDialogsTest, EachDialogKeepsItsOwnStateBetweenShowings) {
    // Sets a text, a box and a direction that all differ from the starting state, then closes by
    // Esc, so that cancelling is shown to keep them too.
    QDialog* find = show(K::Find);
    QTest::keyClicks(field(find, "FindEdit"), QStringLiteral("Needle"));
    click(find, "MatchCaseBox");
    click(find, "UpButton");
    QTest::keyClick(field(find, "FindEdit"), Qt::Key_Escape);

    QDialog* replace = show(K::Replace);
    EXPECT_EQ(field(replace, "FindEdit")->text(), QString()) << "the dialogs share nothing";
    EXPECT_FALSE(part<QAbstractButton>(replace, "MatchCaseBox")->isChecked());
    QTest::keyClicks(field(replace, "FindEdit"), QStringLiteral("old"));
    QTest::keyClicks(field(replace, "ReplaceEdit"), QStringLiteral("new"));
    click(replace, "CancelButton");

    // The same object comes back, so the pointers taken before closing remain good for the checks
    // below.
    EXPECT_EQ(show(K::Find), find);
    EXPECT_EQ(field(find, "FindEdit")->text(), QStringLiteral("Needle"));
    // The text was typed and not selected before the closing, so the selection comes from the new
    // showing.
    EXPECT_EQ(field(find, "FindEdit")->selectedText(), QStringLiteral("Needle"))
        << "typing replaces the offered text";
    // The report has "case" but no "down", which proves the box and the direction survived. The
    // replace report below has "down" alone, so neither setting crossed over.
    click(find, "FindNextButton");
    EXPECT_EQ(show(K::Replace), replace);
    click(replace, "ReplaceButton");
    EXPECT_EQ(heard(),
              QStringList({"find from Find: 'Needle' case", "replace 'old' by 'new' down"}));
}

TEST_F(FindDialogsTest, ShowingAnOpenDialogBringsItToTheFrontAsItStands) {
    // The window must be visible before it can be activated below and take the front from the
    // dialog.
    mainWindow.show();
    for (const K kind : {K::Find, K::Replace}) {
        SCOPED_TRACE(kind == K::Find ? "find" : "replace");
        QDialog* dialog = show(kind);
        QTest::keyClicks(field(dialog, "FindEdit"), QStringLiteral("half typ"));
        // Puts the cursor after "half", as when the user has left the field in the middle of an
        // edit.
        field(dialog, "FindEdit")->setCursorPosition(4);
        mainWindow.activateWindow();
        // Activation arrives later through the event loop. Without this wait the dialog might
        // never have lost the front, and the check that it returns there would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));

        EXPECT_EQ(show(kind), dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
        EXPECT_EQ(field(dialog, "FindEdit")->text(), QStringLiteral("half typ"));
        EXPECT_EQ(QApplication::focusWidget(), field(dialog, "FindEdit"));
    }
}

TEST_F(FindDialogsTest, ADialogReopensWhereTheUserLeftIt) {
    QDialog* dialog = show(K::Find);
    // Measured from wherever the dialog first opened, so the target differs from that place on
    // both axes.
    const QPoint moved = dialog->pos() + QPoint(37, 23);
    dialog->move(moved);
    click(dialog, "CancelButton");
    show(K::Find);
    EXPECT_EQ(dialog->pos(), moved);
}

TEST_F(FindDialogsTest, TextsHoldAtMost255Characters) {
    QDialog* dialog = show(K::Replace);
    for (const char* name : {"FindEdit", "ReplaceEdit"}) {
        SCOPED_TRACE(name);
        // Types one character more than fits. The last key is dropped and the 255 before it stay.
        QTest::keyClicks(field(dialog, name), QString(256, u'x'));
        EXPECT_EQ(field(dialog, name)->text(), QString(255, u'x'));
    }
    click(dialog, "ReplaceAllButton");
    // Stops the test here if there is no report, since front() on an empty vector is undefined.
    ASSERT_EQ(listener.replaces.size(), 1u);
    EXPECT_EQ(listener.replaces.front().findText.size(), 255);
    EXPECT_EQ(listener.replaces.front().replaceText.size(), 255);
    // The find dialog's limit is read from the field instead of being typed up to again.
    EXPECT_EQ(field(show(K::Find), "FindEdit")->maxLength(), 255);
}

TEST_F(FindDialogsTest, TheOfferedTextIsCutToItsLimitAndOffersFindNext) {
    // 302 characters: the newline and the null character stand at positions 300 and 301, past the
    // cut, so only x's are left.
    const QString text = QString(300, u'x') + "\n" + QChar(0);
    // Set by the program before the dialog is first shown. Find Next must therefore follow the
    // text itself and not the user's typing.
    findDialog->setFindText(text);
    QDialog* find = show(K::Find);
    EXPECT_EQ(field(find, "FindEdit")->text(), text.left(kFindTextMaxLength));
    EXPECT_TRUE(part<QAbstractButton>(find, "FindNextButton")->isEnabled());
    click(find, "FindNextButton");
    EXPECT_EQ(heard(), QStringList{"find from Find: '" + text.left(kFindTextMaxLength) + "' down"});
}

// Where Tab and Shift+Tab go, as the object names of the focused controls, from the find text
// round to it again.
struct TabWalk {
    QStringList forward;
    QStringList backward;
};

// The dialog must be the active window first, or QApplication::focusWidget() may be null or belong
// to another window.
TabWalk walkTabs(QDialog* dialog) {
    TabWalk walk;
    for (const bool back : {false, true}) {
        QStringList& seen = back ? walk.backward : walk.forward;
        field(dialog, "FindEdit")->setFocus();
        // The longest expected round has 8 stops. The limit of 12 ends a walk that never returns
        // to the find text, and the overlong list then fails the comparison.
        for (int step = 0; step < 12; ++step) {
            // Recorded before the key is pressed, so each list starts with FindEdit and does not
            // name it again when the walk comes round.
            seen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            if (QApplication::focusWidget() == field(dialog, "FindEdit"))
                break;
        }
    }
    return walk;
}

TEST_F(FindDialogsTest, TabWalksTheControlsInTheirReadingOrder) {
    struct Row {
        const char* name;
        K kind;
        QString findText;
        std::function<void(QDialog*)> set;
        QStringList order;
    };
    const auto none = [](QDialog*) {};
    // Disabled buttons are no Tab stops, so the rows without a find text go from the options
    // straight to Cancel. Of the two directions, Tab stops just at the checked one.
    const Row rows[] = {
        {"find dialog, no find text",
         K::Find,
         "",
         none,
         {"FindEdit", "WholeWordBox", "MatchCaseBox", "DownButton", "CancelButton"}},
        {"find dialog",
         K::Find,
         "Needle",
         none,
         {"FindEdit", "WholeWordBox", "MatchCaseBox", "DownButton", "FindNextButton",
          "CancelButton"}},
        {"find dialog, upward",
         K::Find,
         "Needle",
         [](QDialog* d) { click(d, "UpButton"); },
         {"FindEdit", "WholeWordBox", "MatchCaseBox", "UpButton", "FindNextButton",
          "CancelButton"}},
        {"replace dialog, no find text",
         K::Replace,
         "",
         none,
         {"FindEdit", "ReplaceEdit", "WholeWordBox", "MatchCaseBox", "CancelButton"}},
        {"replace dialog",
         K::Replace,
         "old",
         none,
         {"FindEdit", "ReplaceEdit", "WholeWordBox", "MatchCaseBox", "FindNextButton",
          "ReplaceButton", "ReplaceAllButton", "CancelButton"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        FindDialogBase* dialog = row.kind == K::Find
                                     ? static_cast<FindDialogBase*>(new TFindDialog(&window))
                                     : new TReplaceDialog(&window);
        dialog->showFor(listener);
        // walkTabs() follows the keyboard focus, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        field(dialog, "FindEdit")->setText(row.findText);
        row.set(dialog);
        const TabWalk walk = walkTabs(dialog);
        EXPECT_EQ(walk.forward, row.order);
        // Shift+Tab also starts at the find text, then takes the rest from last to first. An order
        // of FindEdit, ReplaceEdit, CancelButton reverses to FindEdit, CancelButton, ReplaceEdit.
        QStringList reversed{row.order.front()};
        for (qsizetype i = row.order.size() - 1; i > 0; --i)
            reversed << row.order[i];
        EXPECT_EQ(walk.backward, reversed);
    }
}

TEST_F(FindDialogsTest, TextTypedAfterTabIsTheReplacement) {
    QDialog* dialog = show(K::Replace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Types into whatever has the focus and not into a named field. The test thus depends on the
    // dialog opening in the find text and on Tab going straight to the replace text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("old"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new"));
    click(dialog, "ReplaceAllButton");
    EXPECT_EQ(heard(), QStringList{"replace 'old' by 'new' down all"});
}

TEST_F(FindDialogsTest, ArrowsMoveBetweenTheDirectionsAndTabFollows) {
    QDialog* dialog = show(K::Find);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Enables Find Next, the stop that Tab must reach below. With no find text, Tab would pass it
    // by and land on Cancel.
    field(dialog, "FindEdit")->setText("Needle");
    part(dialog, "DownButton")->setFocus();
    // The arrow both moves the focus and checks the button it lands on, so the direction changes
    // without a click or the space bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), part(dialog, "UpButton"));
    EXPECT_TRUE(part<QAbstractButton>(dialog, "UpButton")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), part(dialog, "FindNextButton"));
    click(dialog, "FindNextButton");
    EXPECT_EQ(heard(), QStringList{"find from Find: 'Needle' "});
}

TEST_F(FindDialogsTest, AccessKeysReachTheirControls) {
    struct Row {
        K kind;
        Qt::Key key;
        const char* focused;
    };
    const Row rows[] = {
        {K::Find, Qt::Key_W, "WholeWordBox"}, {K::Find, Qt::Key_C, "MatchCaseBox"},
        {K::Find, Qt::Key_U, "UpButton"},     {K::Find, Qt::Key_D, "DownButton"},
        {K::Find, Qt::Key_N, "FindEdit"},     {K::Replace, Qt::Key_P, "ReplaceEdit"},
        {K::Replace, Qt::Key_N, "FindEdit"},  {K::Replace, Qt::Key_W, "WholeWordBox"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString() + " to " + row.focused);
        QDialog* dialog = show(row.kind);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Moves the focus away from every expected target. The dialog may open in the find text,
        // and then a dead Alt+N would seem to work.
        part(dialog, "CancelButton")->setFocus();
        QTest::keyClick(dialog, row.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), part(dialog, row.focused));
        dialog->reject(); // the other dialog takes the keys next
    }
    QDialog* replace = show(K::Replace);
    ASSERT_TRUE(QTest::qWaitForWindowActive(replace));
    // The three buttons are disabled without a find text. The replace text stays empty, which is
    // why the reports below read "by ''".
    field(replace, "FindEdit")->setText("old");
    // A button's access key presses it as a click does, after showing it down for a moment.
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_R, Qt::Key_A}) {
        // Counted before the key is sent, because the report comes only after the button has been
        // shown down. Waiting for the count to grow also keeps one press from running into the
        // next.
        const qsizetype before = heard().size();
        QTest::keyClick(replace, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard().size() > before; }));
    }
    // Alt+W above checked whole words as well.
    EXPECT_EQ(heard(),
              QStringList({"find from Replace: 'old' down word", "replace 'old' by '' down word",
                           "replace 'old' by '' down word all"}));
}

TEST_F(FindDialogsTest, ScreenReadersNameEveryControl) {
    struct Row {
        K kind;
        const char* object;
        const char* spoken;
    };
    const Row rows[] = {
        {K::Find, "FindEdit", "Find what"},
        {K::Find, "WholeWordBox", "Match whole word only"},
        {K::Find, "MatchCaseBox", "Match case"},
        {K::Find, "UpButton", "Up"},
        {K::Find, "DownButton", "Down"},
        {K::Find, "FindNextButton", "Find Next"},
        {K::Find, "CancelButton", "Cancel"},
        {K::Replace, "FindEdit", "Find what"},
        {K::Replace, "ReplaceEdit", "Replace with"},
        {K::Replace, "FindNextButton", "Find Next"},
        {K::Replace, "ReplaceButton", "Replace"},
        {K::Replace, "ReplaceAllButton", "Replace All"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        // Several rows show the same dialog again while it is open, which just brings it forward.
        QWidget* widget = part(show(row.kind), row.object);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        ASSERT_TRUE(spoken);
        // The match is exact, so a spoken name must not carry the ampersand that marks an access
        // key in a Qt label.
        EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromUtf8(row.spoken));
    }
}

} // namespace
