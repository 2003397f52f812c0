// The font command: the selection's font in a rich text or a plain selection, and the display
// font of a whole plain text, which later plain pads and the left side take too.
#include "formattingfixture.h"

#include <QScrollBar>
#include <QTextBlock>

namespace {

// Has no newline at the end, so count lines make exactly count blocks, numbered from 0: 300 gives
// blocks 0 to 299.
QString numberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1 of the text").arg(i);
    return lines.join(u'\n');
}

// Builds what the dialog hands back: a font and a colour, black and not bold unless a test says
// otherwise.
FontChoice choice(const char* family, int points, QColor color = Qt::black, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSize(points);
    f.setBold(bold);
    return {f, color};
}

// A long plain text with no selection, scrolled and with its caret far from the start, so a
// restyling that resets either one is noticed.
class DisplayFontTest : public FormattingTest {
  protected:
    void SetUp() override {
        FormattingTest::SetUp();
        // The editor needs a size and must be shown, or the first visible line would mean little.
        right.resize(400, 200);
        right.show();
        right.setText(numberedLines(300));
        right.setSelStart(right.lineIndex(120) + 4);
        // Comes after the caret is placed, so that moving the caret cannot undo the scroll.
        right.lineScroll(100);
        QApplication::processEvents();
        // Guards the fixture itself: at the top of the text, a check that the scroll position is
        // kept would pass for nothing.
        ASSERT_GT(right.firstVisibleLine(), 50);
    }
};

TEST_F(DisplayFontTest, RestylesTheWholePlainTextWithoutAnEdit) {
    const int caret = right.selStart();
    const int top = right.firstVisibleLine();
    // An answer has two parts: the choices applied while the dialog is open, then the closing one,
    // where nullopt stands for Cancel.
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 17, Qt::black, true)});
    formatting->Font1Click({});
    ASSERT_EQ(prompter.fontRequests.size(), 1u);
    // The first line, the caret's line and the last one, to show that the whole text is reached
    // and not just the visible part.
    for (int line : {0, 120, 299}) {
        const QTextBlock block = right.document()->findBlockByNumber(line);
        // What the block's format leaves unset is filled from the document's default font. The
        // check thus sees the font in effect, whether the command put it in the blocks or in the
        // default.
        const QFont shown = block.charFormat().font().resolve(right.document()->defaultFont());
        EXPECT_EQ(shown.family(), "DejaVu Serif") << "line " << line;
        EXPECT_EQ(shown.pointSize(), 17) << "line " << line;
        EXPECT_TRUE(shown.bold()) << "line " << line;
    }
    // The display font is a look and not content, so it may neither mark the text modified nor
    // leave an undo step.
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(right.canUndo());
    EXPECT_EQ(right.selStart(), caret);
    EXPECT_EQ(right.firstVisibleLine(), top);
    EXPECT_EQ(displayFont.ChosenFontName, "DejaVu Serif");
    EXPECT_EQ(displayFont.ChosenFontSize, 17);
    EXPECT_TRUE(displayFont.ChosenBold);
    EXPECT_TRUE(shows(StyleBit::Bold)) << "the style buttons take the dialog's style";
    EXPECT_EQ(formatRectUpdates, 1);
}

TEST_F(DisplayFontTest, KeepsAModifiedTextModified) {
    // The other half of the rule: restyling must put the flag back as it was, not just clear it.
    right.setSelText(QStringLiteral("typed"));
    ASSERT_TRUE(right.modified());
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 12)});
    formatting->Font1Click({});
    EXPECT_TRUE(right.modified());
}

TEST_F(DisplayFontTest, CancelChoosesNothing) {
    const QFont before = right.defaultFont();
    prompter.fontAnswers.push_back({{}, std::nullopt});
    formatting->Font1Click({});
    EXPECT_EQ(right.defaultFont(), before);
    // The name stays empty as long as no display font has been chosen, which later tests rely on
    // too.
    EXPECT_TRUE(displayFont.ChosenFontName.isEmpty());
    EXPECT_EQ(formatRectUpdates, 1);
}

