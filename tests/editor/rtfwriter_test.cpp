// The RTF writer seen from outside: the bytes it writes (ASCII, LF, short lines, balanced
// groups), and what readers make of them: pandoc's document tree for text, emphasis and lists;
// unrtf's HTML (read back through Qt's HTML parser) for fonts, sizes, colours and alignment;
// our own reader for everything, twice over, as swap files go. Indents have no independent
// reader installed here, so their control words are checked as written.
#include "editor/rtf.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A character format written as a chain: Format().bold().points(20).
struct Format : QTextCharFormat {
    // Returning *this by reference lets the calls chain, which the void setters of QTextCharFormat
    // don't allow. The struct adds no data of its own, so copying it into a plain QTextCharFormat
    // parameter loses nothing.
    Format& set(int property, const QVariant& value) {
        setProperty(property, value);
        return *this;
    }
    Format& bold() { return set(FontWeight, int(QFont::Bold)); }
    Format& italic() { return set(FontItalic, true); }
    Format& underline() { return set(TextUnderlineStyle, int(SingleUnderline)); }
    Format& strike() { return set(FontStrikeOut, true); }
    // The FontFamilies property holds a list, which is why shown() and the unrtf test read the
    // family back as the first entry of a string list.
    Format& family(const QString& name) { return set(FontFamilies, QStringList(name)); }
    Format& points(qreal size) { return set(FontPointSize, size); }
    // A QBrush built from a colour has a solid pattern, so an explicit black differs from an unset
    // colour, whose style is Qt::NoBrush. The tests rest on that difference to tell black text
    // from text in the automatic colour.
    Format& colour(const QColor& c) { return set(ForegroundBrush, QBrush(c)); }
    Format& marked(const QColor& c) { return set(BackgroundBrush, QBrush(c)); }
    Format& vertical(VerticalAlignment a) { return set(TextVerticalAlignment, int(a)); }
};

using Build = void (*)(QTextCursor&);

// A document in a known default font, filled by the row's builder.
std::unique_ptr<QTextDocument> makeDocument(Build build) {
    auto document = std::make_unique<QTextDocument>();
    // The family and size are fixed here so that results don't depend on the machine's application
    // font. "DejaVu Sans" and 11 come back as expected values in the FormatRow table, so a change
    // here must be made there too.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    build(cursor);
    return document;
}

void plainBlock(QTextCursor& c) {
    // insertBlock() without arguments would copy the current paragraph and character formats, and
    // with them alignment, margins, list membership and bold. Passing default formats makes the
    // new paragraph leave a list and start plain.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

struct Tool {
    // Keeps an absent program, for which a test is skipped, apart from a program that ran and
    // printed nothing.
    bool missing = false;
    QByteArray output;
};

// Runs an installed converter on the RTF in a file of a fresh temporary folder; a converter
// that fails on our output fails the test.
Tool runOnRtf(const QString& program, QStringList arguments, const QByteArray& rtf) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {true, {}};
    // The folder and the file in it are deleted when dir goes out of scope, so the converter has
    // to finish before this function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("written.rtf"));
    QFile out(file);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // can't be used in a function that returns a Tool.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(rtf) == rtf.size()) << "writing";
    // Closing flushes the buffered bytes to disk; without it the converter could read a truncated
    // file.
    out.close();
    QProcess process;
    // The arguments were taken by value, so appending the file name changes this function's copy.
    // The name goes last, after the converter's options.
    process.start(path, arguments << file);
    // The limit is 60000 ms, one minute. The wait comes first in the condition because exit status
    // and exit code mean something only once the process has ended; a timeout or a failed start
    // makes it false and fails the test.
    EXPECT_TRUE(process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return {false, process.readAllStandardOutput()};
}

// Must be expanded in the test body itself, since GTEST_SKIP returns from the function it stands
// in. The program has to be a string literal because it is joined to its neighbours by literal
// concatenation.
#define SKIP_WITHOUT(tool, program)                                                                \
    if ((tool).missing)                                                                            \
    GTEST_SKIP() << program " is not installed (apt-get install " program ")"

// pandoc's tree as one string per paragraph, emphasis as HTML-like tags, list items with a
// "* " (bullets) or "# " (numbers) in front.
QString flattenInlines(const QJsonArray& inlines);

// Calls flattenInlines for the content and is called by it, so nested emphasis nests its tags:
// Strong around Emph around "bold" gives <b><i>bold</i></b>. Both strings go into one arg() call,
// so a "%1" occurring in the text is not replaced in turn.
QString wrapped(const char* tag, const QJsonValue& content) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), flattenInlines(content.toArray()));
}

// Walks the inline nodes in order and recurses into those that hold further inlines. A node type
// without a branch is written as its name in angle brackets, so an unexpected node makes the
// comparison fail instead of vanishing from the text.
QString flattenInlines(const QJsonArray& inlines) {
    QString text;
    for (const QJsonValue& v : inlines) {
        const QJsonObject node = v.toObject();
        const QString t = node.value(u"t").toString();
        // The shape of the content depends on the type: a string for Str, an array of inlines for
        // Strong and its kin, and a pair of attributes and content for Code and Span, hence the
        // at(1) there. Space and the breaks have no content and don't use it.
        const QJsonValue c = node.value(u"c");
        if (t == u"Str")
            text += c.toString();
        else if (t == u"Space" || t == u"SoftBreak")
            text += u' ';
        else if (t == u"LineBreak")
            text += QChar::LineSeparator;
        else if (t == u"Strong")
            text += wrapped("b", c);
        else if (t == u"Emph")
            text += wrapped("i", c);
        else if (t == u"Underline")
            text += wrapped("u", c);
        else if (t == u"Strikeout")
            text += wrapped("s", c);
        else if (t == u"Superscript")
            text += wrapped("sup", c);
        else if (t == u"Subscript")
            text += wrapped("sub", c);
        else if (t == u"Code")
            text += "<code>" + c.toArray().at(1).toString() + "</code>";
        else if (t == u"Span")
            text += flattenInlines(c.toArray().at(1).toArray());
        else
            text += "<" + t + ">";
    }
    return text;
}

