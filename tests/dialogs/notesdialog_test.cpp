// The notes dialog as a user meets it: its caption, the twelve notes in a text that takes no
// typing, and the keys that close it.
#include "dialogs/notesdialog.h"

#include "dialogs/notestext.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs act once the dialog is up, then makes sure it is down again so the test goes on.
void whileShown(TPadNotes& notes, const std::function<void()>& act) {
    // The timer is set before run() because the dialog then holds control until it closes. A zero
    // timeout fires on the first pass through the event loop, when the dialog is the active modal
    // widget. ADD_FAILURE records a failure without stopping, so the closing check below is still
    // reached.
    QTimer::singleShot(0, &notes, [&notes, act] {
        if (QApplication::activeModalWidget() != &notes)
            ADD_FAILURE() << "the notes dialog is not shown";
        // Keys go where the focus is, which needs the window active.
        if (!QTest::qWaitForWindowActive(&notes))
            ADD_FAILURE() << "the dialog never became active";
        act();
        if (notes.isVisible()) {
            ADD_FAILURE() << "the notes dialog is still open";
            notes.reject();
        }
    });
    notes.run();
}

TEST(NotesDialog, ShowsTheTwelveNotesUnderItsCaption) {
    TPadNotes notes;
    EXPECT_EQ(notes.windowTitle(), "Quillet Notes:");
    EXPECT_EQ(notes.size(), QSize(507, 372));
    const QStringList notesList = quilletNotes();
    // An ASSERT, since the loop below indexes the list and must not run past a shorter one.
    ASSERT_EQ(notesList.size(), 13);
    // Numbers count from 1 and indexes from 0: for k = 1, notesList[0] must start with "1. ". The
    // dot and space keep "1" from also matching "12. ".
    for (int k = 1; k <= 13; ++k)
        EXPECT_TRUE(notesList[k - 1].startsWith(QStringLiteral("%1. ").arg(k))) << "note " << k;
    EXPECT_EQ(notes.Memo1->toPlainText(), notesList.join(u"\n\n"));
    EXPECT_TRUE(notes.Memo1->isReadOnly());
    EXPECT_EQ(notes.Memo1->accessibleName(), "Quillet Notes");
    EXPECT_EQ(notes.Button1->text(), "&OK");
}

// The text stands inside the margins the style gives every dialog, not against the border.
TEST(NotesDialog, TextKeepsTheDialogsUsualMargins) {
    QDialog plain;
    // A layout set on an otherwise empty dialog takes its margins from the style, which gives the
    // values to compare with. The dialog owns the layout and deletes it.
    const QMargins usual = (new QVBoxLayout(&plain))->contentsMargins();
    // With a zero margin, text set right against the border would pass too.
    ASSERT_GT(usual.left(), 0);
    TPadNotes notes;
    notes.show();
    QApplication::processEvents();
    const QRect text = notes.Memo1->geometry();
    EXPECT_EQ(text.left(), usual.left());
    EXPECT_EQ(text.top(), usual.top());
    // QRect::right() is the last column inside the rectangle, hence the - 1. In a width of 507
    // with a margin of 11, the text ends at column 495, and 506 - 495 = 11.
    EXPECT_EQ(notes.width() - 1 - text.right(), usual.right());
    // A widget's geometry is relative to its parent, so the panel's position is added to get
    // dialog coordinates.
    const QRect button = notes.Button1->geometry().translated(notes.Panel1->pos());
    EXPECT_LE(button.bottom(), notes.height() - 1 - usual.bottom());
    EXPECT_EQ(notes.size(), QSize(507, 372));
    notes.reject();
}

struct ClosingKey {
    const char* name;
    Qt::Key key;
};

class NotesClosingKey : public testing::TestWithParam<ClosingKey> {};

TEST_P(NotesClosingKey, TypedInTheTextClosesTheDialog) {
    TPadNotes notes;
    bool textHadFocus = false;
    whileShown(notes, [&] {
        // Read before the key is sent, as closing the dialog takes the focus away.
        textHadFocus = QApplication::focusWidget() == notes.Memo1;
        QTest::keyClick(notes.Memo1, GetParam().key);
    });
    EXPECT_TRUE(textHadFocus);
    EXPECT_FALSE(notes.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, NotesClosingKey,
                         testing::Values(ClosingKey{"Enter", Qt::Key_Return},
                                         ClosingKey{"KeypadEnter", Qt::Key_Enter},
                                         ClosingKey{"Esc", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotesDialog, OkClosesIt) {
    TPadNotes notes;
    whileShown(notes, [&] { notes.Button1->click(); });
    EXPECT_FALSE(notes.isVisible());
}

TEST(NotesDialog, TypingChangesNothingButKeysMoveThroughTheText) {
    TPadNotes notes;
    const QString before = notes.Memo1->toPlainText();
    // No caret stands at -1, so the check below fails if the lambda never gets this far.
    int caretAtEnd = -1;
    bool scrollBarShown = false;
    whileShown(notes, [&] {
        QTest::keyClicks(notes.Memo1, "xyz");
        QTest::keyClick(notes.Memo1, Qt::Key_Backspace);
        QTest::keyClick(notes.Memo1, Qt::Key_Delete);
        QTest::keyClick(notes.Memo1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(notes.Memo1, Qt::Key_End, Qt::ControlModifier);
        caretAtEnd = notes.Memo1->textCursor().position();
        // Must be read while the dialog is open: a child of a hidden window never counts as
        // visible.
        scrollBarShown = notes.Memo1->verticalScrollBar()->isVisible();
        QTest::keyClick(notes.Memo1, Qt::Key_Escape);
    });
    EXPECT_EQ(notes.Memo1->toPlainText(), before);
    // The position after the last character equals the text's length, each line break counting as
    // one.
    EXPECT_EQ(caretAtEnd, before.size());
    EXPECT_TRUE(scrollBarShown);
}
} // namespace
