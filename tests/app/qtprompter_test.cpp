// The real prompter: message boxes, the Open and Save As dialogs, the number dialog, the filter
// editor, the run's find and replace dialogs, the margins and font dialogs, each answered by
// acting on the window the user would see.
#include "app/qtprompter.h"
#include "dialogs/marginform.h"

#include "dialogs/fontdialog.h"
#include "search/finddialogs.h"
#include "search/numberentry.h"
#include "settings/filtereditor.h"
#include "support/scriptedprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {
// Runs act on the modal window that the next call opens, from inside its event loop.
template <typename W> void whenShown(std::function<void(W*)> act) {
    // Must be called before the prompter call it serves: the timer waits until that call runs its
    // event loop. The action is copied into the timer because this function has returned by then.
    // What the action itself captures by reference stays valid, since the prompter call blocks
    // until the window is closed.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window) {
            ADD_FAILURE() << "no modal window of the expected kind";
            // Closing the unexpected window lets the blocked call return, so the test fails
            // instead of hanging.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(window);
    });
}

class QtPrompterTest : public testing::Test {
  protected:
    // The order of these members matters. The dialogs are children of the main window and are
    // destroyed before it, in reverse order of declaration; otherwise the main window would try to
    // delete its children, which are not on the heap. The prompter comes last because it is built
    // from the others.
    QWidget mainWindow;
    TGoToForm1 numberDialog{&mainWindow};
    TFilterEditor filterEditor{&mainWindow};
    QtPrompter prompter{&mainWindow, numberDialog, filterEditor};
};

// ---- message boxes

// The captions of the box's buttons from left to right.
QStringList buttonRow(QMessageBox* box) {
    // The list from the box need not follow the order on the screen, so the buttons are sorted by
    // their left edge. mapTo() puts them all in the coordinates of the box, whatever widget they
    // sit in.
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList captions;
    for (QAbstractButton* button : buttons) {
        // A hidden button is nothing the user could choose, so it is left out of the row.
        if (!button->isHidden())
            captions << button->text();
    }
    return captions;
}

