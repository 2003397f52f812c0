// Syntax colours on a real editor under the offscreen platform: spans from the library's own
// definitions, the lazy walk and its re-colouring after an edit, and what stays plain.
#include "editor/editor.h"
#include "views/syntaxcolours.h"
#include "views/syntaxlanguage.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Tests load a text, let SyntaxColours work on it and read the result back as roles. The colours
// sit in each block's layout formats, not in the characters' own formats, so roleAt looks there
// and matches a colour against the palette of the given paper. Colours come from two sources:
// painting gives the shown lines provisional colours at once, and an idle-time walk makes them
// exact. A test therefore calls waitDone before it expects exact roles, and showLine before it
// reads lines that may not have been painted yet.
class SyntaxColoursTest : public testing::Test {
  protected:
    Editor editor;
    // Declared after the editor it refers to, so that it is destroyed first.
    std::unique_ptr<SyntaxColours> colours;

    void SetUp() override {
        editor.resize(400, 300);
        editor.show();
        // Lines get their colours as they are painted, so the window has to be exposed before a
        // test relies on a repaint.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        colours = std::make_unique<SyntaxColours>(editor);
    }

    // The editor's plain or rich mode must be set before this call, because loadBytes reads the
    // bytes according to it.
    void open(const QString& name, const QByteArray& bytes) {
        editor.loadBytes(bytes);
        colours->setFileName(name);
        colours->setEnabled(true);
    }

    // Runs the event loop, without which the idle-time walk would not advance. It returns false
    // after 60 seconds, so callers assert the result.
    bool waitDone() {
        return QTest::qWaitFor([this] { return colours->isFinished(); }, 60000);
    }

    // Line n (from 0) at the top, painted.
    void showLine(int n) {
        // placeLineAtTop counts lines from 1, while n counts from 0 as block numbers do.
        editor.placeLineAtTop(n + 1);
        // repaint paints before it returns, unlike update; the events processed next let work
        // posted by the paint run.
        editor.viewport()->repaint();
        QCoreApplication::processEvents();
    }

    // The paper must be the one the colours were made for, or their values are not found in the
    // palette and the test fails.
    SyntaxRole roleAt(int line, int column, const QColor& paper = Qt::white) const {
        const QTextBlock block = editor.document()->findBlockByNumber(line);
        const SyntaxPalette& palette = syntaxPaletteFor(paper);
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // Ranges are half open: start 4 with length 3 covers columns 4 to 6.
            if (column < range.start || column >= range.start + range.length)
                continue;
            // The first role with this colour wins, so two roles sharing a colour could not be
            // told apart here.
            for (int role = 0; role < syntaxRoleCount; ++role)
                if (range.format.foreground().color() == palette.colours[std::size_t(role)])
                    return SyntaxRole(role);
            ADD_FAILURE() << "a colour outside the palette at " << line << ":" << column;
        }
        // No range covers the column, which is how uncoloured text looks.
        return SyntaxRole::Plain;
    }

    // Counts blocks holding at least one colour range at this moment. Lines not painted yet may
    // have none, so tests expecting 0 show the first line beforehand.
    int colouredBlocks() const {
        int n = 0;
        for (QTextBlock b = editor.document()->firstBlock(); b.isValid(); b = b.next())
            n += b.layout()->formats().isEmpty() ? 0 : 1;
        return n;
    }
};

// One probed position and not a range: line and column count from 0, the column in characters.
struct Span {
    int line;
    int column;
    SyntaxRole role;
};

struct SourceCase {
    const char* fileName;
    const char* text;
    std::vector<Span> spans;
};

class SourceColoursTest : public SyntaxColoursTest,
                          public testing::WithParamInterface<SourceCase> {};

TEST_P(SourceColoursTest, SpansComeFromTheDefinitions) {
    const SourceCase& c = GetParam();
    open(QString::fromUtf8(c.fileName), QByteArray(c.text));
    ASSERT_TRUE(waitDone());
    // Without a definition found, probes that expect Plain would pass for the wrong reason.
    EXPECT_FALSE(colours->language().isEmpty());
    for (const Span& s : c.spans)
        EXPECT_EQ(roleAt(s.line, s.column), s.role)
            << c.fileName << " " << s.line << ":" << s.column;
}

