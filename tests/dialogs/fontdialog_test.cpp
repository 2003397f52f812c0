// The font dialog on the offscreen platform: it shows the starting font, Apply hands over what
// it shows at once, Cancel after Apply keeps what was applied, and the colour comes from the
// colour dialog.
#include "dialogs/fontdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Gives a starting font in which family, size, italic, underline and colour are all set, so a lost
// or changed property shows. Tests of the display only load it and read the widgets; the others
// queue their clicks with whileOpen and then block in run, which returns the choice or nothing.
// Apply reports through the callback given to run, OK through the return value. The colour dialog
// opens a further modal loop inside the click on its button, so its steps must be queued before
// that click.
FontChoice start() {
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(14);
    f.setItalic(true);
    f.setUnderline(true);
    return {f, QColor(Qt::darkBlue)};
}

// Runs work once the dialog is open in its own event loop.
void whileOpen(TFontDialog& dialog, std::function<void()> work) {
    // The work is captured by value because whileOpen has returned long before the timer fires.
    // The dialog is captured by reference, and the timer is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog, work] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isVisible(); }));
        work();
    });
}

TEST(FontDialog, ShowsTheStartingFont) {
    TFontDialog dialog;
    dialog.load(start());
    EXPECT_EQ(dialog.nameBox()->currentText(), "DejaVu Serif");
    EXPECT_EQ(dialog.sizeBox()->currentText(), "14");
    // The style is worked out from the font's flags: italic without bold selects Italic.
    EXPECT_EQ(dialog.styleList()->currentItem()->text(), "Italic");
    EXPECT_TRUE(dialog.underlineBox()->isChecked());
    EXPECT_FALSE(dialog.strikeOutBox()->isChecked());
    EXPECT_EQ(dialog.sample()->font().pointSize(), 14);
    // The choice is put together from the widgets, so it has to give back what was loaded.
    const FontChoice now = dialog.choice();
    EXPECT_EQ(now.font.family(), "DejaVu Serif");
    EXPECT_TRUE(now.font.italic());
    EXPECT_FALSE(now.font.bold());
    EXPECT_EQ(now.color, QColor(Qt::darkBlue));
}

TEST(FontDialog, OkGivesWhatTheWidgetsShow) {
    TFontDialog dialog;
    std::vector<FontChoice> applied;
    whileOpen(dialog, [&] {
        // One row sets both flags: choosing Bold also takes away the italic of the starting font.
        dialog.styleList()->setCurrentRow(2); // Bold
        // Typed into the box's edit field, since the size need not be one of the listed ones.
        dialog.sizeBox()->setEditText(QStringLiteral("37"));
        dialog.strikeOutBox()->setChecked(true);
        dialog.underlineBox()->setChecked(false);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    const std::optional<FontChoice> chosen =
        dialog.run({start(), [&](const FontChoice& c) { applied.push_back(c); }});
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->font.bold());
    EXPECT_FALSE(chosen->font.italic());
    EXPECT_EQ(chosen->font.pointSize(), 37) << "a size the list does not offer";
    EXPECT_TRUE(chosen->font.strikeOut());
    EXPECT_FALSE(chosen->font.underline());
    // OK hands its choice over only as the return value; the callback belongs to Apply.
    EXPECT_TRUE(applied.empty());
}

TEST(FontDialog, ApplyHandsOverAtOnceAndCancelGivesNothing) {
    TFontDialog dialog;
    std::vector<FontChoice> applied;
    // Starts at -1 so that an action that never ran is told from one in which Apply did nothing.
    int appliedBeforeCancel = -1;
    whileOpen(dialog, [&] {
        dialog.sizeBox()->setEditText(QStringLiteral("20"));
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        dialog.sizeBox()->setEditText(QStringLiteral("30"));
        QTest::mouseClick(dialog.applyButton(), Qt::LeftButton);
        // Counted while the dialog is still open, which shows that each Apply reaches the callback
        // at once and is not saved up until closing.
        appliedBeforeCancel = int(applied.size());
        // This size is never applied: Cancel drops it, and the list keeps just 20 and 30.
        dialog.sizeBox()->setEditText(QStringLiteral("40"));
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    const std::optional<FontChoice> chosen =
        dialog.run({start(), [&](const FontChoice& c) { applied.push_back(c); }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(appliedBeforeCancel, 2) << "each Apply while the dialog is open";
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].font.pointSize(), 20);
    EXPECT_EQ(applied[1].font.pointSize(), 30);
    // Apply passes on the complete choice, with the family and colour that were not touched.
    EXPECT_EQ(applied[1].font.family(), "DejaVu Serif");
    EXPECT_EQ(applied[1].color, QColor(Qt::darkBlue));
}

TEST(FontDialog, ColourComesFromTheColourDialog) {
    TFontDialog dialog;
    whileOpen(dialog, [&] {
        // Queued before the click below, which does not return until the colour dialog is closed.
        QTimer::singleShot(0, &dialog, [&] {
            QColorDialog* colours = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                // While the font dialog is still the topmost modal widget the cast gives null, so
                // the wait goes on until the colour dialog is in front.
                colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                return colours != nullptr;
            }));
            colours->setCurrentColor(QColor(200, 10, 30));
            colours->accept();
        });
        QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
        // By now the colour dialog has closed, and the sample shows the new colour before OK is
        // pressed.
        EXPECT_EQ(dialog.sample()->palette().color(QPalette::WindowText), QColor(200, 10, 30));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    // No callback is needed, as Apply is not clicked here.
    const std::optional<FontChoice> chosen = dialog.run({start(), nullptr});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->color, QColor(200, 10, 30));
}

TEST(FontDialog, ColourDialogCancelledKeepsTheColour) {
    TFontDialog dialog;
    // The dialog is only loaded, not run, so the colour dialog is the one modal loop in this test.
    dialog.load(start());
    QTimer::singleShot(0, &dialog, [] {
        QWidget* colours = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            return colours != nullptr;
        }));
        // The pointer was set by a successful qobject_cast, so the type is known here.
        static_cast<QColorDialog*>(colours)->reject();
    });
    QTest::mouseClick(dialog.colorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.choice().color, QColor(Qt::darkBlue));
}

// The names are plain words, with no ampersand for a shortcut letter in them.
TEST(FontDialog, ButtonsAreNamedForScreenReaders) {
    TFontDialog dialog;
    EXPECT_EQ(dialog.applyButton()->accessibleName(), "Apply");
    EXPECT_EQ(dialog.colorButton()->accessibleName(), "Color...");
    EXPECT_EQ(dialog.okButton()->accessibleName(), "OK");
    EXPECT_EQ(dialog.cancelButton()->accessibleName(), "Cancel");
}

} // namespace
