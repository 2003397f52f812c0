// View position, format rectangle and paragraph indents of a shown, laid-out editor.
#include "editortesting.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>

namespace {

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

// Wrapping is off so that one text line is one row, which lets these tests compare scroll
// positions with line numbers directly.
class View : public testing::Test {
  protected:
    void SetUp() override {
        editor.setWordWrap(false);
        showLaidOut(editor);
        editor.setText(numberedLines(200));
        QApplication::processEvents();
    }
    // An estimate by whole line heights that leaves out the document's margins, so the tests that
    // use it allow some slack.
    int visibleLines() const {
        return editor.viewport()->height() / editor.fontMetrics().lineSpacing();
    }
    // Takes the text nearest to the lowest pixel row, so a line cut off by the bottom edge counts
    // as well; below the last line the answer is the last line.
    int bottomLine() const {
        return editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).blockNumber();
    }
    Editor editor;
};

TEST_F(View, ShowsAboutTwentyLines) {
    EXPECT_GE(visibleLines(), 15);
    EXPECT_LE(visibleLines(), 25);
    EXPECT_EQ(editor.firstVisibleLine(), 0);
}

TEST_F(View, LineScrollBringsTheLineToTheTop) {
    // Scrolling is relative to the present top line: 0 + 99 = 99, then 99 - 50 = 49, then 49 + 1 =
    // 50.
    editor.lineScroll(99);
    EXPECT_EQ(editor.firstVisibleLine(), 99);
    editor.lineScroll(-50);
    EXPECT_EQ(editor.firstVisibleLine(), 49);
    editor.lineScroll(1);
    EXPECT_EQ(editor.firstVisibleLine(), 50);
}

TEST_F(View, GoToLineSequenceShowsTheLineAtTheTop) {
    editor.lineScroll(30);
    const int n = 100; // 1-based line number
    editor.lineScroll(n - editor.firstVisibleLine() - 1);
    const int top = editor.firstVisibleLine();
    // The caret goes to a line that is already in sight, so placing it must not scroll the view
    // again; the last check holds it to that.
    editor.setSelStart(editor.lineIndex(top));
    EXPECT_EQ(top, n - 1);
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), n - 1);
    EXPECT_EQ(editor.firstVisibleLine(), n - 1);
}

TEST_F(View, ScrollStopsAtTheEnds) {
    editor.lineScroll(100000);
    const int top = editor.firstVisibleLine();
    EXPECT_EQ(bottomLine(), 199);
    // Scrolling stops once the last line is in sight, not when it reaches the top: with 20 visible
    // lines the top must be beyond 177, yet below 199. The further scroll by 5 then has no effect.
    EXPECT_GT(top, 199 - visibleLines() - 2);
    EXPECT_LT(top, 199);
    editor.lineScroll(5);
    EXPECT_EQ(editor.firstVisibleLine(), top);
    editor.lineScroll(-100000);
    EXPECT_EQ(editor.firstVisibleLine(), 0);
}

TEST_F(View, SetSelStartScrollsTheCaretIntoView) {
    editor.setSelStart(editor.lineIndex(150));
    const int top = editor.firstVisibleLine();
    EXPECT_LE(top, 150);
    EXPECT_GE(bottomLine(), 150);
    // A start of -1 puts the caret at the end of the text, and the view has to follow it there.
    editor.setSelStart(-1);
    EXPECT_EQ(editor.selStart(), editor.length());
    EXPECT_EQ(bottomLine(), 199);
}

TEST_F(View, MoveCaretDownGoesOneLineDown) {
    editor.setSelStart(editor.lineIndex(3) + 2);
    editor.moveCaretDown();
    EXPECT_EQ(editor.selStart(), editor.lineIndex(4) + 2);
    // On the last line there is nowhere further down to go, so the caret must stay on that line.
    editor.setSelStart(editor.lineIndex(199));
    editor.moveCaretDown();
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), 199);
}

// A long text is laid out lazily: scrolling far past the laid-out part still lands exactly.
TEST(ViewLongText, LineScrollBeyondTheLaidOutPart) {
    Editor editor;
    editor.setWordWrap(false);
    showLaidOut(editor);
    editor.loadBytes(numberedLines(20000).toUtf8());
    editor.lineScroll(15000);
    EXPECT_EQ(editor.firstVisibleLine(), 15000);
    editor.lineScroll(1000000);
    const int top = editor.firstVisibleLine();
    EXPECT_EQ(editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).blockNumber(),
              19999);
    EXPECT_LT(top, 19999);
    // Fifty lines are about twice what the view shows, so this bound only rules out stopping well
    // short of the end.
    EXPECT_GT(top, 19950);
}

TEST(ViewWrapped, MoveCaretDownLeavesAWrappedLine) {
    Editor editor;
    editor.setWordWrap(true);
    showLaidOut(editor);
    editor.setText(QString(QStringLiteral("word ")).repeated(200) + QStringLiteral("\nnext\nlast"));
    QApplication::processEvents();
    editor.setSelStart(0);
    editor.moveCaretDown();
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), 1);
    editor.moveCaretDown();
    editor.moveCaretDown();
    EXPECT_EQ(editor.lineFromChar(editor.selStart()), 2);
}