using R = SyntaxRole;
// Probes sit on the edges of spans as well as inside them. In u.c the four accented letters of the
// comment take two bytes each, so "int" at column 14 starts at byte 18, and a byte offset used as
// a column would miss it.
INSTANTIATE_TEST_SUITE_P(
    Languages, SourceColoursTest,
    testing::Values(
        SourceCase{"main.c",
                   "int main(void) {\n  /* note */\n  return \"s\" + 42;\n}\n#define X 1\n",
                   {{0, 0, R::Type},
                    {0, 4, R::Plain},
                    {1, 2, R::Comment},
                    {1, 10, R::Comment},
                    {2, 2, R::Keyword},
                    {2, 9, R::String},
                    {2, 15, R::Number},
                    {4, 0, R::Preprocessor}}},
        SourceCase{"w.cpp",
                   "class A { public: int n = 42; };\n// c\nconst char* s = \"x\";\n",
                   {{0, 0, R::Keyword},
                    {0, 6, R::Type},
                    {0, 16, R::Plain},
                    {0, 18, R::Type},
                    {0, 26, R::Number},
                    {1, 3, R::Comment},
                    {2, 0, R::Keyword},
                    {2, 17, R::String}}},
        SourceCase{
            "tool.py",
            "def f():\n    return 'x'  # c\n",
            {{0, 0, R::Keyword}, {1, 4, R::Keyword}, {1, 11, R::String}, {1, 17, R::Comment}}},
        // No extension: the #! line names the shell.
        SourceCase{"run",
                   "#!/bin/sh\nif [ -n \"$x\" ]; then echo \"x\" # c\nfi\n",
                   {{0, 0, R::Comment},
                    {1, 0, R::Keyword},
                    {1, 8, R::String},
                    {1, 16, R::Keyword},
                    {1, 32, R::Comment},
                    {2, 0, R::Keyword}}},
        // Offsets count characters, not the UTF-8 bytes the library reports.
        SourceCase{"u.c",
                   "/* ünïcødé */ int x = \"é\";\n",
                   {{0, 0, R::Comment},
                    {0, 12, R::Comment},
                    {0, 14, R::Type},
                    {0, 13, R::Plain},
                    {0, 22, R::String},
                    {0, 24, R::String},
                    {0, 25, R::Plain}}}));

TEST_F(SyntaxColoursTest, PlainTextGetsNoColours) {
    // The content is C on purpose: a guess from the text instead of the name would colour it.
    open(QStringLiteral("notes.txt"), "int main() { return 0; } /* not code */\n");
    ASSERT_TRUE(waitDone());
    showLine(0);
    EXPECT_EQ(colours->language(), QString());
    EXPECT_EQ(colouredBlocks(), 0);
}

TEST_F(SyntaxColoursTest, RichPadsAreNeverColoured) {
    // Set before loading, so that the bytes are read as RTF; the .c name alone must not bring
    // colours.
    editor.setPlainTextMode(false);
    open(QStringLiteral("code.c"), "{\\rtf1\\ansi int main() { return 0; } /* c */\\par}");
    ASSERT_TRUE(waitDone());
    showLine(0);
    EXPECT_TRUE(editor.document()->toPlainText().contains(QLatin1String("int main")));
    EXPECT_EQ(colours->language(), QString());
    EXPECT_EQ(colouredBlocks(), 0);
}

// Every line ends in a newline, so the document has one more, empty, block: 50000 lines give 50001
// blocks.
QByteArray openCommentText(int lines) {
    QByteArray text = "/* opened and never closed\n";
    for (int i = 1; i < lines; ++i)
        text += "int x = 1;\n";
    return text;
}

TEST_F(SyntaxColoursTest, AnOpenCommentReachesFarLinesAndAnEditEndsIt) {
    const int last = 49999; // line 50,000
    open(QStringLiteral("open.c"), openCommentText(50000));
    ASSERT_TRUE(waitDone());
    showLine(last);
    EXPECT_EQ(roleAt(last, 0), R::Comment);

    // "*/" typed at the start of line 2.
    editor.setSelStart(editor.lineIndex(1));
    editor.setSelText(QStringLiteral("*/"));
    ASSERT_TRUE(waitDone());
    showLine(last);
    EXPECT_EQ(roleAt(last, 0), R::Type);
    EXPECT_EQ(roleAt(1, 0), R::Comment);
    EXPECT_EQ(roleAt(1, 2), R::Type);
}

TEST_F(SyntaxColoursTest, TheLastScreenShowsAtOnceThenTurnsExact) {
    // Colours of the nearest known state first: here the start's, which the open comment
    // makes wrong, until the walk has passed the comment's opening.
    open(QStringLiteral("open.c"), openCommentText(50000));
    // There is no waitDone before this on purpose, since the first colours of a far line are what
    // is tested.
    editor.goToLastLine();
    editor.viewport()->repaint();
    // No event loop has run since loading, so the walk cannot have reached the end.
    EXPECT_FALSE(colours->isFinished());
    // The text ends in a newline, so 50001 blocks make this 49999, the last line with text.
    const int last = editor.document()->blockCount() - 2; // before the empty line
    EXPECT_EQ(roleAt(last, 0), R::Type);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(roleAt(last, 0), R::Comment); // shown, so coloured again without a scroll
}

