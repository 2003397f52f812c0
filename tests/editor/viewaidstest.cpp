// The aids are display only: switching one leaves the text, Modified, the undo history and the
// saved bytes as they were; the marks for tabs and spaces hold across what replaces the text.
#include "editortesting.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <functional>

namespace {

struct Toggle {
    const char* name;
    std::function<void(Editor&, bool)> set;
};

class DisplayOnly : public ::testing::TestWithParam<Toggle> {};

// Runs in both modes. An edit is made first so that there is a Modified flag and an undo step for
// the aid to disturb; text, bytes and step count are recorded before the first switch.
TEST_P(DisplayOnly, LeavesTheTextModifiedAndUndoAlone) {
    for (const bool plain : {true, false}) {
        Editor e;
        e.setPlainTextMode(plain);
        showLaidOut(e);
        e.loadBytes("int main() {\n\treturn (1);\n}\n");
        // Offset 11 is just before the "{", so the typing gives "int main() x {".
        e.setSelStart(11);
        typeText(e.view(), QStringLiteral("x "));
        const QString text = e.text();
        const QByteArray bytes = e.saveBytes();
        const int steps = e.document()->availableUndoSteps();
        ASSERT_TRUE(e.modified());
        for (const bool on : {true, false, true}) {
            GetParam().set(e, on);
            QApplication::processEvents();
            EXPECT_EQ(e.text(), text) << plain << on;
            EXPECT_EQ(e.saveBytes(), bytes) << plain << on;
            EXPECT_TRUE(e.modified()) << plain << on;
            EXPECT_EQ(e.document()->availableUndoSteps(), steps) << plain << on;
        }
        // The loop ended with the aid on, so switching it off here is a real change, now made on
        // an unmodified document: it must not raise the flag.
        e.setModified(false);
        GetParam().set(e, false);
        EXPECT_FALSE(e.modified());
        // One undo has to bring back the loaded text, which it could not if a switch had put a
        // step of its own on top of the typing.
        e.undo();
        EXPECT_EQ(e.text(), QStringLiteral("int main() {\n\treturn (1);\n}\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aids, DisplayOnly,
    ::testing::Values(Toggle{"LineNumbers", [](Editor& e, bool on) { e.setLineNumbersShown(on); }},
                      Toggle{"CurrentLine", [](Editor& e, bool on) { e.setCurrentLineShown(on); }},
                      Toggle{"BracketMarks",
                             [](Editor& e, bool on) { e.setBracketMarksShown(on); }},
                      Toggle{"Whitespace", [](Editor& e, bool on) { e.setWhitespaceShown(on); }},
                      Toggle{"Zoom",
                             [](Editor& e, bool on) {
                                 // Zoom has no on and off setter, so on is one step in and off is
                                 // the reset, which undoes that step.
                                 if (on)
                                     e.zoomIn();
                                 else
                                     e.resetZoom();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the text area shows ink inside the cell of the character at, between the caret
// places before and after it.
bool inked(const Editor& e, int at) {
    QAbstractScrollArea* view = e.view();
    QTextCursor before(e.document());
    before.setPosition(at);
    QTextCursor after(e.document());
    after.setPosition(at + 1);
    QRect from, to;
    // cursorRect is not part of QAbstractScrollArea, so the view is cast to the class in use;
    // whatever is not a QPlainTextEdit is taken to be a QTextEdit.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) {
        from = plain->cursorRect(before);
        to = plain->cursorRect(after);
    } else {
        auto* rich = qobject_cast<QTextEdit*>(view);
        from = rich->cursorRect(before);
        to = rich->cursorRect(after);
    }
    const QImage image = view->viewport()->grab().toImage();
    const QRgb paper = view->viewport()->palette().color(QPalette::Base).rgb();
    // The columns next to both caret places are left out, so that a drawn caret or a neighbour's
    // edge does not count as ink: a cell from x 10 to 20 is searched from 12 to 18. Pixels outside
    // the image are skipped, so a character out of sight reads as not inked, and so does one whose
    // two caret places lie on different rows with the second further left. Callers must scroll it
    // into view first.
    for (int y = from.top(); y <= from.bottom(); ++y)
        for (int x = from.left() + 2; x < to.left() - 1; ++x)
            if (image.valid(x, y) && image.pixel(x, y) != paper)
                return true;
    return false;
}

// The marks sit in the cells of the tabs and spaces in sight, also on a line scrolled
// sideways, in both views; letters look the same either way.
TEST(Whitespace, MarksTabsAndSpacesWhereTheyStand) {
    // The first line is 6 characters with its break and 300 letters follow, so the far space is at
    // 306, "y" at 307, the tab at 308 and "z" at 309.
    const QString far = QString(300, u'x') + QStringLiteral(" y\tz");
    for (const bool plain : {true, false}) {
        Editor e;
        e.setPlainTextMode(plain);
        showLaidOut(e);
        e.setWordWrap(false);
        e.setText(QStringLiteral("a b\tc\n") + far);
        QApplication::processEvents();
        const int farSpace = 6 + 300;
        for (const bool on : {true, false, true}) {
            e.setWhitespaceShown(on);
            // Brings the view back to the left edge, since the previous round left it scrolled to
            // the far end.
            e.setSelStart(0);
            QApplication::processEvents();
            EXPECT_EQ(inked(e, 1), on) << plain << on << " space";
            EXPECT_EQ(inked(e, 3), on) << plain << on << " tab";
            // The letters are the control: they show ink with the marks on or off, which proves
            // that the cell was in sight when a space reads as blank.
            EXPECT_TRUE(inked(e, 2)) << plain << on << " letter";
            // 306 + 4 = 310 is the end of the text, so the caret pulls the end of the long line
            // into view.
            e.setSelStart(farSpace + 4);
            QApplication::processEvents();
            EXPECT_EQ(inked(e, farSpace), on) << plain << on << " space scrolled into sight";
            EXPECT_EQ(inked(e, farSpace + 2), on) << plain << on << " tab scrolled into sight";
            EXPECT_TRUE(inked(e, farSpace + 1)) << plain << on << " letter scrolled into sight";
        }
    }
}

TEST(Whitespace, HoldsAcrossANewTextTheWrapAndTheMode) {
    Editor e;
    showLaidOut(e);
    e.setWhitespaceShown(true);
    // Each text used here has its tab at offset 1, so one probe serves after every step. Events
    // are processed first, so that the grab shows the new state.
    const auto shownAfter = [&](const char* step) {
        QApplication::processEvents();
        EXPECT_TRUE(inked(e, 1)) << step;
    };
    e.setText(QStringLiteral("a\tb c"));
    shownAfter("setText");
    e.loadBytes("x\ty");
    shownAfter("load");
    e.setWordWrap(false);
    shownAfter("wrap off");
    e.setWordWrap(true);
    shownAfter("wrap on");
    // The two modes use different view classes, so the setting has to carry over to the other
    // view; the off state is checked the same way further down.
    e.setPlainTextMode(false);
    shownAfter("rich");
    e.loadBytes("{\\rtf1\\ansi a\\tab b}");
    EXPECT_EQ(e.text(), QStringLiteral("a\tb"));
    shownAfter("RTF load");
    e.setWhitespaceShown(false);
    QApplication::processEvents();
    EXPECT_FALSE(inked(e, 1));
    e.setPlainTextMode(true);
    QApplication::processEvents();
    EXPECT_FALSE(inked(e, 1));
    // The layout is not asked to draw them: a switch costs no layout of the text.
    EXPECT_FALSE(e.document()->defaultTextOption().flags().testFlag(QTextOption::ShowTabsAndSpaces));
}

} // namespace