// ---- format rectangle ----------------------------------------------------------------------

QPoint inEditor(const Editor& editor, int offset) {
    // The format rectangle is measured from the editor's own corner while cursorRect is relative
    // to the viewport, so the point is mapped. The result therefore also moves when the viewport
    // is shifted inside the editor.
    QTextCursor cursor(editor.document());
    cursor.setPosition(offset);
    return editor.viewport()->mapTo(&editor, editor.cursorRect(cursor).topLeft());
}

TEST(FormatRect, TextStartsAtTheRectanglesCorner) {
    Editor editor;
    editor.setWordWrap(false);
    showLaidOut(editor);
    editor.setText(QStringLiteral("abc\ndef"));
    // A QRect built from two points includes both corners, so right() is 380 here and not 379.
    editor.setFormatRect(QRect(QPoint(20, 15), QPoint(380, 296)));
    QApplication::processEvents();
    const QPoint first = inEditor(editor, 0);
    EXPECT_NEAR(first.x(), 20, 1);
    EXPECT_NEAR(first.y(), 15, 1);
    EXPECT_EQ(editor.formatRect(), QRect(QPoint(20, 15), QPoint(380, 296)));
}

TEST(FormatRect, WrappedTextEndsAtTheRightEdge) {
    Editor editor;
    editor.setWordWrap(true);
    showLaidOut(editor);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("some words to wrap around the edge ");
    editor.setText(text);
    // The right edge is 400 - 18 - 2 - 60 = 320, far enough in that the wrap must come from the
    // rectangle and not from the view's own edge.
    const QRect rect(QPoint(2, 2), QPoint(400 - 18 - 2 - 60, 300 - 4));
    editor.setFormatRect(rect);
    QApplication::processEvents();
    // The case is only worth testing with the scroll bar taking room from the text, so the test
    // stops if the text is too short to bring it up.
    ASSERT_TRUE(editor.verticalScrollBar()->isVisible());
    int right = 0;
    // The rightmost caret place over several rows shows where lines break. It may not pass the
    // edge, and it must come within three letter widths of it, so wrapping far too early fails
    // too.
    for (int offset = 0; offset < 400; ++offset)
        right = std::max(right, inEditor(editor, offset).x());
    EXPECT_LE(right, rect.right());
    EXPECT_GT(right, rect.right() - 3 * editor.fontMetrics().horizontalAdvance(u'w'));
    EXPECT_NEAR(inEditor(editor, 0).x(), 2, 1);
}

TEST(FormatRect, SurvivesLoadingAndResizing) {
    Editor editor;
    editor.setWordWrap(false);
    showLaidOut(editor);
    editor.setFormatRect(QRect(QPoint(12, 10), QPoint(396, 296)));
    editor.loadBytes("loaded\ntext");
    editor.resize(500, 200);
    QApplication::processEvents();
    EXPECT_NEAR(inEditor(editor, 0).x(), 12, 1);
    EXPECT_NEAR(inEditor(editor, 0).y(), 10, 1);
}

// ---- paragraph indents ---------------------------------------------------------------------

// Rich text: indents are block formats of the selected paragraphs.
TEST(ParagraphIndents, IndentEveryLineOfTheSelectedParagraphs) {
    Editor editor;
    editor.setPlainTextMode(false);
    editor.setWordWrap(true);
    showLaidOut(editor);
    editor.setText(QString(QStringLiteral("wrapped words ")).repeated(40) +
                   QStringLiteral("\nnext"));
    QApplication::processEvents();
    const int plainX = inEditor(editor, 0).x();
    editor.setSelStart(3);
    editor.setParagraphIndents(72, 0, 24);
    QApplication::processEvents();

    EXPECT_EQ(editor.paragraphIndents(), (ParagraphIndents{72, 0, 24}));
    // The shift is compared with 72 itself, unlike the plain text margins below, which are scaled
    // by the screen's resolution.
    EXPECT_NEAR(inEditor(editor, 0).x(), plainX + 72, 1);
    const QTextLayout* layout = editor.document()->begin().layout();
    // lineAt(1) needs a second row, so the wrap is asserted first. Its textStart counts from the
    // start of the block, which is also the document offset because this is the first block.
    ASSERT_GT(layout->lineCount(), 1);
    EXPECT_NEAR(inEditor(editor, layout->lineAt(1).textStart()).x(), plainX + 72, 1);
    // The next paragraph was not selected.
    EXPECT_NEAR(inEditor(editor, editor.lineIndex(1)).x(), plainX, 1);
}

TEST(ParagraphIndents, LeftIndentMovesTheFurtherLines) {
    Editor editor;
    editor.setPlainTextMode(false);
    editor.setText(QStringLiteral("a\nb\nc"));
    editor.selectAllText();
    editor.setParagraphIndents(10, 20, 5);
    for (int n = 0; n < 3; ++n) {
        // The caret is put on each line in turn, so the indents are read back from every paragraph
        // and not from the selection as a whole.
        editor.setSelStart(editor.lineIndex(n));
        EXPECT_EQ(editor.paragraphIndents(), (ParagraphIndents{10, 20, 5}));
    }
}