// The caption is compared as stored, with its mnemonic mark: "&No" finds the button and "No" does
// not. Gives null when there is no such button.
QAbstractButton* buttonWithCaption(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

using B = MessageButton;

TEST_F(QtPrompterTest, MessageBoxShowsTheButtonsAskedForAndReportsTheChoice) {
    struct Row {
        const char* name;
        // The order counts: the buttons must appear from left to right as they are listed here.
        QList<B> buttons;
        QStringList shown;
        QString press; // a caption, or "Esc", or "close box"
        B answer;
    };
    // Esc and the close box give Cancel where the box has it and OK where that is the only button.
    // With Yes and No alone neither can be assumed, so the answer is Dismissed.
    const Row rows[] = {
        {"Yes No Cancel, No pressed",
         {B::Yes, B::No, B::Cancel},
         {"&Yes", "&No", "Cancel"},
         "&No",
         B::No},
        {"Yes No Cancel, Esc means Cancel",
         {B::Yes, B::No, B::Cancel},
         {"&Yes", "&No", "Cancel"},
         "Esc",
         B::Cancel},
        {"Yes No, Esc is no answer", {B::Yes, B::No}, {"&Yes", "&No"}, "Esc", B::Dismissed},
        {"Yes No, the close box is no answer",
         {B::Yes, B::No},
         {"&Yes", "&No"},
         "close box",
         B::Dismissed},
        {"Yes No, No pressed", {B::Yes, B::No}, {"&Yes", "&No"}, "&No", B::No},
        {"OK alone, Esc means OK", {B::Ok}, {"OK"}, "Esc", B::Ok},
        {"OK Cancel, the close box means Cancel",
         {B::Ok, B::Cancel},
         {"OK", "Cancel"},
         "close box",
         B::Cancel},
        {"OK Cancel, OK pressed", {B::Ok, B::Cancel}, {"OK", "Cancel"}, "OK", B::Ok},
        {"the order asked for is kept", {B::Cancel, B::Ok}, {"Cancel", "OK"}, "OK", B::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList shown;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            shown = buttonRow(box);
            if (row.press == "Esc") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (row.press == "close box") {
                box->close();
            } else if (QAbstractButton* button = buttonWithCaption(box, row.press)) {
                button->click();
            } else {
                ADD_FAILURE() << "no button " << row.press.toStdString();
                // Ends the box even though the row has failed, since ask() would otherwise wait
                // forever.
                box->done(0);
            }
        });
        EXPECT_EQ(prompter.ask({"Keep Previous Changes?", "Previous Changes Exist!",
                                MessageIcon::Question, row.buttons}),
                  row.answer);
        // The row was noted while the box was open. If the action never ran, the list is still
        // empty and fails here too.
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(QtPrompterTest, MessageBoxShowsTextCaptionAndIcon) {
    struct Row {
        const char* name;
        MessageIcon icon;
        QMessageBox::Icon shown;
    };
    const Row rows[] = {
        {"no icon", MessageIcon::None, QMessageBox::NoIcon},
        {"information", MessageIcon::Information, QMessageBox::Information},
        {"warning", MessageIcon::Warning, QMessageBox::Warning},
        {"question", MessageIcon::Question, QMessageBox::Question},
        {"stop", MessageIcon::Stop, QMessageBox::Critical},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Starts as false, so the check below passes only if the box was really looked at.
        bool textIsPlain = false;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            textIsPlain = box->textFormat() == Qt::PlainText;
            box->close();
        });
        // The path holds markup on purpose. A box that guessed the format could show the "x" in
        // bold and lose the tags; as plain text the file name is shown as it is.
        prompter.ask({"Cannot open file /tmp/<b>x</b>.txt.", "Quillet", row.icon, {B::Ok}});
        EXPECT_EQ(caption, QStringLiteral("Quillet"));
        EXPECT_EQ(text, QStringLiteral("Cannot open file /tmp/<b>x</b>.txt."));
        EXPECT_TRUE(textIsPlain);
        EXPECT_EQ(icon, row.shown);
    }
}

// A caption that asks the question or gives the warning is read in the box itself too; the
// caption stays as it is.
TEST_F(QtPrompterTest, CaptionThatCarriesTheMessageShowsInTheBox) {
    struct Row {
        const char* name;
        CaptionRole role;
        const char* mainText;
        const char* below;
    };
    // The request is the same in each row, with "notes.txt" as text. Title shows the text alone,
    // Question puts the caption first and the text below it, and Note puts the text first and the
    // caption below it.
    const Row rows[] = {
        {"title", CaptionRole::Title, "notes.txt", ""},
        {"question", CaptionRole::Question, "Save changes to File:", "notes.txt"},
        {"note", CaptionRole::Note, "notes.txt", "Save changes to File:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString caption, text, below;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            below = box->informativeText();
            box->close();
        });
        // The answer is of no interest here; the box is closed as soon as its texts are noted.
        prompter.ask(
            {"notes.txt", "Save changes to File:", MessageIcon::None, {B::Yes, B::No}, row.role});
        EXPECT_EQ(caption, QStringLiteral("Save changes to File:"));
        EXPECT_EQ(text, QLatin1String(row.mainText));
        EXPECT_EQ(below, QLatin1String(row.below));
    }
}

