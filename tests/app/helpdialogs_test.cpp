// The notes dialog and the About box as the running program shows them: one of each for the
// run, the About box with our artwork, and the gesture's answer reaching the caller.
#include "app/qtprompter.h"

#include "dialogs/aboutbox.h"
#include "dialogs/notesdialog.h"
#include "search/numberentry.h"
#include "settings/filtereditor.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Queues act on a zero timer, so it has to be called before the prompter call that opens the
// dialog: that call blocks in its own event loop, and the timer fires inside it. If the wrong
// window or none is up, or act leaves the dialog open, the failure is recorded and the window
// closed, so the blocked call returns and the run does not hang.
template <typename Dialog> void whenShown(std::function<void(Dialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the dialog is not shown";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog->close();
        }
    });
}

class HelpDialogs : public testing::Test {
  protected:
    QWidget mainWindow;
    TGoToForm1 numberDialog{&mainWindow};
    TFilterEditor filterEditor{&mainWindow};
    // Declared last because members are constructed in order of declaration, and the window and
    // both dialogs are passed in here.
    QtPrompter prompter{&mainWindow, numberDialog, filterEditor};
};

TEST_F(HelpDialogs, NotesAreOneDialogForTheRunClosedByEsc) {
    TPadNotes* first = nullptr;
    TPadNotes* second = nullptr;
    // Both rounds go through the same prompter; the pointers kept from each are compared below to
    // show that the second call brought up the same object.
    for (TPadNotes** seen : {&first, &second}) {
        whenShown<TPadNotes>([seen](TPadNotes* notes) {
            *seen = notes;
            QTest::keyClick(notes->Memo1, Qt::Key_Escape);
        });
        prompter.showNotes();
    }
    // Stops here when no dialog was seen, since first is dereferenced below.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->Memo1->toPlainText().startsWith(u"1. "));
}

TEST_F(HelpDialogs, AboutBoxShowsOurArtworkAndTheVersionLine) {
    QImage artwork;
    QString version;
    bool timing = false;
    whenShown<TAboutBox>([&](TAboutBox* box) {
        // The values are copied out while the box is open and checked only after showAbout has
        // returned.
        artwork = box->Image1->pixmap().toImage();
        version = box->Label2->text();
        timing = box->timerRunning();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const AboutResult result = prompter.showAbout({QStringLiteral("(Quillet) Version 1.2")});
    EXPECT_FALSE(result.clearHistoryRequested);
    EXPECT_EQ(version, "(Quillet) Version 1.2");
    EXPECT_TRUE(timing);
    ASSERT_FALSE(artwork.isNull());
    // The size is compared in logical pixels: at a device pixel ratio of 2 an image of 322 by 770
    // gives 161 by 385.
    EXPECT_EQ(artwork.size() / artwork.devicePixelRatio(), QSize(161, 385));
    // Drawn all over: no corner or middle of the picture is left transparent.
    for (const QPoint at : {QPoint(1, 1), QPoint(159, 383), QPoint(80, 190)})
        EXPECT_EQ(qAlpha(artwork.pixel(at * artwork.devicePixelRatio())), 255);
}

TEST_F(HelpDialogs, GestureInTheAboutBoxIsItsAnswer) {
    whenShown<TAboutBox>([](TAboutBox* box) {
        // The gesture is a left click followed by a left double click on Label1. Return then
        // closes the box, and showAbout hands the answer back.
        QTest::mouseClick(box->Label1, Qt::LeftButton);
        QTest::mouseDClick(box->Label1, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(
        prompter.showAbout({QStringLiteral("(Quillet) Version 1.2")}).clearHistoryRequested);
}
} // namespace