// Appends to paragraphs instead of returning a list, so nested calls add their entries in document
// order. The prefix grows with each list level: a paragraph in a bullet list inside a numbered
// list starts with "# * ".
void flattenBlocks(const QJsonArray& blocks, const QString& prefix, QStringList& paragraphs) {
    for (const QJsonValue& v : blocks) {
        const QJsonObject node = v.toObject();
        const QString t = node.value(u"t").toString();
        const QJsonValue c = node.value(u"c");
        if (t == u"Para" || t == u"Plain") {
            paragraphs << prefix + flattenInlines(c.toArray());
        } else if (t == u"BulletList" || t == u"OrderedList") {
            // A bullet list's content is the array of items itself, while an ordered list's is a
            // pair with the numbering attributes first. Each item is in turn an array of blocks,
            // so an item of two paragraphs gives two entries with the same prefix.
            const QJsonArray items = t == u"BulletList" ? c.toArray() : c.toArray().at(1).toArray();
            for (const QJsonValue& item : items)
                flattenBlocks(item.toArray(), prefix + (t == u"BulletList" ? "* " : "# "),
                              paragraphs);
        } else if (t == u"Div") {
            // A Div is a pair of attributes and blocks. It leaves no trace in the result: its
            // blocks are listed as if they stood outside it.
            flattenBlocks(c.toArray().at(1).toArray(), prefix, paragraphs);
        } else {
            paragraphs << prefix + "<" + t + ">";
        }
    }
    // Runs split by a change pandoc does not show, such as a font, come as neighbours.
    static const QRegularExpression seam(QStringLiteral("</(\\w+)><\\1>"));
    // A tag that closes and opens again at once is dropped: "<b>a</b><b>b</b>" becomes
    // "<b>ab</b>". Text between the two tags, even a single space, keeps them apart.
    for (QString& p : paragraphs)
        p.remove(seam);
}

// What pandoc 2.17 makes of a surrogate pair: two replacement characters.
QString asPandoc217(const QStringList& paragraphs) {
    QString text = paragraphs.join(u'\n');
    // A character outside the BMP is two UTF-16 units, and each half is replaced on its own, so
    // U+1F600 becomes two U+FFFD. Text without surrogates comes back as it was.
    for (QChar& c : text)
        if (c.isSurrogate())
            c = QChar::ReplacementCharacter;
    return text;
}

// unrtf's HTML as a document of Qt's own HTML reader.
std::unique_ptr<QTextDocument> throughUnrtf(const QByteArray& html) {
    auto seen = std::make_unique<QTextDocument>();
    seen->setHtml(QString::fromUtf8(html));
    return seen;
}

// Blanks of any kind (unrtf writes a tab as no-break spaces and a break) as one space.
QString squeezed(QString text) {
    // Without Unicode properties turned on, \s matches ASCII blanks only, so the no-break space,
    // the line and paragraph separators and the object replacement character are listed by hand.
    static const QRegularExpression blanks(
        QStringLiteral("[\\s\\x{00A0}\\x{2028}\\x{2029}\\x{FFFC}]+"));
    // A run of blanks becomes one space and the ends are trimmed, so "first", an empty paragraph
    // and "second" compare as "first second". What is left to compare is the words and their
    // order, not the paragraph breaks.
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The document as a reader should show it: list items with their label.
QString shownText(const QTextDocument& document) {
    // Builds the expected side of the unrtf comparison. A disc item gets a bullet character as its
    // label, an item of another style the label Qt computes, so the numbered row reads "steps 1.
    // first 2. second".
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString label;
        if (const QTextList* list = b.textList())
            label = list->format().style() == QTextListFormat::ListDisc ? QStringLiteral("\u2022 ")
                                                                        : list->itemText(b) + " ";
        lines << label + b.text();
    }
    return squeezed(lines.join(u' '));
}

// --- The writer's bytes and pandoc's reading, over documents of every kind ---

struct DocumentRow {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores, as gtest requires.
    const char* name;
    // A plain function pointer, so a builder lambda can't capture anything. Each test calls it
    // anew on a fresh document, and no state passes from one test to the next.
    Build build;
    QStringList pandoc; // paragraphs as flattenBlocks writes them
};

// gtest prints a parameter with this operator; without it a failure would show the row's raw bytes
// instead of its name.
std::ostream& operator<<(std::ostream& os, const DocumentRow& row) {
    return os << row.name;
}

class WrittenDocument : public testing::TestWithParam<DocumentRow> {};

