// Word wrap and the Margins dialog in the real window: +W starts wrapped, the item's check and
// the button follow each switch, and the margins reach the right side through the prompter.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "shownwindow.h"
#include "support/scriptedprompter.h"
#include "ui/statusbar.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Checks word wrap and margins through the same items, button and dialog answers a user would go
// through. Margins are queued in prompter.marginAnswers before the Margins item is triggered, and
// wrap is switched by trigger, which flips the present state. The table-driven part measures the
// layout, sets a margin, checks that the caret can still be seen, sets the margin to zero and
// measures again. The last test builds its own MainForm, because the wrap option must be in the
// command line handed to FormCreate.
class WrapMarginsWindow : public ShownWindow {};

TEST_F(WrapMarginsWindow, TheItemAndTheButtonFollowEachSwitch) {
    right.setText(QStringLiteral("some text\nmore"));
    // Position 7 is inside the first line, away from the start, so the caret's return to 0 after
    // the switch can be told from a caret that never moved.
    right.setSelStart(7);
    ui.wordwbutton->trigger();
    EXPECT_TRUE(right.wordWrap());
    EXPECT_TRUE(ui.wordwbutton->isChecked());
    // Opening the Format menu is what refreshes the item's check, so this call comes before the
    // check is read.
    form.Format1Click();
    EXPECT_TRUE(ui.Wordwrap1->isChecked());
    EXPECT_EQ(right.selStart(), 0);
    EXPECT_EQ(form.status().panelText(0), "1: 1") << "the caret's new place is shown";
    ui.Wordwrap1->trigger();
    EXPECT_FALSE(right.wordWrap());
    EXPECT_FALSE(ui.wordwbutton->isChecked());
    form.Format1Click();
    EXPECT_FALSE(ui.Wordwrap1->isChecked());
}

TEST_F(WrapMarginsWindow, MarginsAskInInchesAndApplyInPoints) {
    right.setText(QStringLiteral("plain text"));
    prompter.marginAnswers.push_back(Margins{1.5f, 0.5f});
    ui.Margins1->trigger();
    ASSERT_EQ(prompter.marginRequests.size(), 1u);
    // An inch is 72 points: 1.5 inches give 108 and 0.5 give 36. Margins belong to the view of a
    // plain text, so the modified flag must stay off.
    EXPECT_EQ(right.paragraphIndents(), (ParagraphIndents{108, 0, 36}));
    EXPECT_FALSE(right.modified());
}

// Margins of any width, then none: the text is shown exactly as before, and while a margin is
// wider than the view a column of text still shows where the caret is.
struct WideMargin {
    std::string name;
    float inches;
    // Chooses the file that is opened, RTF or plain text, and with it the editor's mode.
    bool rich;
    bool wrap;
};

void PrintTo(const WideMargin& c, std::ostream* os) {
    *os << c.name;
}

// Builds 4 widths times 2 formats times 2 wrap states, 16 rows. The parts make up names such as
// TenInchesRichWrapped, which gtest needs to be unique and free of spaces.
std::vector<WideMargin> wideMargins() {
    std::vector<WideMargin> cases;
    const std::pair<const char*, float> widths[] = {
        {"HalfInch", 0.5f}, {"TenInches", 10}, {"TwelveInches", 12}, {"SixNines", 999999}};
    for (const auto& [name, inches] : widths) {
        for (const bool rich : {false, true}) {
            for (const bool wrap : {false, true})
                cases.push_back(
                    {std::string(name) + (rich ? "Rich" : "Plain") + (wrap ? "Wrapped" : ""),
                     inches, rich, wrap});
        }
    }
    return cases;
}

class MarginAndBack : public WrapMarginsWindow, public testing::WithParamInterface<WideMargin> {
  protected:
    // Where the text is laid out: the text area, and the first paragraph's place and lines.
    struct Layout {
        QRect textArea;
        qreal paragraphX;
        int lines;
        qreal lineWidth;
        int firstLineLength;
    };
    Layout layout() {
        QApplication::processEvents();
        const QTextLayout* first = right.document()->firstBlock().layout();
        return {right.viewport()->geometry(), first->position().x(), first->lineCount(),
                first->lineAt(0).width(), first->lineAt(0).textLength()};
    }
    void margins(float left) {
        prompter.marginAnswers.push_back(Margins{left, 0});
        ui.Margins1->trigger();
        QApplication::processEvents();
    }
};

TEST_P(MarginAndBack, NoMarginShowsTheTextAsBefore) {
    const WideMargin& c = GetParam();
    QByteArray text;
    // Makes 20 paragraphs of 12 times 14 characters, 168 in each, so that wrapping has long lines
    // to work on.
    for (int i = 0; i < 20; ++i)
        text += QByteArray("words to wrap ").repeated(12) + (c.rich ? "\\par " : "\n");
    prompter.openAnswers.push_back(c.rich ? makeFile("doc.rtf", "{\\rtf1\\ansi " + text + "}")
                                          : makeFile("doc.txt", text));
    ui.Open1->trigger();
    ASSERT_EQ(right.plainTextMode(), !c.rich);
    // The button flips the state, so it is pressed just when the editor is not yet as the row
    // wants it.
    if (right.wordWrap() != c.wrap)
        ui.wordwbutton->trigger();
    ASSERT_EQ(right.selStart(), 0) << "the first paragraph takes a rich margin";
    const QSize size = right.size();
    // Kept because a margin that raised the smallest size could force the window to grow.
    const QSize smallest = right.view()->minimumSizeHint();
    const Layout before = layout();

    margins(c.inches);
    EXPECT_EQ(right.size(), size);
    EXPECT_EQ(right.view()->minimumSizeHint(), smallest);
    // The caret's rectangle is in the viewport's own coordinates, so it is compared with the
    // viewport's rect and not with its geometry in the parent.
    const QRect caret = right.cursorRect(right.textCursor());
    EXPECT_TRUE(right.viewport()->rect().contains(caret)) << "the caret's column shows";
    // Even a margin of 999999 inches must leave room for one wide letter.
    EXPECT_GE(right.viewport()->width(), right.fontMetrics().horizontalAdvance(u'W'));

    // Going back to zero must restore the measured values exactly, which would show any remainder
    // of the margin in the view or in the first paragraph.
    margins(0);
    const Layout after = layout();
    EXPECT_EQ(after.textArea, before.textArea);
    EXPECT_EQ(after.paragraphX, before.paragraphX);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_EQ(after.lineWidth, before.lineWidth);
    EXPECT_EQ(after.firstLineLength, before.firstLineLength);
    EXPECT_EQ(right.size(), size);
}

INSTANTIATE_TEST_SUITE_P(Widths, MarginAndBack, testing::ValuesIn(wideMargins()),
                         [](const auto& info) { return info.param.name; });

TEST(WrapOnTheCommandLine, PlusWStartsWrappedWithTheButtonDown) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MainForm form(systemFileSystem(), &prompter);
    // FormCreate takes the command line and comes before FormShow, the order in which the program
    // starts the window.
    form.FormCreate(dir.path(), {QStringLiteral("+W")});
    form.FormShow(QString());
    EXPECT_TRUE(form.ui().RichEdit1->wordWrap());
    EXPECT_TRUE(form.ui().wordwbutton->isChecked());
    form.Format1Click();
    EXPECT_TRUE(form.ui().Wordwrap1->isChecked());
}

} // namespace