TEST_F(DisplayFontTest, StartsFromTheTextsFont) {
    right.setDefaultFont(font("DejaVu Sans Mono", 11));
    prompter.fontAnswers.push_back({{}, std::nullopt});
    formatting->Font1Click({});
    ASSERT_EQ(prompter.fontRequests.size(), 1u);
    EXPECT_EQ(prompter.fontRequests[0].start.font.family(), "DejaVu Sans Mono");
    EXPECT_EQ(prompter.fontRequests[0].start.font.pointSize(), 11);
}

TEST_F(DisplayFontTest, NextPlainPadTakesTheChosenFont) {
    // Family and size both differ from the dialog's answer, so 15 points in the new pad can only
    // come from the chosen font and not from the options' 9.
    options.FontName = QStringLiteral("DejaVu Sans Mono");
    options.FontSize = 9;
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 15)});
    formatting->Font1Click({});
    Editor next;
    ResetEditor(next, displayFont, options);
    next.setText(QStringLiteral("later pad"));
    const QFont shown = next.document()->findBlockByNumber(0).charFormat().font().resolve(
        next.document()->defaultFont());
    EXPECT_EQ(shown.family(), "DejaVu Serif");
    EXPECT_EQ(shown.pointSize(), 15);
}

// The left side's state before the command, and whether it should take the font.
struct LeftCase {
    const char* name;
    bool shown;
    const char* fileName;
    bool plain;
    bool restyled;
};

class DisplayFontLeft : public DisplayFontTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(DisplayFontLeft, ReachesAShownPlainLeftSide) {
    const LeftCase& c = GetParam();
    left.setPlainTextMode(c.plain);
    // Starts at 9 points, so 19 afterwards is proof of the command's work.
    left.setDefaultFont(font("DejaVu Sans Mono", 9));
    left.setText(numberedLines(40));
    left.setSelStart(left.lineIndex(30));
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 19)});
    formatting->Font1Click({&left, c.shown, QString::fromLatin1(c.fileName)});
    // Compares two truths, so one line checks both the restyled cases and those left alone.
    EXPECT_EQ(left.defaultFont().pointSize() == 19, c.restyled);
    EXPECT_EQ(left.selStart(), left.lineIndex(30));
    EXPECT_FALSE(left.modified());
}

// The left side takes the font only if it is shown, in plain mode and without an RTF name. The
// name counts by itself: "letter.RTF" is passed over even in plain mode. An empty name is no
// obstacle.
INSTANTIATE_TEST_SUITE_P(
    Formatting, DisplayFontLeft,
    ::testing::Values(LeftCase{"PlainFile", true, "/d/notes.txt", true, true},
                      LeftCase{"NoFileYet", true, "", true, true},
                      LeftCase{"RichFileInAnyCase", true, "/d/letter.Rtf", false, false},
                      LeftCase{"RtfNameShownAsPlain", true, "/d/letter.RTF", true, false},
                      LeftCase{"SplitClosed", false, "/d/notes.txt", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormattingTest, PlainSelectionChangesOnlyItsLookAndIsNeverSaved) {
    right.setText(QStringLiteral("keep this plain\n"));
    const QByteArray before = right.saveBytes();
    // Offsets 5 to 8, the word "this". The spaces at 4 and 9 are checked below as the untouched
    // neighbours.
    select(5, 4);
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 24, Qt::blue)});
    formatting->Font1Click({});
    EXPECT_EQ(fontAt(5).pointSize(), 24);
    EXPECT_EQ(formatAt(5).foreground().color(), QColor(Qt::blue));
    EXPECT_NE(fontAt(4).pointSize(), 24);
    EXPECT_NE(fontAt(9).pointSize(), 24);
    // A selection in plain text is styled locally, so later pads must not inherit its font.
    EXPECT_TRUE(displayFont.ChosenFontName.isEmpty()) << "no display font";
    // Colour and size have no place in a plain file: the bytes to be saved are the same as before.
    EXPECT_EQ(right.saveBytes(), before);
}