// A box is as wide as its title bar needs for the whole caption: the caption in the title-bar
// font, bold as most desktops draw it, with a button's room on either side of it, taking a
// button as wide as two lines of that font are high. Its texts show whole as well.
TEST_F(QtPrompterTest, MessageBoxIsWideEnoughForItsCaptionAndTexts) {
    struct Row {
        const char* name;
        MessageRequest request;
    };
    const Row rows[] = {
        {"caption longer than the text",
         {"a.txt", "Save changes to File:", MessageIcon::None, {B::Yes, B::No}}},
        {"caption that asks",
         {"Previous Changes Exist!",
          "Keep Previous Changes?",
          MessageIcon::Question,
          {B::Yes, B::No, B::Cancel},
          CaptionRole::Question}},
        {"text longer than the caption",
         {"Cannot open file /home/ann/notes/a rather long folder name/notes.txt: Permission "
          "denied.",
          "Quillet",
          MessageIcon::Stop,
          {B::Ok}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int width = 0;
        QStringList cut;
        // The measuring has to happen while the box is on screen, because only then has the layout
        // given the box and its labels their final widths.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            width = box->width();
            for (QLabel* label : box->findChildren<QLabel*>()) {
                // A label narrower than its own minimum hint has no room for its text; such texts
                // are collected so that a failure names them.
                if (label->isVisible() && label->width() < label->minimumSizeHint().width())
                    cut << label->text();
            }
            box->done(0);
        });
        prompter.ask(row.request);
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        // With a title font 20 pixels high a button counts as 40, so the box must be at least 80
        // pixels wider than its caption.
        const int button = 2 * title.height();
        EXPECT_GE(width, title.horizontalAdvance(row.request.caption) + 2 * button);
        EXPECT_EQ(cut, QStringList());
    }
}

// ---- file dialogs

class FileDialogs : public QtPrompterTest {
  protected:
    QTemporaryDir dir;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The names cover both cases of the same extension, a different extension and no extension
        // at all. The files stay empty, as only their names matter.
        for (const char* name : {"notes.txt", "README.TXT", "other.rtf", "Makefile"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Every request starts in the temporary folder, so the listings hold just the files made
    // above.
    FileDialogRequest request(const QString& filter, const QString& defaultExt = {}) const {
        return {dir.path(), filter, defaultExt};
    }
};

QLineEdit* nameBox(QFileDialog* dialog) {
    // "fileNameEdit" and "listView" are names of widgets inside Qt's own file dialog. A native
    // dialog of the desktop would not have them, and the lookup would give null.
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// The names the dialog's list offers for choosing, once its directory has been read.
QStringList listedNames(QFileDialog* dialog, qsizetype expectedCount) {
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {QStringLiteral("(no list view)")};
    // Reads the list anew at each call, because the model fills in the folder's entries some time
    // after the dialog has opened.
    auto names = [view] {
        QStringList result;
        // Rows are counted below the root index of the view, which is the folder shown, and not
        // from the top of the model.
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            // An entry that is not enabled cannot be chosen, so it does not count as offered.
            if (index.flags() & Qt::ItemIsEnabled)
                result << index.data().toString();
        }
        // The sort makes the result independent of the view's order. It is case-sensitive, which
        // puts "README.TXT" before "notes.txt" in the expected lists.
        result.sort();
        return result;
    };
    (void)QTest::qWaitFor([&] { return names().size() == expectedCount; });
    // If the expected count is not reached in time, the names present are returned all the same,
    // and the caller's comparison shows the difference.
    return names();
}

// Types the name and presses Return as a user would, so the dialog's own checks run. A message box
// raised by them keeps this call from returning until it is closed.
void choose(QFileDialog* dialog, const QString& name) {
    nameBox(dialog)->setText(name);
    QTest::keyClick(nameBox(dialog), Qt::Key_Return);
}

TEST_F(FileDialogs, OpenListsMatchingFilesWhateverTheirCase) {
    QStringList textFiles, allFiles;
    QString startDir;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        startDir = dialog->directory().absolutePath();
        // Two files match "*.TXT" when case is ignored; after the switch to the second filter all
        // four must be listed.
        textFiles = listedNames(dialog, 2);
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        allFiles = listedNames(dialog, 4);
        dialog->reject();
    });
    EXPECT_EQ(prompter.chooseFileToOpen(request("Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*")),
              std::nullopt);
    EXPECT_EQ(startDir, QDir(dir.path()).absolutePath());
    EXPECT_EQ(textFiles, QStringList({"README.TXT", "notes.txt"}));
    EXPECT_EQ(allFiles, QStringList({"Makefile", "README.TXT", "notes.txt", "other.rtf"}));
}