// A keystroke waits for no pass of the library: its line's colours move with the text, and
// the idle-time walk makes them anew.
TEST_F(SyntaxColoursTest, TypingMovesTheLineColoursUntilTheWalkRedoesThem) {
    open(QStringLiteral("main.c"), "int y;\nint x; /* c */\n");
    ASSERT_TRUE(waitDone());
    editor.setSelStart(7);
    editor.setSelText(QStringLiteral("static "));
    editor.viewport()->repaint();
    // The new word has no colour of its own yet, while the old spans move by its 7 characters:
    // "int" from column 0 to 7, the comment from 7 to 14.
    EXPECT_EQ(roleAt(1, 0), R::Plain);
    EXPECT_EQ(roleAt(1, 7), R::Type);
    EXPECT_EQ(roleAt(1, 14), R::Comment);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(roleAt(1, 0), R::Keyword);
    EXPECT_EQ(roleAt(1, 7), R::Type);
    // A deletion across a coloured span keeps what lies outside it.
    editor.setSelStart(15);
    editor.setSelLength(8); // "nt x; /*"
    editor.setSelText(QString());
    EXPECT_EQ(editor.line(1), QStringLiteral("static i c */"));
    EXPECT_EQ(roleAt(1, 7), R::Type);
    EXPECT_EQ(roleAt(1, 9), R::Comment);
    ASSERT_TRUE(waitDone());
    // With the comment's opening gone, the walk finds ordinary code where the moved colour still
    // said comment.
    EXPECT_EQ(roleAt(1, 9), R::Plain);
}

TEST_F(SyntaxColoursTest, ANewLoadStartsFromTheTopState) {
    open(QStringLiteral("open.c"), openCommentText(20000));
    ASSERT_TRUE(waitDone());
    // A new text: its last screen is coloured from the start's state, not the old text's.
    editor.loadBytes(QByteArray("int y;\n").repeated(20000));
    // The text was replaced without going through open, so the colours are told to start over. The
    // comment state left from the old text would otherwise turn these lines into comments.
    colours->refresh();
    editor.goToLastLine();
    editor.viewport()->repaint();
    const int last = editor.document()->blockCount() - 2;
    EXPECT_EQ(roleAt(last, 0), R::Type);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(roleAt(last, 0), R::Type);
}

TEST_F(SyntaxColoursTest, TogglingLeavesTextModifiedAndHistory) {
    open(QStringLiteral("main.c"), "int main() {\n  return 0; /* c */\n}\n");
    editor.setSelStart(0);
    // The edit leaves an undo step and sets the modified flag, so that a change to either by the
    // colours would show.
    editor.setSelText(QStringLiteral("static "));
    const QString text = editor.text();
    const QByteArray bytes = editor.saveBytes();
    const int steps = editor.document()->availableUndoSteps();
    ASSERT_TRUE(editor.modified());
    // The characters' own formats, which the text and a printout's copy carry.
    const auto charFormatAt = [this](int position) {
        QTextCursor c(editor.document());
        c.setPosition(position);
        return c.charFormat();
    };
    // The cursor reads the character before position 8, which is the "i" of "int".
    const QTextCharFormat keywordFormat = charFormatAt(8); // inside "static int"'s "int"
    // Both switches are made twice, so that leftovers of one round would show in the next.
    for (bool on : {true, false, true, false}) {
        colours->setEnabled(on);
        ASSERT_TRUE(waitDone());
        showLine(0);
        EXPECT_EQ(colouredBlocks() > 0, on);
        EXPECT_EQ(editor.text(), text);
        EXPECT_EQ(editor.saveBytes(), bytes);
        EXPECT_TRUE(editor.modified());
        EXPECT_EQ(editor.document()->availableUndoSteps(), steps);
        EXPECT_EQ(editor.document()->availableRedoSteps(), 0);
        EXPECT_EQ(charFormatAt(8), keywordFormat);
        // A clone takes over text and character formats; colours that had slipped into the
        // document itself would appear in it.
        const std::unique_ptr<QTextDocument> copy(editor.document()->clone());
        for (QTextBlock b = copy->firstBlock(); b.isValid(); b = b.next())
            EXPECT_TRUE(b.layout()->formats().isEmpty());
    }
    // The loop ended with the colours off, so this is a real switching on, now with an unmodified
    // document.
    editor.setModified(false);
    colours->setEnabled(true);
    ASSERT_TRUE(waitDone());
    EXPECT_FALSE(editor.modified());
}

