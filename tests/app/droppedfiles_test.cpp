// Files dropped on the window open as pads through the Open command's steps, never inserted as
// their names or their text; dragged text still goes into the right side; the left side takes
// nothing.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "shownwindow.h"
#include "support/scriptedprompter.h"
#include "ui/padtabbar.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class DroppedFiles : public ShownWindow {
  protected:
    // The caller owns the result until it is given to drop(), which deletes it, so each call
    // serves one drop. The paths are offered both as URLs and as text; a side that took the text
    // would insert the names.
    static QMimeData* files(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        data->setText(paths.join(u'\n')); // as file managers offer them
        return data;
    }

    // A drag entering target at point, then dropped there, as the window system sends them.
    static bool drop(QWidget* target, QPoint at, QMimeData* data) {
        // Both events only point at data, so it may be deleted only after the second has been
        // delivered. Whether the enter event was accepted is not looked at: the drop is sent
        // either way.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        const bool taken = dropped.isAccepted();
        delete data;
        return taken;
    }
};

TEST_F(DroppedFiles, OnTheRightSideOpenAsPadsAndAreNotInserted) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    drop(right.viewport(), right.viewport()->rect().center(), files({a, b}));
    EXPECT_EQ(right.text(), "beta\n") << "the last one is shown, nothing inserted";
    EXPECT_EQ(form.pads().currentFile(), b);
    // The files open in the order given, so the first one must still have its pad after the second
    // comes to the front.
    EXPECT_EQ(form.pads().table().slot(2).fileName, a);
    EXPECT_FALSE(right.modified());
}

TEST_F(DroppedFiles, DraggedTextIsStillInserted) {
    right.setText(QStringLiteral("ab"));
    auto* data = new QMimeData;
    data->setText(QStringLiteral("XY"));
    drop(right.viewport(), right.viewport()->rect().topLeft() + QPoint(1, 1), data);
    EXPECT_TRUE(right.text().contains("XY"));
    EXPECT_TRUE(right.modified());
}

TEST_F(DroppedFiles, OnTheTabStripOpenAndOnTheLeftSideDoNothing) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    // This first drop opens a pad, and the tab strip has to be visible before anything can be
    // dropped on it.
    drop(right.viewport(), right.viewport()->rect().center(), files({a}));
    PadTabBar* tabs = form.ui().TabControl1;
    ASSERT_TRUE(tabs->isVisible());
    // The event goes to the form, so the middle of the tab strip is translated into the form's
    // coordinates.
    EXPECT_TRUE(drop(&form, tabs->mapTo(&form, tabs->rect().center()), files({b})));
    EXPECT_EQ(form.pads().currentFile(), b);

    Editor& left = *form.ui().RichEdit2;
    left.show();
    // Lets the layout give the newly shown side its place, since the drop point is computed from
    // its rectangle.
    QApplication::processEvents();
    EXPECT_FALSE(drop(&form, left.mapTo(&form, left.rect().center()), files({a})));
    EXPECT_EQ(form.pads().currentFile(), b);
    EXPECT_TRUE(left.isEmpty());
}

TEST_F(DroppedFiles, GoThroughTheOpenCommandsQuestions) {
    const QString a = makeFile("a.txt", "alpha\n");
    // A kept copy beside the file makes Open ask its question. With Yes the pad shows the copy's
    // text, which differs from a.txt on disk, so it counts as modified.
    makeFile("a.txt.~QZ", "kept alpha\n");
    prompter.answers = {MessageButton::Yes};
    drop(right.viewport(), right.viewport()->rect().center(), files({a}));
    EXPECT_EQ(prompter.texts(), QStringList{"Keep Previous Changes?"});
    EXPECT_EQ(right.text(), "kept alpha\n");
    EXPECT_TRUE(right.modified());
}

} // namespace