TEST_F(FileDialogs, OpenOffersTheNameLastChosenInIt) {
    const auto filter = QStringLiteral("All Files (*.*)|*.*");
    QString offeredFirst, offeredOpen, offeredSave;
    // Three showings follow each other: the first chooses a file, the second must offer that name
    // again, and the third is the save dialog, which must offer nothing.
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        offeredFirst = nameBox(dialog)->text();
        choose(dialog, QStringLiteral("notes.txt"));
    });
    EXPECT_EQ(prompter.chooseFileToOpen(request(filter)), path("notes.txt"));

    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        offeredOpen = nameBox(dialog)->text();
        dialog->reject();
    });
    EXPECT_EQ(prompter.chooseFileToOpen(request(filter)), std::nullopt);

    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        offeredSave = nameBox(dialog)->text();
        dialog->reject();
    });
    EXPECT_EQ(prompter.chooseFileToSave(request(filter)), std::nullopt);

    EXPECT_EQ(offeredFirst, QString());
    EXPECT_EQ(offeredOpen, QStringLiteral("notes.txt"));
    EXPECT_EQ(offeredSave, QString()) << "each dialog remembers its own name";
}

TEST_F(FileDialogs, OpenRefusesAFileThatDoesNotExist) {
    bool warned = false;
    bool stillOpen = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        // This inner action has to be queued before the name is entered: the warning opens inside
        // choose() and would block it with nobody to close the box.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            warned = true;
            box->close();
        });
        choose(dialog, QStringLiteral("missing.txt"));
        // Read after the warning is gone: the refusal must leave the dialog open for another name.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_EQ(prompter.chooseFileToOpen(request("All Files (*.*)|*.*")), std::nullopt);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stillOpen);
}

TEST_F(FileDialogs, SaveAddsTheDefaultExtensionAndNeverAsksToOverwrite) {
    struct Row {
        const char* name;
        QString defaultExt;
        QString typed;
        QString chosen;
    };
    // "draft" becomes "draft.txt" only when a default extension is given, while "draft.rtf" keeps
    // the one it has. The last row names a file that SetUp has made.
    const Row rows[] = {
        {"default extension added to a bare name", "txt", "draft", "draft.txt"},
        {"no default extension, name kept", "", "draft", "draft"},
        {"a name with an extension is kept", "txt", "draft.rtf", "draft.rtf"},
        {"an existing file is taken without a question", "", "notes.txt", "notes.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A question would come up inside the dialog; it is noted and refused.
        auto questioned = std::make_shared<bool>(false);
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Queued ahead of the choice so that it can run inside a question's own event loop.
            // When no question comes, it may run only after the dialog has closed; the flag is
            // shared and captured by value so that it still exists then. The cast gives null for
            // any other window, which is left alone.
            QTimer::singleShot(0, [questioned] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *questioned = true;
                    box->close();
                }
            });
            choose(dialog, row.typed);
            // A name that was not accepted leaves the dialog open; rejecting it turns that into a
            // failed comparison instead of a hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(prompter.chooseFileToSave(request("All Files (*.*)|*.*", row.defaultExt)),
                  dir.filePath(row.chosen));
        EXPECT_FALSE(*questioned);
    }
}

// ---- the number dialog