TEST_P(WrittenDocument, IsAsciiInShortLfLinesAndBalancedGroups) {
    const QByteArray rtf = writeRtf(*makeDocument(GetParam().build));
    // The scan below takes for granted that the output opens with the document's group, so the
    // test stops here if it doesn't.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.left(80).constData();
    qsizetype lineStart = 0;
    int depth = 0;
    // Stays -1 until the outermost group closes, then holds the position of its closing brace.
    qsizetype closedAt = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // Plain char may be signed, in which case a byte of 0x80 or more would be negative and
        // pass the ASCII check below. The cast keeps its value between 128 and 255.
        const unsigned char c = static_cast<unsigned char>(rtf[i]);
        ASSERT_LT(c, 0x80) << "byte " << i;
        ASSERT_NE(c, '\r') << "byte " << i;
        if (c == '\n') {
            // The length is counted without the line feed itself, so 200 bytes followed by a line
            // feed still pass.
            ASSERT_LE(i - lineStart, 200) << "line ending at byte " << i;
            lineStart = i + 1;
        } else if (c == '\\') {
            ++i; // an escaped brace or backslash is no group
        } else if (c == '{') {
            ASSERT_EQ(closedAt, -1) << "text after the document's group";
            ++depth;
        } else if (c == '}') {
            ASSERT_GT(depth, 0) << "byte " << i;
            // The depth returns to zero at the brace that matches the first one. A later opening
            // brace then fails the check above, and a later closing brace fails because the depth
            // is no longer above zero.
            if (--depth == 0)
                closedAt = i;
        }
    }
    // The loop measures a line when it meets its line feed, so what follows the last one is
    // measured here; after a final line feed that is 0 bytes.
    EXPECT_LE(rtf.size() - lineStart, 200);
    EXPECT_EQ(depth, 0);
    // Exactly one line feed may follow the document's group. Had the group never closed, closedAt
    // + 1 would be 0 and the whole output would be compared, which fails as well.
    EXPECT_EQ(rtf.mid(closedAt + 1), "\n");
}

TEST_P(WrittenDocument, PandocReadsTheTextEmphasisAndLists) {
    const QByteArray rtf = writeRtf(*makeDocument(GetParam().build));
    const Tool pandoc = runOnRtf(QStringLiteral("pandoc"), {"-f", "rtf", "-t", "json"}, rtf);
    SKIP_WITHOUT(pandoc, "pandoc");
    QStringList paragraphs;
    flattenBlocks(QJsonDocument::fromJson(pandoc.output).object().value(u"blocks").toArray(), {},
                  paragraphs);
    // The exact comparison comes first, so a pandoc that reads surrogate pairs properly is held to
    // the real text. The weaker comparison decides between a skip and the failure below; a
    // difference elsewhere in the text still fails.
    if (paragraphs != GetParam().pandoc && paragraphs.join(u'\n') == asPandoc217(GetParam().pandoc))
        GTEST_SKIP() << "this pandoc reads a surrogate pair as two U+FFFD; the rest matches";
    EXPECT_EQ(paragraphs, GetParam().pandoc);
}

TEST_P(WrittenDocument, UnrtfReadsTheText) {
    const auto document = makeDocument(GetParam().build);
    const Tool unrtf = runOnRtf(QStringLiteral("unrtf"), {"--html"}, writeRtf(*document));
    SKIP_WITHOUT(unrtf, "unrtf");
    // Both sides go through squeezed(), since HTML and the document break and space the same text
    // differently.
    EXPECT_EQ(squeezed(throughUnrtf(unrtf.output)->toPlainText()), shownText(*document));
}

// A character's format as a reader shows it, the document's default font filled in.
struct ShownFormat {
    // Holds resolved values rather than raw properties, so a run that names the default font and
    // one that leaves the font unset compare equal, as they look the same.
    QString family;
    qreal points;
    QString colour;     // empty: the automatic colour
    QString background; // empty: none
    bool bold, italic, underline, strike;
    int vertical;
    // Compares member by member, with exact equality for the size. RTF counts font sizes in half
    // points, so the sizes in the rows are multiples of 0.5: 9.5 points is 19 half points and
    // comes back unchanged.
    bool operator==(const ShownFormat&) const = default;
};

// Found by gtest through the argument's type, so a mismatch prints as readable formats and not as
// bytes.
void PrintTo(const ShownFormat& f, std::ostream* os) {
    *os << f.family.toStdString() << ' ' << f.points << "pt " << f.colour.toStdString() << " on "
        << f.background.toStdString() << (f.bold ? " bold" : "") << (f.italic ? " italic" : "")
        << (f.underline ? " underline" : "") << (f.strike ? " strike" : "") << " v" << f.vertical;
}

ShownFormat shown(const QTextCharFormat& f, const QFont& defaultFont) {
    // With no family set the list is empty and value(0) gives an empty string, which the next
    // statement replaces by the default family. The size is tested with hasProperty instead,
    // because an unset size reads as 0.
    QString family = f.fontFamilies().toStringList().value(0);
    return {family.isEmpty() ? defaultFont.family() : family,
            f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                      : defaultFont.pointSizeF(),
            f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name(),
            f.background().style() == Qt::NoBrush ? QString() : f.background().color().name(),
            f.fontWeight() >= QFont::Bold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            int(f.verticalAlignment())};
}

// Every character's shown format, in document order.
std::vector<ShownFormat> shownFormats(const QTextDocument& document) {
    // A fragment's format is repeated once for each of its UTF-16 units, so fragments of 4 and 3
    // units give 7 entries. Two documents that cut the same text into different fragments
    // therefore still compare equal. Empty paragraphs add nothing.
    std::vector<ShownFormat> formats;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            formats.insert(formats.end(), std::size_t(it.fragment().length()),
                           shown(it.fragment().charFormat(), document.defaultFont()));
    return formats;
}

