// The template picker as the window shows it: its captions, the letter that jumps to a line,
// and Esc and the file view.
#include "app/qtprompter.h"

#include "search/numberentry.h"
#include "settings/filtereditor.h"
#include "typing/templatepicker.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Each test queues its steps with whenPickerShown and then calls pickTemplate, which blocks in the
// picker's modal loop while the queued steps work the widgets. The steps must be queued before the
// call, and must end with a key or button that closes the picker, or the call does not return.
// What the steps see is copied into locals of the test and checked once the call is back, together
// with the optional result: empty for a cancel, otherwise a line or a set file.
void whenPickerShown(std::function<void(TTemplate1*)> act) {
    QTimer::singleShot(0, [act] {
        auto* picker = qobject_cast<TTemplate1*>(QApplication::activeModalWidget());
        if (!picker) {
            // The other modal widget is closed so that the blocked call returns and the failure is
            // reported, where the test would otherwise hang.
            ADD_FAILURE() << "the template picker is not shown";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(picker);
    });
}

// Rows 1 and 2 both begin with b, in different case, so a letter has something to step between.
// setFiles stays empty: a test that wants files to load adds them itself.
TemplatePickRequest request(bool saveAt) {
    TemplatePickRequest r;
    r.saveAt = saveAt;
    r.setName = QStringLiteral("Default.tps");
    r.lines = {QStringLiteral("A=alpha"), QStringLiteral("b=beta"), QStringLiteral("B=bravo"),
               QStringLiteral("C=")};
    return r;
}

class TemplatePickerTest : public testing::Test {
  protected:
    // Declared first because the members below take its address; it is destroyed after them.
    QWidget mainWindow;
    TGoToForm1 numberDialog{&mainWindow};
    TFilterEditor filterEditor{&mainWindow};
    QtPrompter prompter{&mainWindow, numberDialog, filterEditor};
};

TEST_F(TemplatePickerTest, CaptionsNameTheModeAndTheSet) {
    // One prompter serves both passes, so the mode text has to follow each request and not the
    // showing before.
    for (const bool saveAt : {false, true}) {
        QString caption, mode, set;
        bool okDefault = false;
        whenPickerShown([&](TTemplate1* picker) {
            caption = picker->windowTitle();
            mode = picker->Label2->text();
            set = picker->Label1->text();
            okDefault = picker->OkButton->isDefault();
            picker->CancelButton->click();
        });
        EXPECT_FALSE(prompter.pickTemplate(request(saveAt)).has_value());
        EXPECT_EQ(caption, QStringLiteral("Templates"));
        EXPECT_EQ(mode, saveAt ? QStringLiteral("Save At:") : QStringLiteral("Select:"));
        EXPECT_EQ(set, QStringLiteral("(Default.tps)"));
        EXPECT_TRUE(okDefault);
    }
}

TEST_F(TemplatePickerTest, TypedLetterSelectsTheNextLineBeginningWithItIgnoringCase) {
    // The search starts below the current row: from 0, B finds 1; from 1, b finds 2; from 2 it
    // passes rows 3 and 0 and comes back to 1.
    whenPickerShown([](TTemplate1* picker) {
        EXPECT_EQ(picker->ListBox1->currentRow(), 0); // opens on the first line
        QTest::keyClicks(picker->ListBox1, QStringLiteral("B"));
        EXPECT_EQ(picker->ListBox1->currentRow(), 1) << "b= matches B";
        QTest::keyClicks(picker->ListBox1, QStringLiteral("b"));
        EXPECT_EQ(picker->ListBox1->currentRow(), 2);
        QTest::keyClicks(picker->ListBox1, QStringLiteral("b"));
        EXPECT_EQ(picker->ListBox1->currentRow(), 1) << "wraps round";
        QTest::keyClicks(picker->ListBox1, QStringLiteral("z"));
        EXPECT_EQ(picker->ListBox1->currentRow(), 1) << "no line: selection stays";
        // Return in the list takes the current row, so the result carries the zero-based index 1.
        QTest::keyClick(picker->ListBox1, Qt::Key_Return);
    });
    const auto result = prompter.pickTemplate(request(false));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kind, TemplatePickResult::Kind::Line);
    EXPECT_EQ(result->line, 1);
}

TEST_F(TemplatePickerTest, EscCancelsInTheTemplateView) {
    whenPickerShown([](TTemplate1* picker) { QTest::keyClick(picker->ListBox1, Qt::Key_Escape); });
    EXPECT_FALSE(prompter.pickTemplate(request(true)).has_value());
}

TEST_F(TemplatePickerTest, LoadListsAtMostElevenSetsAndEscGoesBackToTheTemplates) {
    TemplatePickRequest r = request(false);
    // Fifteen names are more than the picker lists, so the count read below shows the limit and
    // not the size of the request.
    for (int i = 0; i < 15; ++i)
        r.setFiles << QStringLiteral("set%1.tps").arg(i);
    int listed = 0;
    bool newShown = false, backToTemplates = false;
    whenPickerShown([&](TTemplate1* picker) {
        EXPECT_TRUE(picker->NewButton->isHidden());
        picker->LoadButton->click();
        listed = picker->FileListBox1->count();
        newShown = !picker->NewButton->isHidden();
        // In the file view Esc only leads back. The picker must still be visible afterwards, or
        // the second Load below would have nothing to work on.
        QTest::keyClick(picker->FileListBox1, Qt::Key_Escape);
        backToTemplates = picker->isVisible() && !picker->ListBox1->isHidden() &&
                          picker->FileListBox1->isHidden();
        picker->LoadButton->click();
        // Row 3 stands for the fourth name of the request, set3.tps, so the list keeps the order
        // of setFiles.
        picker->FileListBox1->setCurrentRow(3);
        picker->OkButton->click();
    });
    const auto result = prompter.pickTemplate(r);
    EXPECT_EQ(listed, kTemplatePickerMaxSetFiles);
    EXPECT_TRUE(newShown);
    EXPECT_TRUE(backToTemplates);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kind, TemplatePickResult::Kind::OpenSet);
    EXPECT_EQ(result->path, QStringLiteral("set3.tps"));
}

TEST_F(TemplatePickerTest, LoadWithNoSetFilesStaysInTheTemplateView) {
    bool stayed = false;
    whenPickerShown([&](TTemplate1* picker) {
        // With no files in the request Load does not switch views, and Cancel still closes the
        // picker from there.
        picker->LoadButton->click();
        stayed = !picker->ListBox1->isHidden() && picker->FileListBox1->isHidden();
        picker->CancelButton->click();
    });
    EXPECT_FALSE(prompter.pickTemplate(request(false)).has_value());
    EXPECT_TRUE(stayed);
}
} // namespace