// The first paint draws colours, before any idle-time walk: formats set as the paint starts.
TEST_F(SyntaxColoursTest, ThePaintDrawsTheColours) {
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "return return return;\n";
    open(QStringLiteral("main.c"), text);
    // Taken without waiting for the walk, so any colour in the picture was set by the paint
    // itself.
    const QImage shot = editor.viewport()->grab().toImage();
    const QColor keyword = syntaxPaletteFor(Qt::white).colour(R::Keyword);
    int hits = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            hits += QColor(shot.pixel(x, y)) == keyword ? 1 : 0;
    // Just pixels of exactly the keyword colour count, and smoothed edges blend with the paper, so
    // the bound is far below the number of pixels the words cover.
    EXPECT_GT(hits, 100);
}

TEST_F(SyntaxColoursTest, DarkPaperTakesTheDarkColours) {
    open(QStringLiteral("main.c"), "int main() { return 0; }\n");
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(roleAt(0, 0), R::Type);
    const QColor dark(0x20, 0x20, 0x20);
    // The lines already carry the colours for white paper, so the change must replace them; roleAt
    // is then given the same dark paper.
    colours->setPaper(dark);
    showLine(0);
    EXPECT_EQ(roleAt(0, 0, dark), R::Type);
    EXPECT_EQ(roleAt(0, 13, dark), R::Keyword);
}

TEST_F(SyntaxColoursTest, AHugeSingleLineStaysPlain) {
    QByteArray line;
    // No newline is added, so the five million characters form a single block.
    while (line.size() < 5'000'000)
        line += "int x = 1; /* c */ ";
    open(QStringLiteral("big.c"), line);
    ASSERT_TRUE(waitDone());
    showLine(0);
    // The language is recognised, so the missing colours come from the line's length and not from
    // an unknown file type.
    EXPECT_EQ(colours->language(), QStringLiteral("c.lang"));
    EXPECT_EQ(colouredBlocks(), 0);
    // Typing into it keeps it plain.
    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("x"));
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(colouredBlocks(), 0);
}

TEST_F(SyntaxColoursTest, ALongLineAmongShortOnesStaysPlainAlone) {
    // The middle line has 10010 characters and stays plain even at its "int"; the line after it
    // must still be coloured.
    open(QStringLiteral("long.c"), "int a;\nint b = " + QByteArray(10001, '1') + ";\nint c;\n");
    ASSERT_TRUE(waitDone());
    showLine(0);
    EXPECT_EQ(roleAt(0, 0), R::Type);
    EXPECT_EQ(roleAt(1, 0), R::Plain);
    EXPECT_EQ(roleAt(2, 0), R::Type);
}

// The bytes are a QByteArray because a plain C string would end at the first NUL.
struct BadCase {
    const char* name;
    QByteArray bytes;
};

class BadInputTest : public SyntaxColoursTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadInputTest, ShownPlain) {
    open(QStringLiteral("bad.c"), GetParam().bytes);
    ASSERT_TRUE(waitDone());
    showLine(0);
    EXPECT_EQ(colouredBlocks(), 0) << GetParam().name;
    EXPECT_FALSE(editor.modified());
}

// The explicit lengths 22 and 4 count the NUL in. The second text has it behind 3000 empty lines,
// so looking at the beginning alone would not find it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadInputTest,
    testing::Values(BadCase{"nul", QByteArray("int a;\nint b;\0/* c */\n", 22)},
                    BadCase{"nul far down",
                            "int a;\n" + QByteArray(3000, '\n') + QByteArray("x\0y\n", 4)},
                    BadCase{"not UTF-8", "int a = \"\xff\xfe\";\n/* c */\n"}));

TEST_F(SyntaxColoursTest, BrokenOrMissingDefinitionsShowPlain) {
    QTemporaryDir definitions;
    QFile map(definitions.filePath(QStringLiteral("lang.map")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // The .c entry leads to a definition that cannot be parsed, the .py entry to one that is never
    // written. Closing the file puts the map on disk before it is read.
    map.write("c = broken.lang\npy = missing.lang\n");
    map.close();
    QFile broken(definitions.filePath(QStringLiteral("broken.lang")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("keyword = \"(unclosed\nstate comment start \n");
    broken.close();
    for (const char* name : {"a.c", "a.py"}) {
        // A separate object with its own definitions directory; the fixture's one stays without a
        // file name and is not switched on in this test.
        SyntaxColours own(editor, definitions.path());
        editor.loadBytes("int main() { return 0; }\n");
        own.setFileName(QString::fromLatin1(name));
        own.setEnabled(true);
        // waitDone would ask the fixture's object, so the wait is written out for this one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return own.isFinished(); }, 10000));
        showLine(0);
        EXPECT_EQ(own.language(), QString()) << name;
        EXPECT_EQ(colouredBlocks(), 0) << name;
    }
}

} // namespace