// A paragraph's alignment, margins (points) and list as a reader shows them.
QString shownParagraph(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    QString list = QStringLiteral("none");
    if (const QTextList* l = b.textList()) {
        const auto style = l->format().style();
        // Disc, circle and square all count as "bullet", so a change from one to another is not a
        // difference here. Other styles appear as their enum number, which keeps decimal apart
        // from, say, letters.
        list = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                       style == QTextListFormat::ListSquare
                   ? QStringLiteral("bullet")
                   : QString::number(int(style));
    }
    // The mask drops vertical alignment flags. List items report 0 for left margin and first line,
    // which takes those two out of the comparison; the indent tests further down check the control
    // words a list item gets.
    return QStringLiteral("align %1 left %2 first %3 right %4 list %5")
        .arg(int(f.alignment() &
                 (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)))
        .arg(b.textList() ? 0 : f.leftMargin())
        .arg(b.textList() ? 0 : f.textIndent())
        .arg(f.rightMargin())
        .arg(list);
}

std::unique_ptr<QTextDocument> readBack(const QByteArray& rtf, const QFont& defaultFont) {
    auto read = std::make_unique<QTextDocument>();
    // Must be the font of the written document: shown() fills in unset families and sizes from
    // each document's own default, so another font here would make equal text look different.
    read->setDefaultFont(defaultFont);
    QString error;
    EXPECT_TRUE(readRtf(rtf, *read, &error)) << error.toStdString();
    return read;
}

TEST_P(WrittenDocument, OurReaderReadsBackTheTextAndFormats) {
    const auto document = makeDocument(GetParam().build);
    const auto read = readBack(writeRtf(*document), document->defaultFont());
    // The raw text keeps no-break spaces, line separators and paragraph separators as they are,
    // where toPlainText() would turn them into ordinary spaces and line feeds and hide a loss.
    ASSERT_EQ(read->toRawText(), document->toRawText());
    // The paragraph loop at the end walks both documents side by side and checks only the written
    // one for its end, so the counts have to agree first.
    ASSERT_EQ(read->blockCount(), document->blockCount());
    const std::vector<ShownFormat> written = shownFormats(*document);
    const std::vector<ShownFormat> seen = shownFormats(*read);
    // Guards the indexing below, which uses one index for both vectors.
    ASSERT_EQ(seen.size(), written.size());
    // ASSERT stops at the first character that differs; in the row of 10000 letters, EXPECT could
    // report each one.
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(seen[i], written[i]) << "character " << i;
    for (QTextBlock w = document->begin(), r = read->begin(); w.isValid();
         w = w.next(), r = r.next())
        EXPECT_EQ(shownParagraph(r), shownParagraph(w)) << "paragraph " << w.blockNumber();
}

// Swap files are written and read again many times; the second writing must not drift.
TEST_P(WrittenDocument, WritingWhatWasReadGivesTheSameBytes) {
    const auto document = makeDocument(GetParam().build);
    const auto once = readBack(writeRtf(*document), document->defaultFont());
    // The baseline is the writing of a document already read back, not the writing of the built
    // one. The first pass may therefore settle on another spelling of the same content, but from
    // then on reading and writing must reproduce the bytes exactly.
    const QByteArray first = writeRtf(*once);
    const auto twice = readBack(first, document->defaultFont());
    EXPECT_EQ(writeRtf(*twice), first);
}

// The expected text for the row that switches format at each character: 2 pairs give
// "<b>a</b>b<b>a</b>b". The plain b between the tags keeps flattenBlocks from joining the bold
// runs.
QString alternatingBold(int pairs) {
    QString s;
    for (int i = 0; i < pairs; ++i)
        s += QStringLiteral("<b>a</b>b");
    return s;
}

