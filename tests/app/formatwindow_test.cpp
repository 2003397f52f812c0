// Formatting in the window: the rich-text places and their marks, a formatted pad saved as RTF
// that pandoc reads and the program reopens alike, the font command and the font question at
// exit.
#include "pads/pads.h"
#include "settings/settingsstore.h"
#include "shownwindow.h"

#include <QAccessible>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

namespace {

// The paragraphs start at offsets 0, 6 and 19 in the editor's text. Nothing is bold, centred or
// bulleted yet, "strong words" included, so each format found later comes from a command.
const QByteArray kThreeParagraphs = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 "
                                    "Title\\par strong words\\par item\\par}";

class FormatWindow : public ShownWindow {
  protected:
    void selectLine(int n) {
        right.setSelStart(right.lineIndex(n));
        right.setSelLength(right.lineLength(right.lineIndex(n)));
    }
    QTextBlock block(const Editor& editor, int n) const {
        return editor.document()->findBlockByNumber(n);
    }
    // A cursor's charFormat() describes the character before it, so the position is one past the
    // offset: offset 6 is read at position 7 and gives the "s" of "strong". Weights heavier than
    // bold count as bold.
    bool boldAt(const Editor& editor, int offset) const {
        QTextCursor c(editor.document());
        c.setPosition(offset + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    }
};

TEST_F(FormatWindow, ButtonsAreSpokenByTheirHintsFirstPart) {
    openFile(makeFile("doc.rtf", kThreeParagraphs));
    const std::pair<QAction*, const char*> buttons[] = {
        {ui.BoldButton, "Bold"},           {ui.ItalicButton, "Italic"},
        {ui.UnderlineButton, "Underline"}, {ui.LeftJButton, "Align Left"},
        {ui.CenterJButton, "Center"},      {ui.RightJButton, "Align Right"},
        {ui.BulletButton, "Bullets"}};
    for (const auto& [action, name] : buttons) {
        // The tool bar makes the button for an action itself, so the widget has to be asked for;
        // it is null if the action is not on the bar.
        QWidget* button = ui.Panel1->widgetForAction(action);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(action->isVisible()) << name;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                  QString::fromLatin1(name));
    }
}

TEST_F(FormatWindow, RichPlacesComeAndGoWithTheMode) {
    // Gives one letter for each place in a fixed order, so a failed comparison shows which place
    // is wrong.
    const auto shown = [this] {
        QString marks;
        for (QAction* place : {ui.BoldButton, ui.ItalicButton, ui.UnderlineButton, ui.LeftJButton,
                               ui.CenterJButton, ui.RightJButton, ui.BulletButton, ui.LeftJustify1,
                               ui.Center1, ui.RightJustify1, ui.Bullets1, ui.N5, ui.N6})
            marks += place->isVisible() ? u'v' : u'-';
        return marks;
    };
    openFile(makeFile("a.txt", "plain\n"));
    // Run before each reading so that the menu items among the places are brought up to date as
    // well.
    form.Format1Click();
    EXPECT_EQ(shown(), "-------------");
    // The mixed-case ending checks that rich text is recognised whatever the case of the letters.
    openFile(makeFile("b.Rtf", kThreeParagraphs));
    form.Format1Click();
    EXPECT_EQ(shown(), "vvvvvvvvvvvvv");
    EXPECT_EQ(ui.Font1->text(), "&Font...");
}

TEST_F(FormatWindow, FormattedPadIsSavedAsRtfThatPandocAndTheProgramReadAlike) {
    const QString path = makeFile("doc.rtf", kThreeParagraphs);
    openFile(path);
    ASSERT_FALSE(right.plainTextMode());
    selectLine(0);
    ui.CenterJButton->trigger();
    EXPECT_TRUE(right.modified());
    selectLine(1);
    ui.BoldButton->trigger();
    // Sets the caret without selecting the line: a bullet belongs to the whole paragraph, so the
    // caret is enough.
    right.setSelStart(right.lineIndex(2));
    ui.Bullets1->trigger();
    EXPECT_TRUE(ui.BulletButton->isChecked());
    ui.Save1->trigger();
    EXPECT_FALSE(right.modified());

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    // \qc is the RTF control word for a centred paragraph.
    EXPECT_TRUE(rtf.contains("\\qc")) << rtf.constData();

    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    // Where pandoc is not installed this part is skipped, and the test rests on the reopened file
    // alone.
    if (!pandoc.isEmpty()) {
        QProcess reader;
        reader.start(pandoc, {"-f", "rtf", "-t", "markdown", path});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString markdown = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(markdown.contains("**strong words**")) << qPrintable(markdown);
        EXPECT_TRUE(markdown.contains(QRegularExpression("(^|\\n)-\\s+item")))
            << qPrintable(markdown);
    }

    // The pad is closed first so that the text and formats checked below are read back from the
    // saved file and not from the pad still open.
    ui.Close1->trigger();
    openFile(path);
    ASSERT_FALSE(right.plainTextMode());
    EXPECT_TRUE(block(right, 0).blockFormat().alignment() & Qt::AlignHCenter);
    // Offset 9 lies inside "strong" and offset 2 inside "Title", so bold must have come back on
    // its own line only.
    EXPECT_TRUE(boldAt(right, right.lineIndex(1) + 3));
    EXPECT_FALSE(boldAt(right, 2));
    ASSERT_NE(block(right, 2).textList(), nullptr);
    EXPECT_EQ(block(right, 1).textList(), nullptr);
    EXPECT_EQ(right.text(), "Title\nstrong words\nitem");

    right.setSelStart(right.lineIndex(1) + 2);
    EXPECT_TRUE(ui.BoldButton->isChecked()) << "the buttons follow the caret";
    EXPECT_TRUE(qobject_cast<QToolButton*>(ui.Panel1->widgetForAction(ui.BoldButton))->isChecked())
        << "the tool button shows it down";
    // The caret is now in the centred title, which is not bold, so both buttons have to change.
    right.setSelStart(1);
    EXPECT_TRUE(ui.CenterJButton->isChecked());
    EXPECT_FALSE(ui.BoldButton->isChecked());
    // The tool buttons followed the caret without help; the marks of the menu items are read after
    // this call.
    form.Format1Click();
    EXPECT_TRUE(ui.Center1->isChecked());
    EXPECT_FALSE(ui.LeftJustify1->isChecked());
    right.setSelStart(right.lineIndex(2));
    EXPECT_TRUE(ui.BulletButton->isChecked());
    form.Format1Click();
    EXPECT_TRUE(ui.LeftJustify1->isChecked());
    EXPECT_TRUE(ui.Bullets1->isChecked());
}

TEST_F(FormatWindow, EachFormattingCommandIsOneUndoStep) {
    openFile(makeFile("doc.rtf", kThreeParagraphs));
    selectLine(1);
    ui.BoldButton->trigger();
    ui.RightJButton->trigger();
    ui.Bullets1->trigger();
    // Undo runs backwards through the three commands: bullets, then alignment, then bold. After
    // each step the formats applied earlier must still be there, and after the third the pad
    // counts as unmodified again.
    ui.Undo1->trigger();
    EXPECT_EQ(block(right, 1).textList(), nullptr);
    EXPECT_TRUE(block(right, 1).blockFormat().alignment() & Qt::AlignRight);
    ui.Undo1->trigger();
    EXPECT_FALSE(block(right, 1).blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(boldAt(right, right.lineIndex(1)));
    ui.Undo1->trigger();
    EXPECT_FALSE(boldAt(right, right.lineIndex(1)));
    EXPECT_FALSE(right.modified());
}

// Undo and redo of a format leave the selection where it was; the buttons show the formats the
// text has now, so that the next press goes the right way.
struct FormatUndoCase {
    const char* name;
    // Pointers to members, because the table is built before any window exists; each test applies
    // them to its own ui. For Center and Bullets the command is the menu item while the mark is
    // read from the tool button.
    QAction* MainFormUi::*command;
    QAction* MainFormUi::*shows;
};

void PrintTo(const FormatUndoCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatUndo : public FormatWindow, public testing::WithParamInterface<FormatUndoCase> {
  protected:
    // Undo by the Edit menu, redo by the control's own key (there is no Redo command).
    void undo() { ui.Undo1->trigger(); }
    void redoKey() { QTest::keySequence(QApplication::focusWidget(), QKeySequence::Redo); }
};

TEST_P(FormatUndo, ButtonFollowsUndoAndRedo) {
    openFile(makeFile("doc.rtf", kThreeParagraphs));
    QAction* command = ui.*GetParam().command;
    QAction* shows = ui.*GetParam().shows;
    // With everything selected the format is the same throughout the selection, so the button has
    // one clear state to show.
    press(Qt::Key_A, Qt::ControlModifier);
    command->trigger();
    ASSERT_TRUE(shows->isChecked());
    undo();
    // The modified mark shows that the undo really happened; without that the button's state would
    // prove nothing.
    ASSERT_FALSE(right.modified()) << "undone";
    EXPECT_FALSE(shows->isChecked());
    redoKey();
    ASSERT_TRUE(right.modified()) << "redone";
    EXPECT_TRUE(shows->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FormatUndo,
    testing::Values(FormatUndoCase{"Bold", &MainFormUi::BoldButton, &MainFormUi::BoldButton},
                    FormatUndoCase{"Italic", &MainFormUi::ItalicButton, &MainFormUi::ItalicButton},
                    FormatUndoCase{"Underline", &MainFormUi::UnderlineButton,
                                   &MainFormUi::UnderlineButton},
                    FormatUndoCase{"Center", &MainFormUi::Center1, &MainFormUi::CenterJButton},
                    FormatUndoCase{"Bullets", &MainFormUi::Bullets1, &MainFormUi::BulletButton}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatWindow, TheNextStylePressAfterUndoGoesTheRightWay) {
    openFile(makeFile("doc.rtf", kThreeParagraphs));
    const auto italicAt = [this](int offset) {
        QTextCursor c(right.document());
        c.setPosition(offset + 1);
        return c.charFormat().fontItalic();
    };
    // Offset 21, inside "item". Checking it together with offset 0 shows that a command reached
    // the whole selection and not just the place of the caret.
    const int last = right.lineIndex(2) + 2;
    press(Qt::Key_A, Qt::ControlModifier);
    ui.ItalicButton->trigger();
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(italicAt(0));
    ui.BoldButton->trigger();
    EXPECT_TRUE(boldAt(right, 0));
    EXPECT_TRUE(boldAt(right, last)) << "the undone text is still selected";
    EXPECT_FALSE(italicAt(0));
    EXPECT_FALSE(ui.ItalicButton->isChecked());

    // This takes back the bold. The button must then be up, or the next press would remove bold
    // instead of applying it.
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(boldAt(right, 0));
    ui.BoldButton->trigger();
    EXPECT_TRUE(boldAt(right, 0)) << "one press after Undo";
    EXPECT_TRUE(boldAt(right, last));
    EXPECT_TRUE(ui.BoldButton->isChecked());
    ui.BoldButton->trigger();
    EXPECT_FALSE(boldAt(right, 0)) << "the button down: the next press takes bold away";
    EXPECT_FALSE(ui.BoldButton->isChecked());
}

TEST_F(FormatWindow, LeftSidesFocusDisablesTheFormatItems) {
    openFile(makeFile("doc.rtf", kThreeParagraphs));
    form.pads().splitOpened();
    left.setText("left text");
    left.show();
    left.setFocus();
    // The items depend on which side the pads hold to be active, so the test waits for that and
    // not just for the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.pads().leftSideActive(); }));
    form.Format1Click();
    for (QAction* item : {ui.LeftJustify1, ui.Center1, ui.RightJustify1, ui.Bullets1, ui.Font1,
                          ui.Margins1, ui.BoldButton, ui.LeftJButton, ui.BulletButton}) {
        // Unlike in a plain pad, where these places are hidden, they stay visible here and are
        // only disabled.
        EXPECT_TRUE(item->isVisible()) << qPrintable(item->objectName());
        EXPECT_FALSE(item->isEnabled()) << qPrintable(item->objectName());
    }
    right.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().leftSideActive(); }));
    form.Format1Click();
    EXPECT_TRUE(ui.Center1->isEnabled());
    EXPECT_TRUE(ui.Font1->isEnabled());
}

TEST_F(FormatWindow, DisplayFontOfAPlainPadComesBackForTheNextPad) {
    openFile(makeFile("a.txt", "first pad\n"));
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(16);
    prompter.fontAnswers.push_back({{}, FontChoice{chosen, Qt::black}});
    EXPECT_EQ(ui.Font1->text(), "Display &Font...");
    ui.Font1->trigger();
    EXPECT_EQ(right.defaultFont().family(), "DejaVu Serif");
    // The display font is not part of a plain file, so choosing one must not mark the pad as
    // changed.
    EXPECT_FALSE(right.modified());
    openFile(makeFile("b.txt", "second pad\n"));
    EXPECT_EQ(right.text(), "second pad\n");
    // Takes what the characters set themselves and fills the rest from the document's default
    // font, so the check holds wherever the font was put.
    const QFont shown =
        block(right, 0).charFormat().font().resolve(right.document()->defaultFont());
    EXPECT_EQ(shown.family(), "DejaVu Serif");
    EXPECT_EQ(shown.pointSize(), 16);
}

// An earlier run stored a display font; the window reads it, and stores a new one at exit.
class FontAtExit : public ShownWindow {
  protected:
    FontAtExit() { start.settings = true; }

    // The settings have to be stored before the base's SetUp(), because the window reads them when
    // it starts.
    void SetUp() override {
        storeSettings([](SettingsStore& s) {
            s.writeString("FontName", "DejaVu Sans Mono");
            s.writeInteger("FontSize", 10);
        });
        ShownWindow::SetUp();
    }
};

TEST_F(FontAtExit, ChosenDisplayFontIsOfferedAndStoredOnYes) {
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(13);
    prompter.fontAnswers.push_back({{}, FontChoice{chosen, Qt::black}});
    ui.Font1->trigger();
    // Queued before the close, as the question is asked while close() runs.
    prompter.answers.push_back(MessageButton::Yes);
    form.close();
    // Must stop the test here if nothing was asked, since the next lines index the list.
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Do you want to save Font changes?");
    EXPECT_EQ(prompter.asked[0].caption, "NOTE: Font has changed.");
    // A store opened afresh on the same file shows what was really written to disk. The earlier
    // values were DejaVu Sans Mono and 10.
    SettingsStore store(systemFileSystem(), settingsFile());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.readString("FontName"), "DejaVu Serif");
    EXPECT_EQ(store.readInteger("FontSize"), 13);
}

TEST_F(FontAtExit, NothingIsAskedWithoutAChosenFont) {
    // An empty choice stands for a cancelled dialog: opening the font dialog alone must not lead
    // to the question at exit.
    prompter.fontAnswers.push_back({{}, std::nullopt});
    ui.Font1->trigger();
    form.close();
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