TEST_F(QtPrompterTest, EnterNumberShowsTheRequestOnTheNumberDialog) {
    QString caption, promptShown, offered;
    // The widgets are found by their object names, so renaming them in the dialog breaks this
    // test.
    whenShown<TGoToForm1>([&](TGoToForm1* dialog) {
        caption = dialog->windowTitle();
        promptShown = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("LineNumEdit1"));
        offered = box->text();
        // Return on the untouched box accepts the number offered, so "8" must come back unchanged.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(prompter.enterNumber({"Spaces for Tabs", "Tab Width (2 to 128 spaces)", "8"}),
              QStringLiteral("8"));
    EXPECT_EQ(caption, QStringLiteral("Spaces for Tabs"));
    EXPECT_EQ(promptShown, QStringLiteral("Tab Width (2 to 128 spaces)"));
    EXPECT_EQ(offered, QStringLiteral("8"));

    whenShown<TGoToForm1>([](TGoToForm1* dialog) { dialog->close(); });
    // A closed dialog gives an empty string. The comparison does not tell a null string from an
    // empty one.
    EXPECT_EQ(prompter.enterNumber({"Go To Line", "Line Number", ""}), QString());
}

// ---- the find and replace dialogs (what they show and report: tests/search)

TEST_F(QtPrompterTest, FindAndReplaceDialogsAreOneOfEachForTheRun) {
    RecordingFindListener listener;
    prompter.showFindDialog(listener);
    prompter.showReplaceDialog(listener);
    // The second round must bring back the existing dialogs. A prompter that made new ones would
    // leave two of a kind under the main window, which the counts below would show.
    prompter.showFindDialog(listener);
    prompter.showReplaceDialog(listener);
    const QList<TFindDialog*> finds = mainWindow.findChildren<TFindDialog*>();
    const QList<TReplaceDialog*> replaces = mainWindow.findChildren<TReplaceDialog*>();
    ASSERT_EQ(finds.size(), 1);
    ASSERT_EQ(replaces.size(), 1);
    EXPECT_TRUE(finds.front()->isVisible());
    EXPECT_TRUE(replaces.front()->isVisible());
    // The dialogs are not modal, so the calls return at once and no whenShown() is needed here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QtPrompterTest, OfferedTextAndClosingConcernTheFindDialogOnly) {
    RecordingFindListener listener;
    prompter.showReplaceDialog(listener);
    auto* replace = mainWindow.findChild<TReplaceDialog*>();
    auto* replaceText = replace->findChild<QLineEdit*>(QStringLiteral("FindEdit"));
    replaceText->setText(QStringLiteral("kept"));
    // Set before the find dialog is shown for the first time, so the text must wait for that
    // showing. Both dialogs have a box named "FindEdit", which is why each is looked up through
    // its own dialog.
    prompter.setFindDialogText(QStringLiteral("offered"));
    prompter.showFindDialog(listener);
    auto* find = mainWindow.findChild<TFindDialog*>();
    EXPECT_EQ(find->findChild<QLineEdit*>(QStringLiteral("FindEdit"))->text(), "offered");
    EXPECT_EQ(replaceText->text(), "kept");

    prompter.closeFindDialog();
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(replace->isVisible());
    EXPECT_TRUE(listener.closes.empty()) << "the caller asked for it";
    prompter.closeFindDialog(); // already closed: nothing happens
    EXPECT_FALSE(find->isVisible());
}

// ---- the filter editor

TEST_F(QtPrompterTest, EditFiltersAnswersOnlyWhenClosedWithOk) {
    const FilterEditRequest request{"Text Files (*.TXT)|*.TXT",      "txt",
                                    "All Files (*.*)|*.*",           "",
                                    " Save As File Dialog Filters ", true};
    // Each showing types "rtf" as the default extension, then closes with the given button.
    auto typeAndClose = [](const char* button) {
        // The button name is captured by value because this action runs after typeAndClose() has
        // returned.
        whenShown<TFilterEditor>([button](TFilterEditor* editor) {
            auto* ext = editor->findChild<QLineEdit*>(QStringLiteral("Edit3"));
            // Selecting first makes the typing replace the extension offered; otherwise "txt" and
            // "rtf" would run together.
            ext->selectAll();
            QTest::keyClicks(ext, QStringLiteral("rtf"));
            editor->findChild<QAbstractButton*>(QLatin1String(button))->click();
        });
    };
    typeAndClose("OKButton");
    const auto accepted = prompter.editFilters(request);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->filterText, request.filterText);
    EXPECT_EQ(accepted->defExt, QStringLiteral("rtf"));

    typeAndClose("CanButton");
    EXPECT_EQ(prompter.editFilters(request), std::nullopt);

    QString offered;
    // Both showings before this one had "rtf" typed into them, one accepted and one cancelled. The
    // request still says "txt", so the box must be filled from it again.
    whenShown<TFilterEditor>([&](TFilterEditor* editor) {
        offered = editor->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text();
        editor->close();
    });
    EXPECT_EQ(prompter.editFilters(request), std::nullopt);
    EXPECT_EQ(offered, QStringLiteral("txt")) << "what the caller keeps, not the typing";
}