// Each row runs through all the WrittenDocument tests, so a new row needs its pandoc paragraphs
// but no other expectation. The long rows exceed the 200 byte line limit many times over, with
// blanks, without blanks, and in characters that can't be written as ASCII directly.
INSTANTIATE_TEST_SUITE_P(
    Rtf, WrittenDocument,
    testing::Values(
        DocumentRow{"Empty", [](QTextCursor&) {}, {}},
        DocumentRow{
            "PlainWords", [](QTextCursor& c) { c.insertText("one two three"); }, {"one two three"}},
        DocumentRow{"EachEmphasis",
                    [](QTextCursor& c) {
                        c.insertText("plain ");
                        c.insertText("bold", Format().bold());
                        // The empty format matters: insertText without one goes on in the cursor's
                        // current format, and the space would be bold like the word before it.
                        c.insertText(" ", {});
                        c.insertText("italic", Format().italic());
                        c.insertText(" ", {});
                        c.insertText("under", Format().underline());
                        c.insertText(" ", {});
                        c.insertText("struck", Format().strike());
                        c.insertText(" end", {});
                    },
                    {"plain <b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> end"}},
        DocumentRow{"EmphasisEndsAtTheParagraph",
                    [](QTextCursor& c) {
                        c.insertText("bold", Format().bold().italic());
                        // The new paragraph starts with a default character format, so "next" must
                        // come out plain although no text ends the emphasis within the first
                        // paragraph.
                        plainBlock(c);
                        c.insertText("next");
                    },
                    {"<b><i>bold</i></b>", "next"}},
        DocumentRow{"SuperscriptAndSubscript",
                    [](QTextCursor& c) {
                        c.insertText("x");
                        c.insertText("2", Format().vertical(QTextCharFormat::AlignSuperScript));
                        c.insertText(" H", {});
                        c.insertText("2", Format().vertical(QTextCharFormat::AlignSubScript));
                        c.insertText("O", {});
                    },
                    {"x<sup>2</sup> H<sub>2</sub>O"}},
        DocumentRow{"MonospacedFontIsCode",
                    [](QTextCursor& c) {
                        c.insertText("see ");
                        c.insertText("int x;", Format().family("Courier New"));
                    },
                    {"see <code>int x;</code>"}},
        DocumentRow{"BracesAndBackslashes",
                    [](QTextCursor& c) { c.insertText("a{b}c\\d \\par {\\b x}"); },
                    {"a{b}c\\d \\par {\\b x}"}},
        DocumentRow{"LatinGreekAndCjk",
                    [](QTextCursor& c) {
                        // The accented e and the euro sign exist in code page 1252, which the
                        // header names, while the Greek, the Chinese and the ligature don't, so
                        // the row covers characters on both sides of that line.
                        c.insertText(QStringLiteral("caf\u00E9 \u03A9\u03BC\u03AD\u03B3\u03B1 "
                                                    "\u4E2D\u6587 \u20AC5 \uFB01"));
                    },
                    {QStringLiteral("caf\u00E9 \u03A9\u03BC\u03AD\u03B3\u03B1 \u4E2D\u6587 "
                                    "\u20AC5 \uFB01")}},
        DocumentRow{"EmojiOutsideTheBmp",
                    [](QTextCursor& c) {
                        // Both characters lie above U+FFFF and take two UTF-16 units each. This is
                        // the row for which the pandoc test has its surrogate fallback.
                        c.insertText(QStringLiteral("smile \U0001F600 and \U0001D11E clef"));
                    },
                    {QStringLiteral("smile \U0001F600 and \U0001D11E clef")}},
        DocumentRow{"TabLineSeparatorAndNoBreakSpace",
                    [](QTextCursor& c) { c.insertText(QStringLiteral("a\tb\u2028c\u00A0d")); },
                    // pandoc reads a tab as a space
                    {QStringLiteral("a b\u2028c\u00A0d")}},
        DocumentRow{"EmptyParagraphsBetween",
                    [](QTextCursor& c) {
                        c.insertText("first");
                        plainBlock(c);
                        // With the one before it this leaves an empty paragraph in the middle, and
                        // the call after "second" leaves another at the end. The document has four
                        // paragraphs; pandoc shows two, while the reading by our own reader must
                        // keep all four.
                        plainBlock(c);
                        c.insertText("second");
                        plainBlock(c);
                    },
                    // pandoc drops empty paragraphs
                    {"first", "second"}},
        DocumentRow{"BulletList",
                    [](QTextCursor& c) {
                        c.insertText("before");
                        // insertList starts a new paragraph and makes it the first item, so
                        // "before" stays outside the list.
                        c.insertList(QTextListFormat::ListDisc);
                        c.insertText("one");
                        // Here the plain insertBlock() is wanted: it copies the paragraph format,
                        // list membership included, so "two" becomes the second item.
                        c.insertBlock();
                        c.insertText("two", Format().bold());
                        plainBlock(c);
                        c.insertText("after");
                    },
                    {"before", "* one", "* <b>two</b>", "after"}},
        DocumentRow{"NumberedList",
                    [](QTextCursor& c) {
                        c.insertText("steps");
                        c.insertList(QTextListFormat::ListDecimal);
                        c.insertText("first");
                        // The document ends inside the list, so this row also covers a list that
                        // no ordinary paragraph follows.
                        c.insertBlock();
                        c.insertText("second");
                    },
                    {"steps", "# first", "# second"}},
        DocumentRow{"FontsSizesAndColours",
                    [](QTextCursor& c) {
                        c.insertText("serif", Format().family("DejaVu Serif").points(20));
                        // Each insertion brings its whole format, so this run returns to the
                        // default family rather than keeping the serif one. 9.5 points tests a
                        // size that is not a whole number.
                        c.insertText(" small", Format().points(9.5).colour(QColor(200, 16, 32)));
                        // Looks like the automatic colour but is set explicitly. Our reader has to
                        // give back "#000000" here and no colour for the plain text at the end.
                        c.insertText(" black", Format().colour(Qt::black));
                        c.insertText(" marked", Format().marked(QColor(255, 255, 0)));
                        // The font's name holds an umlaut, a euro sign and braces, all of which
                        // must be escaped wherever the name is written, or the output would break
                        // the ASCII and balanced group checks.
                        c.insertText(" odd",
                                     Format().family(QStringLiteral("Schrift \u00C4\u20AC{x}")));
                        c.insertText(" plain", {});
                    },
                    {"serif small black marked odd plain"}},
        DocumentRow{"AlignmentsAndIndents",
                    [](QTextCursor& c) {
                        QTextBlockFormat f;
                        f.setAlignment(Qt::AlignHCenter);
                        // The first paragraph already exists in an empty document, so its format
                        // is set in place; the later ones are inserted with theirs.
                        c.setBlockFormat(f);
                        c.insertText("centred");
                        f.setAlignment(Qt::AlignRight);
                        f.setRightMargin(7.2);
                        c.insertBlock(f);
                        c.insertText("right");
                        // Starts from a fresh format, since f would otherwise carry the right
                        // margin of 7.2 into the next paragraph.
                        f = QTextBlockFormat();
                        f.setAlignment(Qt::AlignJustify);
                        f.setLeftMargin(36);
                        // Negative, so the first line starts 18 points left of the others: at 36 -
                        // 18 = 18 points, with the rest at 36.
                        f.setTextIndent(-18);
                        c.insertBlock(f);
                        c.insertText("justified and hanging");
                        f = QTextBlockFormat();
                        f.setTextIndent(24);
                        c.insertBlock(f);
                        c.insertText("first line in");
                        plainBlock(c);
                        c.insertText("plain");
                    },
                    {"centred", "right", "justified and hanging", "first line in", "plain"}},
        DocumentRow{"LongParagraphWithoutSpaces",
                    [](QTextCursor& c) { c.insertText(QString(10000, u'x')); },
                    {QString(10000, u'x')}},
        DocumentRow{
            "LongParagraphOfWords",
            [](QTextCursor& c) { c.insertText(QStringLiteral("word ").repeated(2000) + "end"); },
            {QStringLiteral("word ").repeated(2000) + "end"}},
        DocumentRow{
            "LongParagraphOfCjk",
            [](QTextCursor& c) { c.insertText(QStringLiteral("\u6F22\u5B57").repeated(2000)); },
            {QStringLiteral("\u6F22\u5B57").repeated(2000)}},
        DocumentRow{"FormatChangeAtEveryCharacter",
                    [](QTextCursor& c) {
                        // 1000 rounds give 2000 runs of one character, so a format change comes
                        // between any two neighbours.
                        for (int i = 0; i < 1000; ++i) {
                            c.insertText("a", Format().bold());
                            c.insertText("b", {});
                        }
                    },
                    {alternatingBold(1000)}}),
    [](const testing::TestParamInfo<DocumentRow>& info) { return std::string(info.param.name); });