TEST(ParagraphIndents, AreOneUndoStepInRichText) {
    Editor editor;
    editor.setPlainTextMode(false);
    editor.setText(QStringLiteral("a\nb"));
    editor.selectAllText();
    editor.setParagraphIndents(48, 0, 0);
    EXPECT_TRUE(editor.modified());
    // A single undo must clear both paragraphs, so the second one is checked; with nothing left to
    // undo, setText has not left a step either.
    editor.undo();
    editor.setSelStart(editor.lineIndex(1));
    EXPECT_EQ(editor.paragraphIndents().first, 0);
    EXPECT_FALSE(editor.canUndo());
}

// Plain text: the margins are the view's, for every line whatever is selected, 72 points to the
// inch at the screen's logical resolution; the text and its undo history are untouched.
TEST(PlainMargins, InsetTheWholeTextAndAreNoEdit) {
    Editor editor;
    editor.setWordWrap(true);
    showLaidOut(editor);
    editor.loadBytes(QString(QStringLiteral("wrapped words ")).repeated(40).toUtf8() +
                     "\r\nnext\r\n");
    QApplication::processEvents();
    // The left and right extents are taken before the margins are set, since the later checks
    // compare against them.
    const int plainX = inEditor(editor, 0).x();
    int plainRight = 0;
    for (int offset = 0; offset < editor.lineLength(0); ++offset)
        plainRight = std::max(plainRight, inEditor(editor, offset).x());
    editor.setSelStart(3);
    editor.setSelLength(2);
    editor.setParagraphIndents(72, 0, 36);
    QApplication::processEvents();

    // 72 points are one inch and 36 half of one: at 96 dots per inch the text moves in by 96
    // pixels on the left and at least 48 on the right.
    const int inch = editor.logicalDpiX();
    EXPECT_EQ(editor.paragraphIndents(), (ParagraphIndents{72, 0, 36}));
    EXPECT_NEAR(inEditor(editor, 0).x(), plainX + inch, 1);
    // Only two characters of the first line are selected, yet the second line must move as well.
    EXPECT_NEAR(inEditor(editor, editor.lineIndex(1)).x(), plainX + inch, 1);
    int right = 0;
    for (int offset = 0; offset < editor.lineLength(0); ++offset)
        right = std::max(right, inEditor(editor, offset).x());
    EXPECT_LE(right, plainRight - inch / 2);
    EXPECT_FALSE(editor.modified());
    EXPECT_FALSE(editor.canUndo());
    // The bytes have to match down to the CR LF line ends.
    EXPECT_EQ(editor.saveBytes(),
              QString(QStringLiteral("wrapped words ")).repeated(40).toUtf8() + "\r\nnext\r\n");

    editor.setParagraphIndents(0, 0, 0);
    QApplication::processEvents();
    EXPECT_NEAR(inEditor(editor, 0).x(), plainX, 1);
}

// Margins wider than the view leave it one column of text, through resizes too, and once gone
// leave the text area as it was: it is worked out from the view, never from what they left.
TEST(PlainMargins, WiderThanTheViewLeaveAColumnAndNoTrace) {
    Editor editor;
    editor.setWordWrap(true);
    showLaidOut(editor);
    editor.setText(QString(QStringLiteral("wrapped words ")).repeated(40));
    editor.setFormatRect(QRect(QPoint(2, 2), QPoint(380, 296)));
    QApplication::processEvents();
    const QRect natural = editor.viewport()->geometry();
    const int column = editor.fontMetrics().horizontalAdvance(u'W');
    // Twelve inches on each side, far more than the view's whole width.
    editor.setParagraphIndents(72 * 12, 0, 72 * 12);
    QApplication::processEvents();
    EXPECT_GE(editor.viewport()->width(), column);
    EXPECT_LE(editor.viewport()->geometry().right(), natural.right());
    editor.resize(200, 300);
    QApplication::processEvents();
    EXPECT_GE(editor.viewport()->width(), column);
    EXPECT_LE(editor.viewport()->geometry().right(), editor.width());
    // The size goes back to 400 by 300 before the margins are cleared, because the geometry
    // recorded at the start belongs to that size.
    editor.resize(400, 300);
    editor.setParagraphIndents(0, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(editor.viewport()->geometry(), natural);
}

} // namespace

TEST(FormatRect, IsNoEditOfTheText) {
    // Run on an untouched text and on an edited one: the rectangle must neither set the flag and
    // the undo history nor clear them.
    for (const bool typedFirst : {false, true}) {
        Editor editor;
        showLaidOut(editor);
        if (typedFirst) {
            editor.setSelText(QStringLiteral("typed"));
            ASSERT_TRUE(editor.canUndo());
        }
        editor.setFormatRect(QRect(QPoint(2, 2), QPoint(380, 296)));
        EXPECT_EQ(editor.modified(), typedFirst);
        EXPECT_EQ(editor.canUndo(), typedFirst);
        if (typedFirst) {
            editor.undo();
            EXPECT_TRUE(editor.isEmpty()) << "the typing is still the step to undo";
        }
    }
}