TEST_F(QtPrompterTest, EditMarginsShowsOneDialogForTheRunAndAnswersOnlyOk) {
    TMarginForm* first = nullptr;
    whenShown<TMarginForm>([&](TMarginForm* form) {
        first = form;
        auto* left = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // The number 1.5 is shown with an inch mark, while the "2" typed below without one must be
        // accepted as well.
        EXPECT_EQ(left->text(), QStringLiteral("1.5\""));
        left->selectAll();
        QTest::keyClicks(left, QStringLiteral("2"));
        QTest::keyClick(left, Qt::Key_Return);
    });
    const auto accepted = prompter.editMargins({1.5f, 0.5f});
    ASSERT_TRUE(accepted.has_value());
    EXPECT_FLOAT_EQ(accepted->left, 2.0f);
    // The right margin was not touched, so it has to come back as it was given.
    EXPECT_FLOAT_EQ(accepted->right, 0.5f);

    TMarginForm* second = nullptr;
    whenShown<TMarginForm>([&](TMarginForm* form) {
        second = form;
        QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_Escape);
    });
    EXPECT_EQ(prompter.editMargins({1.0f, 1.0f}), std::nullopt);
    // The same address in both showings means that the dialog was kept and not built anew.
    EXPECT_EQ(first, second);
}
} // namespace

// ---- font dialog

namespace {

TEST_F(QtPrompterTest, FontDialogAppliesWhileOpenAndKeepsItsPlaceBetweenShowings) {
    QFont start(QStringLiteral("DejaVu Serif"));
    start.setPointSize(12);
    std::vector<int> appliedSizes;
    // Apply reports size 19 through the callback while the dialog is open. Cancel afterwards gives
    // no choice, but does not take back what was applied.
    whenShown<TFontDialog>([](TFontDialog* dialog) {
        dialog->sizeBox()->setEditText(QStringLiteral("19"));
        dialog->applyButton()->click();
        dialog->cancelButton()->click();
    });
    EXPECT_FALSE(prompter.chooseFont({{start, Qt::black}, [&](const FontChoice& c) {
                                          appliedSizes.push_back(c.font.pointSize());
                                      }}));
    // Exactly one entry: neither opening the dialog nor cancelling it may call the callback.
    EXPECT_EQ(appliedSizes, std::vector<int>{19});

    TFontDialog* first = nullptr;
    whenShown<TFontDialog>([&first](TFontDialog* dialog) {
        first = dialog;
        // The dialog last held 19, so 12 shows that it was filled from the new request.
        EXPECT_EQ(dialog->sizeBox()->currentText(), "12") << "each showing starts from the request";
        dialog->okButton()->click();
    });
    // No callback is given here, as only OK is pressed; the choice comes back as the return value,
    // with the requested font and color unchanged.
    const std::optional<FontChoice> chosen = prompter.chooseFont({{start, Qt::red}, nullptr});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->font.family(), "DejaVu Serif");
    EXPECT_EQ(chosen->color, QColor(Qt::red));
    EXPECT_EQ(first->parentWidget(), &mainWindow);
}

} // namespace