// --- Fonts, sizes, colours and emphasis as unrtf reports them ---

struct FormatRow {
    const char* name;
    Build build;
    const char* word; // a word of the document whose format is checked
    // The family, size and colour are those the word must show after defaults are filled in, so
    // rows that set none of them name the values from makeDocument.
    QString family;
    qreal points;
    const char* colour; // "#rrggbb", or empty for the automatic colour
    bool bold;
    bool italic;
    bool underline;
};

std::ostream& operator<<(std::ostream& os, const FormatRow& row) {
    return os << row.name;
}

class WrittenFormat : public testing::TestWithParam<FormatRow> {};

TEST_P(WrittenFormat, UnrtfSeesTheFontSizeColourAndStyle) {
    const FormatRow& row = GetParam();
    const Tool unrtf =
        runOnRtf(QStringLiteral("unrtf"), {"--html"}, writeRtf(*makeDocument(row.build)));
    SKIP_WITHOUT(unrtf, "unrtf");
    const auto seen = throughUnrtf(unrtf.output);
    // The search returns the first match from the start and ignores case, so the word must not
    // occur earlier in the row's text.
    const QTextCursor found = seen->find(QString::fromUtf8(row.word));
    ASSERT_FALSE(found.isNull()) << seen->toPlainText().toStdString();
    // The format of the word's first and of its last character.
    for (const int position : {found.selectionStart() + 1, found.selectionEnd()}) {
        QTextCursor at(seen.get());
        // charFormat() describes the character before the cursor, so the first position is one
        // past the word's start. For "target" in "before target after" the positions are 8 and 13,
        // covering the t at either end; a format that starts late or stops early shows up.
        at.setPosition(position);
        const QTextCharFormat f = at.charFormat();
        SCOPED_TRACE(position);
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), row.family);
        EXPECT_EQ(f.fontPointSize(), row.points);
        const QString colour =
            f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name();
        // Tests the first character of the string, so an empty string takes the branch for the
        // automatic colour.
        if (*row.colour)
            EXPECT_EQ(colour, QLatin1String(row.colour));
        else // unrtf writes the automatic colour as black
            EXPECT_TRUE(colour.isEmpty() || colour == u"#000000") << colour.toStdString();
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, row.bold);
        EXPECT_EQ(f.fontItalic(), row.italic);
        EXPECT_EQ(f.fontUnderline(), row.underline);
    }
}

// A sentence in which the middle word takes the row's format.
void withMiddleWord(QTextCursor& c, const QTextCharFormat& f) {
    c.insertText("before ");
    c.insertText("target", f);
    // The empty format returns the text to the defaults. Rows that check "after" rely on it to
    // show that the writer ends the middle word's format.
    c.insertText(" after", {});
}

// The rows come in two kinds: those that look at "target" check that a format is switched on, and
// those that look at "after" check that it is switched off again.
INSTANTIATE_TEST_SUITE_P(
    Rtf, WrittenFormat,
    testing::Values(
        FormatRow{"DocumentDefaultFont", [](QTextCursor& c) { c.insertText("only default"); },
                  "default", "DejaVu Sans", 11, "", false, false, false},
        FormatRow{
            "FamilyAndSize",
            [](QTextCursor& c) { withMiddleWord(c, Format().family("Courier New").points(20)); },
            "target", "Courier New", 20, "", false, false, false},
        FormatRow{"SizeWithoutFamilyKeepsTheDefaultFamily",
                  [](QTextCursor& c) { withMiddleWord(c, Format().points(15)); }, "target",
                  "DejaVu Sans", 15, "", false, false, false},
        FormatRow{"Colour",
                  [](QTextCursor& c) { withMiddleWord(c, Format().colour(QColor(200, 16, 32))); },
                  "target", "DejaVu Sans", 11, "#c81020", false, false, false},
        FormatRow{"AfterAColourTheAutomaticColour",
                  [](QTextCursor& c) { withMiddleWord(c, Format().colour(Qt::blue)); }, "after",
                  "DejaVu Sans", 11, "", false, false, false},
        FormatRow{"AfterAFontTheDefaultFont",
                  [](QTextCursor& c) {
                      withMiddleWord(c, Format().family("Liberation Serif").points(20));
                  },
                  "after", "DejaVu Sans", 11, "", false, false, false},
        FormatRow{"BoldItalicUnderlineTogether",
                  [](QTextCursor& c) { withMiddleWord(c, Format().bold().italic().underline()); },
                  "target", "DejaVu Sans", 11, "", true, true, true},
        FormatRow{"EmphasisOffAfterward",
                  [](QTextCursor& c) { withMiddleWord(c, Format().bold().italic().underline()); },
                  "after", "DejaVu Sans", 11, "", false, false, false},
        FormatRow{
            "EverythingInTheSecondParagraph",
            [](QTextCursor& c) {
                c.insertText("first", Format().bold().points(20));
                // The new paragraph takes over bold and 20 points from the first, but the text
                // that follows brings its own complete format, so "second" is expected at 13
                // points and not bold.
                c.insertBlock();
                c.insertText(
                    "second",
                    Format().italic().family("DejaVu Serif").points(13).colour(QColor(0, 128, 0)));
            },
            "second", "DejaVu Serif", 13, "#008000", false, true, false}),
    [](const testing::TestParamInfo<FormatRow>& info) { return std::string(info.param.name); });