TEST_F(FormattingTest, RichSelectionTakesTheChosenFontAndColour) {
    rich(QStringLiteral("rich words here"));
    // Offsets 5 to 9, "words", so 9 is the last character changed and 4 the one just before.
    select(5, 5);
    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 22, Qt::darkGreen, true)});
    formatting->Font1Click({});
    EXPECT_EQ(fontAt(5).family(), "DejaVu Serif");
    EXPECT_EQ(fontAt(9).pointSize(), 22);
    EXPECT_TRUE(fontAt(9).bold());
    EXPECT_EQ(formatAt(9).foreground().color(), QColor(Qt::darkGreen));
    EXPECT_NE(fontAt(4).pointSize(), 22);
    EXPECT_TRUE(shows(StyleBit::Bold));
    EXPECT_EQ(formatting->tag(StyleBit::Bold), 1);
    EXPECT_TRUE(right.modified());
    // Family, size, bold and colour are undone together. Setting them as separate edits would
    // leave more to undo.
    right.undo();
    EXPECT_FALSE(right.canUndo()) << "one step";
}

TEST_F(FormattingTest, ApplyTakesEffectAtOnceAndCancelKeepsIt) {
    rich(QStringLiteral("rich words here"));
    select(0, 4);
    // One choice is applied and then the dialog is cancelled: Cancel ends the dialog but does not
    // take back what Apply did.
    prompter.fontAnswers.push_back({{choice("DejaVu Serif", 18, Qt::red, true)}, std::nullopt});
    formatting->Font1Click({});
    EXPECT_EQ(fontAt(0).pointSize(), 18);
    EXPECT_EQ(formatAt(3).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(fontAt(3).bold());
    EXPECT_TRUE(shows(StyleBit::Bold)) << "the buttons take the dialog's style after Cancel too";
    EXPECT_TRUE(right.modified());
}

TEST_F(FormattingTest, RequestStartsFromTheSelectionsStart) {
    rich(QStringLiteral("ab"));
    QTextCharFormat start;
    start.setFontPointSize(31);
    start.setForeground(QColor(Qt::magenta));
    // Formats only "a", so the selection of "ab" is mixed and the request has to take its first
    // character's 31 points and magenta. The final check also needs this setup to leave the text
    // unmodified.
    preformat(0, 1, start);
    select(0, 2);
    prompter.fontAnswers.push_back({{}, std::nullopt});
    formatting->Font1Click({});
    ASSERT_EQ(prompter.fontRequests.size(), 1u);
    EXPECT_EQ(prompter.fontRequests[0].start.font.pointSize(), 31);
    EXPECT_EQ(prompter.fontRequests[0].start.color, QColor(Qt::magenta));
    EXPECT_FALSE(right.modified()) << "Cancel changes nothing";
}

// An empty text has no character to carry a format, so the font goes to the editor's default
// instead.
TEST_F(FormattingTest, EmptyRichTextTakesTheDialogsFontAsItsOwnEvenOnCancel) {
    rich(QString());
    prompter.fontAnswers.push_back({{}, std::nullopt});
    right.setDefaultFont(font("DejaVu Sans", 10));
    formatting->Font1Click({});
    EXPECT_EQ(right.defaultFont().family(), "DejaVu Sans");

    prompter.fontAnswers.push_back({{}, choice("DejaVu Serif", 26)});
    formatting->Font1Click({});
    EXPECT_EQ(right.defaultFont().family(), "DejaVu Serif");
    EXPECT_EQ(right.defaultFont().pointSize(), 26);
    // Typing shows that the new default really reaches text entered afterwards.
    right.setSelText(QStringLiteral("x"));
    EXPECT_EQ(fontAt(0).pointSize(), 26);
}

} // namespace
