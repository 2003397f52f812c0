// The line-number gutter of a shown editor: one number per text line, wrapped or not, where the
// line starts; its width from the count of lines; the text area after it; the caret's number.
#include "editortesting.h"

#include "editor/linenumbers.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

class Gutter : public ::testing::Test {
  protected:
    void SetUp() override {
        showLaidOut(editor);
        editor.setLineNumbersShown(true);
    }
    LineNumbers& gutter() const { return *editor.view()->findChild<LineNumbers*>(); }
    QList<int> numbers() const {
        QList<int> shown;
        for (const LineNumbers::Number& n : gutter().shownNumbers())
            shown << n.line;
        return shown;
    }
    // The baseline of a line's first visual line, in the viewport's pixels.
    qreal baselineOf(int line) const {
        const QTextBlock block = editor.document()->findBlockByNumber(line);
        QTextCursor at(block);
        const QTextLine first = block.layout()->lineAt(0);
        return editor.cursorRect(at).top() + first.ascent();
    }
    Editor editor;
};

TEST_F(Gutter, OneNumberPerTextLineWhereItStartsWhenWrapped) {
    editor.setWordWrap(true);
    const QString longLine = QString(QStringLiteral("word ")).repeated(60);
    editor.setText(QStringLiteral("first\n") + longLine + QStringLiteral("\nthird\n") + longLine +
                   QStringLiteral("\nlast"));
    QApplication::processEvents();
    ASSERT_GT(editor.document()->findBlockByNumber(1).layout()->lineCount(), 2);
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5}));
    for (const LineNumbers::Number& n : gutter().shownNumbers())
        EXPECT_NEAR(n.baseline, baselineOf(n.line - 1), 1.0) << n.line;
}

TEST_F(Gutter, NumbersScrollWithTheText) {
    editor.setWordWrap(false);
    editor.setText(numberedLines(300));
    QApplication::processEvents();
    editor.lineScroll(120);
    const QList<int> shown = numbers();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), 121);
    EXPECT_EQ(shown.last() - shown.first() + 1, shown.size());
    EXPECT_GE(shown.size(), 15);
    EXPECT_NEAR(gutter().shownNumbers().first().baseline, baselineOf(120), 1.0);
}

// 99 lines have two digits, 100 three: one Enter widens the gutter and the text area moves on
// with it; undoing the Enter narrows it again.
TEST_F(Gutter, WidensFrom99To100LinesAndBack) {
    editor.setText(numberedLines(99));
    QApplication::processEvents();
    const int narrow = gutter().width();
    const int textLeft = editor.viewport()->geometry().left();
    editor.setSelStart(0);
    pressKey(editor.view(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    ASSERT_EQ(editor.lineCount(), 100);
    EXPECT_GT(gutter().width(), narrow);
    EXPECT_EQ(editor.viewport()->geometry().left() - textLeft, gutter().width() - narrow);
    editor.undo();
    QApplication::processEvents();
    ASSERT_EQ(editor.lineCount(), 99);
    EXPECT_EQ(gutter().width(), narrow);
    EXPECT_EQ(editor.viewport()->geometry().left(), textLeft);
}

// The format rectangle and the plain margins start after the gutter, and stay so across a new
// text, word wrap and new margins; without the gutter the text area is where it was.
TEST_F(Gutter, TheTextAreaStartsAfterIt) {
    editor.setText(numberedLines(20));
    editor.setFormatRect(QRect(2, 2, 300, 250));
    const auto textLeft = [this] { return editor.viewport()->geometry().left(); };
    const auto gutterRight = [this] { return gutter().geometry().right() + 1; };
    const int withGutter = textLeft();
    EXPECT_TRUE(gutter().isVisible());
    EXPECT_EQ(gutter().geometry().top(), editor.viewport()->geometry().top());
    EXPECT_EQ(gutter().geometry().height(), editor.viewport()->height());
    EXPECT_GE(withGutter, gutterRight());
    editor.setText(numberedLines(30));
    editor.setWordWrap(false);
    EXPECT_EQ(textLeft(), withGutter);
    editor.setParagraphIndents(36, 0, 0); // half an inch
    const int indented = textLeft();
    EXPECT_GT(indented, withGutter);
    editor.setLineNumbersShown(false);
    EXPECT_FALSE(gutter().isVisible());
    EXPECT_EQ(indented - textLeft(), gutter().width());
}

// The caret's number is bold where the text can be edited, never on a read-only side.
TEST_F(Gutter, TheCaretsNumberIsBoldWhereTheTextIsEditable) {
    editor.setText(numberedLines(10));
    editor.setSelStart(editor.lineIndex(3));
    const auto bold = [this] {
        QList<int> lines;
        for (const LineNumbers::Number& n : gutter().shownNumbers())
            if (n.bold)
                lines << n.line;
        return lines;
    };
    EXPECT_EQ(bold(), QList<int>{4});
    pressKey(editor.view(), Qt::Key_Down);
    EXPECT_EQ(bold(), QList<int>{5});
    editor.setReadOnly(true);
    EXPECT_TRUE(bold().isEmpty());
}

// A screen reader reads the text, without numbers.
TEST_F(Gutter, IsNoPartOfTheTextAScreenReaderReads) {
    const QString text = QStringLiteral("alpha\nbeta");
    editor.setText(text);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(editor.view());
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* reading = face->textInterface();
    ASSERT_NE(reading, nullptr);
    const QString read = reading->text(0, reading->characterCount());
    EXPECT_EQ(QString(read).replace(QChar::ParagraphSeparator, u'\n'), text);
    QAccessibleInterface* numbers = QAccessible::queryAccessibleInterface(&gutter());
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->textInterface(), nullptr);
    EXPECT_TRUE(numbers->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(numbers->text(QAccessible::Value).isEmpty());
}

// The rich view numbers its paragraphs too.
TEST_F(Gutter, ARichTextIsNumberedToo) {
    editor.setPlainTextMode(false);
    editor.setText(QStringLiteral("one\ntwo\nthree"));
    QApplication::processEvents();
    EXPECT_EQ(numbers(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(gutter().isVisible());
    EXPECT_GE(editor.viewport()->geometry().left(), gutter().geometry().right() + 1);
}

} // namespace