// --- Paragraph alignment as unrtf reports it ---

struct AlignmentRow {
    const char* name;
    Qt::Alignment alignment;
    const char* html; // how unrtf writes it
};

std::ostream& operator<<(std::ostream& os, const AlignmentRow& row) {
    return os << row.name;
}

// The alignment unrtf gives the text at the first occurrence of word: from the <center> or
// <div align=...> elements open there. (Qt's HTML reader joins the text after a <div> to it.)
QString unrtfAlignmentAt(const QString& html, const QString& word) {
    // The captures are the slash of a closing tag, the element's name and its attributes.
    static const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)([^>]*)>"));
    static const QRegularExpression align(QStringLiteral("align=\"(\\w+)\""));
    QStringList open; // alignment of each open element, empty for other elements
    // Kept in step with open: entry i of both lists describes the same element, the innermost
    // last. An opening tag appends to both and a closing tag cuts both to the same length.
    QStringList names;
    // The end of the last tag handled. The text between here and the next tag is what gets
    // searched for the word.
    qsizetype at = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Leaving the loop before this tag is applied keeps the lists as they stand at the word.
        // The word has to lie in one stretch of text, because a tag in its middle would split it.
        if (html.mid(at, m.capturedStart() - at).contains(word))
            break;
        at = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        // Elements without a closing tag, such as <br>, are added too and stay until an element
        // around them closes. They carry no alignment, so they don't affect the result.
        if (m.captured(1).isEmpty()) {
            names << name;
            open << (name == u"center" ? QStringLiteral("center")
                     : name == u"div"  ? align.match(m.captured(3)).captured(1)
                                       : QString());
        } else if (const qsizetype i = names.lastIndexOf(name); i >= 0) {
            // Cuts off the matching element along with whatever was opened inside it and not
            // closed. A closing tag without an opening one finds no index and is ignored.
            names.resize(i);
            open.resize(i);
        }
    }
    // Goes from the innermost element outwards, so a <div align="right"> inside a <center> gives
    // "right", while elements without an alignment are passed over.
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        if (!open[i].isEmpty())
            return open[i];
    return QStringLiteral("left");
}

class WrittenAlignment : public testing::TestWithParam<AlignmentRow> {};

TEST_P(WrittenAlignment, UnrtfSeesTheAlignmentOfItsParagraphOnly) {
    QTextDocument document;
    QTextCursor c(&document);
    c.insertText("above");
    QTextBlockFormat aligned;
    aligned.setAlignment(GetParam().alignment);
    c.insertBlock(aligned);
    c.insertText("aligned paragraph");
    // The explicit default format matters, since insertBlock() alone would copy the alignment and
    // "below" would rightly come out aligned too.
    c.insertBlock(QTextBlockFormat());
    c.insertText("below");
    const Tool unrtf = runOnRtf(QStringLiteral("unrtf"), {"--html"}, writeRtf(document));
    SKIP_WITHOUT(unrtf, "unrtf");
    const QString html = QString::fromUtf8(unrtf.output);
    EXPECT_EQ(unrtfAlignmentAt(html, "aligned"), QLatin1String(GetParam().html));
    EXPECT_EQ(unrtfAlignmentAt(html, "above"), u"left");
    // Fails if the middle paragraph's alignment carries on into the next one in the written RTF;
    // the check on "above" covers the other direction.
    EXPECT_EQ(unrtfAlignmentAt(html, "below"), u"left");
}

INSTANTIATE_TEST_SUITE_P(Rtf, WrittenAlignment,
                         testing::Values(AlignmentRow{"Left", Qt::AlignLeft, "left"},
                                         AlignmentRow{"Centre", Qt::AlignHCenter, "center"},
                                         AlignmentRow{"Right", Qt::AlignRight, "right"},
                                         AlignmentRow{"Justify", Qt::AlignJustify, "justify"}),
                         [](const testing::TestParamInfo<AlignmentRow>& info) {
                             return std::string(info.param.name);
                         });

// --- Indents: the paragraph's control words, in twips ---

struct IndentRow {
    const char* name;
    Build build;         // a paragraph holding "target"
    QStringList present; // control words between its \pard and its text
    QStringList absent;  // control words that must not be there (any number)
};

std::ostream& operator<<(std::ostream& os, const IndentRow& row) {
    return os << row.name;
}

class WrittenIndents : public testing::TestWithParam<IndentRow> {};

// The control words of the paragraph whose text starts with "target".
QStringList paragraphWords(const QByteArray& rtf) {
    // The space is the one that ends the last control word before the text, so the match falls
    // where the paragraph's text begins.
    const qsizetype text = rtf.indexOf(" target");
    // Searches backwards from the text for the nearest \pard, which resets paragraph properties in
    // RTF, so the control words of "above" or of an outer item are left out.
    const qsizetype pard = rtf.lastIndexOf("\\pard", text);
    if (text < 0 || pard < 0)
        return {};
    // The list label group is the paragraph's own text, not its properties.
    QString properties = QString::fromLatin1(rtf.mid(pard, text - pard));
    // The pattern runs to the first closing brace, so it relies on the label group holding no
    // group of its own.
    properties.remove(QRegularExpression(QStringLiteral("\\{\\\\listtext[^}]*\\}")));
    QStringList words;
    // A backslash, lower case letters and an optional signed number, so "\li720\fi-360" gives
    // "\li720" and "\fi-360".
    static const QRegularExpression word(QStringLiteral("\\\\[a-z]+-?\\d*"));
    for (auto it = word.globalMatch(properties); it.hasNext();)
        words << it.next().captured();
    return words;
}

TEST_P(WrittenIndents, AreTheBlockMarginsInTwips) {
    const QStringList words = paragraphWords(writeRtf(*makeDocument(GetParam().build)));
    // An empty list means the paragraph was not found. Without this stop the checks for absent
    // words would pass on nothing.
    ASSERT_FALSE(words.isEmpty());
    // Compares whole words, number included, so "\li720" is not satisfied by "\li7200".
    for (const QString& w : GetParam().present)
        EXPECT_TRUE(words.contains(w))
            << w.toStdString() << " in " << words.join(' ').toStdString();
    for (const QString& w : GetParam().absent) {
        // The word already starts with a backslash, and the one added in front escapes it: "\li"
        // becomes the pattern ^\\li-?\d*$. The anchors keep it from matching longer words such as
        // "\line".
        const QRegularExpression any("^\\" + w + "-?\\d*$");
        EXPECT_TRUE(words.filter(any).isEmpty())
            << w.toStdString() << " in " << words.join(' ').toStdString();
    }
}

// The paragraph "above" comes first so that the target's margins belong to a paragraph that
// follows an ordinary one. All three values are in points, in the order left, first line, right.
void targetWithMargins(QTextCursor& c, qreal left, qreal first, qreal right) {
    c.insertText("above");
    QTextBlockFormat f;
    f.setLeftMargin(left);
    f.setTextIndent(first);
    f.setRightMargin(right);
    c.insertBlock(f);
    c.insertText("target");
}

// A point is 20 twips, so a margin of 36 is expected as 720, a first line of -18 as -360, 7.2 as
// 144 and 10.55 as 211. A margin of zero is expected to write no control word.
INSTANTIATE_TEST_SUITE_P(
    Rtf, WrittenIndents,
    testing::Values(IndentRow{"NoneWritesNone",
                              [](QTextCursor& c) { targetWithMargins(c, 0, 0, 0); },
                              {"\\pard"},
                              {"\\li", "\\fi", "\\ri"}},
                    IndentRow{"LeftMargin",
                              [](QTextCursor& c) { targetWithMargins(c, 36, 0, 0); },
                              {"\\li720"},
                              {"\\fi", "\\ri"}},
                    IndentRow{"HangingFirstLine",
                              [](QTextCursor& c) { targetWithMargins(c, 36, -18, 0); },
                              {"\\li720", "\\fi-360"},
                              {"\\ri"}},
                    IndentRow{"FirstLineAndRight",
                              [](QTextCursor& c) { targetWithMargins(c, 0, 24, 7.2); },
                              {"\\fi480", "\\ri144"},
                              {"\\li"}},
                    IndentRow{"FractionsOfAPoint",
                              [](QTextCursor& c) { targetWithMargins(c, 10.55, 0, 0); },
                              {"\\li211"},
                              {}},
                    IndentRow{"BulletHangsInsideTheFirstLevel",
                              [](QTextCursor& c) {
                                  c.insertList(QTextListFormat::ListDisc);
                                  c.insertText("target");
                              },
                              {"\\ls1", "\\ilvl0", "\\li720", "\\fi-360"},
                              {}},
                    IndentRow{"SecondLevelBullet",
                              [](QTextCursor& c) {
                                  c.insertList(QTextListFormat::ListDisc);
                                  c.insertText("outer");
                                  QTextListFormat inner;
                                  inner.setStyle(QTextListFormat::ListCircle);
                                  // Qt counts list indents from 1 and \ilvl from 0, so indent 2 is
                                  // expected as \ilvl1. The left indent doubles with it to 2 x 720
                                  // = 1440 twips, and \ls2 is the second list of the document.
                                  inner.setIndent(2);
                                  c.insertList(inner);
                                  c.insertText("target");
                              },
                              {"\\ls2", "\\ilvl1", "\\li1440", "\\fi-360"},
                              {}},
                    IndentRow{"BulletWithItsOwnMargin",
                              [](QTextCursor& c) {
                                  c.insertList(QTextListFormat::ListDisc);
                                  // Starts from the item's current format because list membership
                                  // is stored in it; setting a fresh QTextBlockFormat would take
                                  // the paragraph out of the list.
                                  QTextBlockFormat f = c.blockFormat();
                                  // The item's own margin adds to that of its level: 720 + 18 x 20
                                  // = 1080 twips. The hanging first line stays at -360.
                                  f.setLeftMargin(18);
                                  c.setBlockFormat(f);
                                  c.insertText("target");
                              },
                              {"\\li1080", "\\fi-360"},
                              {}}),
    [](const testing::TestParamInfo<IndentRow>& info) { return std::string(info.param.name); });

} // namespace
