// The RTF reader on hand-written RTF: text, character and paragraph formats, the three bullet
// dialects, code pages, skipped destinations, and hostile input that must end in a document or
// a clean refusal.
#include "editor/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>
#include <map>
#include <utility>
#include <vector>

namespace {

// Fonts 0 to 4 and colours 1 and 2 for the rows below; colour 0 is "auto".
const QByteArray kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\fmodern\\fcharset0 Courier New;}"
                           "{\\f2\\fnil\\fcharset2 Symbol;}"
                           "{\\f3\\froman\\fcharset204 Times New Roman Cyr;}"
                           "{\\f4\\fnil\\fcharset128 MS Mincho;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n";

// The rows give only the body: this puts kHeader before it and the brace that closes the RTF group
// after it, so a body must leave its own braces balanced, unless unbalanced ones are the point. A
// refused read is a non-fatal failure, since a function that returns a value cannot use ASSERT.
// The returned pointer is the caller's own document, so that the call can sit inside another
// expression.
QTextDocument* read(QTextDocument& doc, const QByteArray& body) {
    EXPECT_TRUE(readRtf(kHeader + body + "}", doc));
    return &doc;
}

// Paragraphs joined by '\n'; a line break inside a paragraph stays U+2028.
QString blockTexts(const QTextDocument& doc) {
    // Uses block texts rather than toPlainText(), which would turn U+2028 into '\n' and U+00A0
    // into a blank, hiding the differences the rows check. An empty paragraph shows as an empty
    // entry: blocks "one" and "" give "one\n".
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

// Lists the set properties in a fixed order, joined by single blanks. The rows compare the whole
// string, so expected flags must be in this order ("bold italic", not "italic bold"), and a
// property that appears unasked fails the row too.
QString describe(const QTextCharFormat& f) {
    QStringList parts;
    if (f.fontWeight() >= QFont::Bold)
        parts << "bold";
    if (f.fontItalic())
        parts << "italic";
    if (f.fontUnderline())
        parts << "underline";
    if (f.fontStrikeOut())
        parts << "strike";
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << "super";
    // Tests whether the property is set, not which colour it gives: after \cf0 the text must have
    // no foreground at all, which an explicit black would not satisfy.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << "color=" + f.foreground().color().name();
    if (!f.fontFamilies().toStringList().isEmpty())
        parts << "font=" + f.fontFamilies().toStringList().first();
    // An unset size is left out instead of showing as 0. Whole sizes print without decimals and
    // half points with one: 12 gives "12", 16.5 gives "16.5".
    if (f.hasProperty(QTextFormat::FontPointSize))
        parts << "size=" + QString::number(f.fontPointSize());
    return parts.join(' ');
}

// Margins and indent are in the units the document holds, so rows expect twips divided by 20. A
// format with no alignment set reads as "left", because Qt reports AlignLeft for it.
QString describe(const QTextBlockFormat& f) {
    static const std::map<int, QString> names = {{Qt::AlignLeft, "left"},
                                                 {Qt::AlignHCenter, "center"},
                                                 {Qt::AlignRight, "right"},
                                                 {Qt::AlignJustify, "justify"}};
    // The mask drops vertical alignment bits, which would otherwise make the lookup fail. A
    // combination outside the map shows as "?" and so fails the comparison instead of
    // dereferencing end().
    const auto name = names.find(int(f.alignment() & Qt::AlignHorizontal_Mask));
    return QStringLiteral("%1 left=%2 first=%3 right=%4")
        .arg(name == names.end() ? "?" : name->second)
        .arg(f.leftMargin())
        .arg(f.textIndent())
        .arg(f.rightMargin());
}

// The format of the first character of the first occurrence of `at`.
QString formatAt(const QTextDocument& doc, const QString& at) {
    // An index in the plain text is also a document position, because a paragraph break counts as
    // one character in both. Only the first occurrence is found, so a probe should be text that
    // does not occur earlier in the body.
    const int position = doc.toPlainText().indexOf(at);
    // Returned as text, so that the failure message names the probe that was not found beside the
    // formats of the others.
    if (position < 0)
        return "missing " + at;
    // QTextCursor takes only a non-const document; the cast is harmless here because the cursor
    // just moves and reads.
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    // charFormat() describes the character before the cursor, hence the + 1. In "ABC", B is at
    // index 1 and the cursor goes to 2; at 1 it would report A's format.
    cursor.setPosition(position + 1);
    return describe(cursor.charFormat());
}

// ---- Text: what a user sees of each control word family ----

struct TextRow {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique in its table and hold only letters and digits.
    const char* name;
    QByteArray body;
    QString text;
};

// GoogleTest prints a parameter with this operator; without it a failing row would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const TextRow& row) {
    return os << row.name;
}

class ReadText : public testing::TestWithParam<TextRow> {};

TEST_P(ReadText, GivesTheParagraphsTheTableSays) {
    QTextDocument doc;
    EXPECT_EQ(blockTexts(*read(doc, GetParam().body)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadText,
    testing::Values(
        TextRow{"ParagraphsAndFinalPar", "one\\par two\\par", "one\ntwo"},
        TextRow{"EmptyParagraphKept", "one\\par\\par", "one\n"},
        TextRow{"LastParagraphWithoutPar", "one\\par two", "one\ntwo"},
        TextRow{"BackslashNewlineIsPar", "one\\\ntwo", "one\ntwo"},
        TextRow{"FileLineBreaksAreNotText", "on\r\ne\n", "one"},
        TextRow{"TabAndLine", "a\\tab b\\line c", QString("a\tb") + QChar(0x2028) + "c"},
        TextRow{"EscapedBreaksStayInTheParagraph", "a\\u10?b\\'0dc\\u8233?d",
                QString("a\u2028b\u2028c\u2028d")},
        TextRow{"Escapes", "\\{\\}\\\\", "{}\\"},
        TextRow{"Spaces", "a\\~b\\-c\\_d", QString("a\u00A0b\u00ADc\u2011d")},
        TextRow{"Punctuation", "\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet",
                QString("\u2014\u2013\u2018\u2019\u201C\u201D\u2022")},
        TextRow{"UnicodeWithFallback", "caf\\u233?s", QString("caf\u00E9s")},
        TextRow{"UnicodeNegativeAndHexFallback", "\\u-3913\\'b7x", QString("\uF0B7x")},
        TextRow{"SurrogatePair", "\\u-10179?\\u-8704?", QString::fromUtf8("\U0001F600")},
        TextRow{"Uc2SkipsTwo", "\\uc2\\u233 ab c", QString("\u00E9 c")},
        TextRow{"Uc0SkipsNone", "\\uc0\\u233 x", QString("\u00E9x")},
        TextRow{"UcEndsWithItsGroup", "{\\uc2\\u233 ab}\\u233?", QString("\u00E9\u00E9")},
        TextRow{"HexInAnsiCodePage", "\\'93\\'80\\'e9\\'94", QString("\u201C\u20AC\u00E9\u201D")},
        TextRow{"HexInCyrillicFont", "{\\f3\\'cf\\'f0\\'e8} \\'e8",
                QString("\u041F\u0440\u0438 \u00E8")},
        TextRow{"HexInShiftJisFont", "{\\f4\\'82\\'a0}", QString("\u3042")},
        TextRow{"SymbolBullet", "{\\f2\\'b7}", QString("\u2022")},
        TextRow{"UnknownWordsIgnored", "a\\foo b\\bar12 c\\zzz", "abc"},
        TextRow{"UnknownStarDestinationSkipped", "a{\\*\\unknowndest hidden {nested}}b", "ab"},
        TextRow{"InfoAndStylesheetSkipped",
                "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text", "text"},
        TextRow{"PictureIsOneCharacter", "a{\\pict\\pngblip 89504e470d0a}b", QString("a\uFFFCb")},
        TextRow{"BinaryDataMayHoldBraces", "a{\\pict\\bin4 {}}}}b", QString("a\uFFFCb")},
        TextRow{"ObjectIsOneCharacter",
                "a{\\object\\objemb{\\*\\objdata 0102}{\\objclass Paint}{\\result r}}b",
                QString("a\uFFFCb")},
        TextRow{"PictureOutsideTheTextSkipped",
                "{\\fonttbl{\\f0 Arial;{\\pict\\pngblip 00}}}{\\colortbl;{\\object 01}}ab", "ab"},
        TextRow{"FieldKeepsItsResult",
                "see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}.", "see link."},
        TextRow{"HeaderAndFootnoteSkipped", "{\\header head}a{\\footnote note}", "a"}),
    [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

// ---- Character formats at chosen places ----

struct CharRow {
    const char* name;
    QByteArray body;
    std::vector<std::pair<QString, QString>> probes; // text -> its format
};

std::ostream& operator<<(std::ostream& os, const CharRow& row) {
    return os << row.name;
}

class ReadCharFormat : public testing::TestWithParam<CharRow> {};

// The formats are gathered first and compared in one go, so a single failure shows all probes of
// the row.
TEST_P(ReadCharFormat, GivesTheTextTheTableSays) {
    QTextDocument doc;
    read(doc, GetParam().body);
    std::vector<std::pair<QString, QString>> seen;
    for (const auto& [at, expected] : GetParam().probes)
        seen.emplace_back(at, formatAt(doc, at));
    EXPECT_EQ(seen, GetParam().probes);
}

// A format in the document's default font and size, which text without \f and \fs has.
QString normal(const QString& flags = {}) {
    // The blank is added only when there are flags, to match describe(), which puts no separator
    // before its first part. Arial is font 0, named by \deff0 in kHeader, and 12 is RTF's default
    // of 24 half points.
    return (flags.isEmpty() ? flags : flags + ' ') + "font=Arial size=12";
}

// \fs counts half points, so \fs33 is 16.5 and \fs20 is 10. \cf counts entries of the colour table
// from the empty first one, so \cf1 is red and \cf2 blue. A group's closing brace brings back the
// format from before it, while \plain resets within the group.
INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadCharFormat,
    testing::Values(
        CharRow{
            "BoldOnOff", "A\\b B\\b0 C", {{"A", normal()}, {"B", normal("bold")}, {"C", normal()}}},
        CharRow{"ItalicOnOff", "A\\i B\\i0 C", {{"B", normal("italic")}, {"C", normal()}}},
        CharRow{"UnderlineAndUlnone",
                "A\\ul B\\ulnone C\\uldb D\\ul0 E",
                {{"B", normal("underline")},
                 {"C", normal()},
                 {"D", normal("underline")},
                 {"E", normal()}}},
        CharRow{
            "StrikeOnOff", "A\\strike B\\strike0 C", {{"B", normal("strike")}, {"C", normal()}}},
        CharRow{"GroupRestores", "{\\b\\i A}B", {{"A", normal("bold italic")}, {"B", normal()}}},
        CharRow{"PlainResetsToTheDefaultFont", "\\b\\i\\f1\\fs40 A\\plain B", {{"B", normal()}}},
        CharRow{"FontAndHalfPoints",
                "\\f1\\fs20 A\\f0\\fs33 B",
                {{"A", "font=Courier New size=10"}, {"B", "font=Arial size=16.5"}}},
        CharRow{"ColourAndAuto",
                "\\cf1 A\\cf2 B\\cf0 C",
                {{"A", normal("color=#ff0000")}, {"B", normal("color=#0000ff")}, {"C", normal()}}},
        CharRow{
            "Superscript", "x\\super 2\\nosupersub y", {{"2", normal("super")}, {"y", normal()}}}),
    [](const testing::TestParamInfo<CharRow>& info) { return std::string(info.param.name); });

// ---- Paragraph formats ----

struct BlockRow {
    const char* name;
    QByteArray body;
    QStringList blocks; // describe() of each block
};

std::ostream& operator<<(std::ostream& os, const BlockRow& row) {
    return os << row.name;
}

class ReadBlockFormat : public testing::TestWithParam<BlockRow> {};

// Comparing whole lists also checks the number of paragraphs, so a stray empty block at the end
// fails the row.
TEST_P(ReadBlockFormat, GivesTheParagraphsTheTableSays) {
    QTextDocument doc;
    read(doc, GetParam().body);
    QStringList seen;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        seen << describe(b.blockFormat());
    EXPECT_EQ(seen, GetParam().blocks);
}

// Indents are in twips, 20 to a point: \li1440 is 72, \ri720 is 36 and \fi-720 is -36. The format
// in force at \par applies to the whole paragraph, which is why \qc after the text still centres
// it. It carries over to the next paragraph until \pard or the end of the group resets it.
INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadBlockFormat,
    testing::Values(BlockRow{"Alignments",
                             "\\ql a\\par\\qc b\\par\\qr c\\par\\qj d\\par",
                             {"left left=0 first=0 right=0", "center left=0 first=0 right=0",
                              "right left=0 first=0 right=0", "justify left=0 first=0 right=0"}},
                    BlockRow{"IndentsInPointsUntilPard",
                             "\\li1440\\ri720\\fi-720 a\\par b\\par\\pard c\\par",
                             {"left left=72 first=-36 right=36", "left left=72 first=-36 right=36",
                              "left left=0 first=0 right=0"}},
                    BlockRow{
                        "FormatGivenAfterTheText", "a\\qc\\par", {"center left=0 first=0 right=0"}},
                    BlockRow{"GroupEndsParagraphFormat",
                             "{\\qc a\\par}b\\par",
                             {"center left=0 first=0 right=0", "left left=0 first=0 right=0"}}),
    [](const testing::TestParamInfo<BlockRow>& info) { return std::string(info.param.name); });

// ---- Bullets: the three dialects writers use ----

struct ListRow {
    const char* name;
    QByteArray body;
    QString text;
    // Per paragraph: its list style (0 for none) and, for list items, whether it is in the same
    // list as the paragraph before it.
    QStringList lists;
};

std::ostream& operator<<(std::ostream& os, const ListRow& row) {
    return os << row.name;
}

class ReadLists : public testing::TestWithParam<ListRow> {};

// Checks text and lists together: a paragraph can be a proper list item and still be wrong because
// the written label was kept as text, which would then show beside the bullet Qt draws.
TEST_P(ReadLists, MakeListParagraphsWithoutDoubledLabels) {
    QTextDocument doc;
    read(doc, GetParam().body);
    QStringList seen;
    QTextList* previous = nullptr;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextList* list = b.textList();
        // The number is QTextListFormat's style: -1 is ListDisc and -4 is ListDecimal. Two items
        // are in the same list when they share one QTextList object, which is what the pointer
        // comparison tests.
        seen << (!list ? QString("none")
                       : QString::number(list->format().style()) +
                             (list == previous ? " same" : " new"));
        // Set for plain paragraphs too, to null, so the first item after one counts as "new" even
        // if it belongs to an earlier list.
        previous = list;
    }
    EXPECT_EQ(blockTexts(doc), GetParam().text);
    EXPECT_EQ(seen, GetParam().lists);
}

// The old form states each label twice: \pntext holds it as ready text for readers without list
// support, and \pn describes it. The expected texts hold neither. The last blank ends \li720 and
// is not text.
const QByteArray kPnItem = "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0"
                           "{\\pntxtb\\'B7}}\\fi-360\\li720 ";
// A paragraph finds its list in two steps: \ls1 names the override with that number, whose
// \listid11 names the list. \ls1 thus leads to the bulleted list and \ls2 to the numbered one. The
// tables must come before the paragraphs that use them.
const QByteArray kListTables =
    "{\\*\\listtable"
    "{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelnfcn23\\levelstartat1"
    "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid11}"
    "{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\levelnfcn0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid12}}"
    "{\\*\\listoverridetable{\\listoverride\\listid11\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid12\\listoverridecount0\\ls2}}\n";
const QByteArray kLsItem = "\\pard\\plain{\\listtext\\pard\\plain \\u8226\\'95\\tab}\\ilvl0\\ls1"
                           "\\li720\\fi-360 ";

// In PnCarriesOnUntilPard the second item has only \pntext and stays in the list because no \pard
// came between. Pandoc writes the bullet as ordinary text in a group per paragraph, so the hanging
// indent is the clue: with \fi-360 bullet and tab become a list item, and with \fi0 they stay
// text. Its items still join one list, though each group ends before the next starts.
INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadLists,
    testing::Values(
        ListRow{"OldPnForm",
                "\\pard " + kPnItem + "one\\par " + kPnItem + "two\\par\\pard after\\par",
                "one\ntwo\nafter",
                {"-1 new", "-1 same", "none"}},
        ListRow{"PnCarriesOnUntilPard",
                "\\pard " + kPnItem + "one\\par{\\pntext\\f2\\'B7\\tab}two\\par\\pard after",
                "one\ntwo\nafter",
                {"-1 new", "-1 same", "none"}},
        ListRow{"PnNumbered",
                "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}"
                "\\fi-360\\li720 one\\par",
                "one",
                {"-4 new"}},
        ListRow{"ListTableBullets",
                kListTables + kLsItem + "one\\par " + kLsItem + "two\\par\\pard\\plain after\\par",
                "one\ntwo\nafter",
                {"-1 new", "-1 same", "none"}},
        ListRow{"ListTableNumbered",
                kListTables + "\\pard{\\listtext 1.\\tab}\\ls2\\li720\\fi-360 one\\par" +
                    "\\pard{\\listtext 2.\\tab}\\ls2\\li720\\fi-360 two\\par",
                "one\ntwo",
                {"-4 new", "-4 same"}},
        ListRow{"PandocBullets",
                "{\\pard \\ql \\f0 \\sa0 \\li360 \\fi-360 \\bullet \\tx360\\tab one\\par}\n"
                "{\\pard \\ql \\f0 \\sa0 \\li360 \\fi-360 \\bullet \\tx360\\tab {\\b two}\\par}\n"
                "{\\pard \\ql \\f0 \\sa180 \\li0 \\fi0 \\bullet \\tab not hanging\\par}",
                QString("one\ntwo\n\u2022\tnot hanging"),
                {"-1 new", "-1 same", "none"}}),
    [](const testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });

// A list item's hanging first line is the room for its label, which Qt draws left of the
// text: every line of the item starts at \li, so the label shows even where \li + \fi is the
// page's edge (pandoc), and writing the document gives the same \fi and \li back.
struct ListIndentRow {
    const char* name;
    QByteArray body;
    QString blockFormat;
    QByteArray written; // the item's indents in writeRtf's output
};

std::ostream& operator<<(std::ostream& os, const ListIndentRow& row) {
    return os << row.name;
}

class ListIndents : public testing::TestWithParam<ListIndentRow> {};

// Checks both directions: the indents as read into the document, then the ones writeRtf makes from
// that document, which must equal the source's \fi and \li.
TEST_P(ListIndents, TextStartsAtTheLeftIndentAndTheLabelKeepsItsRoom) {
    QTextDocument doc;
    read(doc, GetParam().body);
    // Fatal, because the indents below have their expected meaning only for a list item.
    ASSERT_NE(doc.begin().textList(), nullptr);
    EXPECT_EQ(describe(doc.begin().blockFormat()), GetParam().blockFormat);
    EXPECT_TRUE(writeRtf(doc).contains(GetParam().written)) << writeRtf(doc).toStdString();
}

// With \fi-360\li720 the block gets left 720 / 20 = 36 and first 0, not -18: the hang is the
// label's room and still has to come back as \fi-360 on writing. A positive \fi180 leaves no such
// room, so it stays a real first line indent of 180 / 20 = 9.
INSTANTIATE_TEST_SUITE_P(
    Rtf, ListIndents,
    testing::Values(
        ListIndentRow{"ListTable", kListTables + kLsItem + "one\\par",
                      "left left=36 first=0 right=0", "\\fi-360\\li720"},
        ListIndentRow{"Pandoc", "{\\pard \\li360 \\fi-360 \\bullet \\tx360\\tab one\\par}",
                      "left left=18 first=0 right=0", "\\fi-360\\li360"},
        ListIndentRow{"PnFirstLineIndented",
                      "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'B7}}"
                      "\\fi180\\li720 one\\par",
                      "left left=36 first=9 right=0", "\\fi180\\li720"}),
    [](const testing::TestParamInfo<ListIndentRow>& info) { return std::string(info.param.name); });

// Repeats one item 300 times over a single copy of the list tables, to show that late items are
// treated like early ones.
TEST(ReadLists, EveryItemOfALongListIsABullet) {
    QByteArray body = kListTables;
    for (int i = 0; i < 300; ++i)
        body += kLsItem + "item\\par\n";
    QTextDocument doc;
    read(doc, body);
    int bullets = 0;
    // Each comparison adds 1 or 0. The list pointer is tested first, so a paragraph outside a list
    // counts as 0 instead of being dereferenced.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        bullets += b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc;
    EXPECT_EQ(bullets, 300);
    // Catches an extra paragraph, for example after the last \par, which the bullet count alone
    // would not show.
    EXPECT_EQ(doc.blockCount(), 300);
}

// ---- Hostile input ----

struct HostileRow {
    const char* name;
    QByteArray bytes;
    // The expected result of readRtf. The test also demands an error message exactly when this is
    // false.
    bool read;
    // For a refused input this is empty as well: the document's former text must be gone, not left
    // standing.
    QString text;
};

std::ostream& operator<<(std::ostream& os, const HostileRow& row) {
    return os << row.name;
}

class ReadHostile : public testing::TestWithParam<HostileRow> {};

// The bytes go to readRtf as they are, without kHeader or an added closing brace, so rows can be
// cut off anywhere.
TEST_P(ReadHostile, EndsInADocumentOrACleanRefusal) {
    QTextDocument doc;
    // Gives the document something to lose; otherwise an untouched document could not be told from
    // an emptied one.
    doc.setPlainText("old content");
    QString error;
    EXPECT_EQ(readRtf(GetParam().bytes, doc, &error), GetParam().read);
    EXPECT_EQ(blockTexts(doc), GetParam().text);
    EXPECT_EQ(error.isEmpty(), GetParam().read);
}

QByteArray repeated(const char* s, int n) {
    return QByteArray(s).repeated(n);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadHostile,
    testing::Values(
        HostileRow{"HundredThousandOpenBraces", "{\\rtf1 " + repeated("{", 100000), true, ""},
        HostileRow{"TextBelowTheDepthLimitDropped",
                   "{\\rtf1 a" + repeated("{", 100000) + "b" + repeated("}", 100000) + "c}", true,
                   "ac"},
        HostileRow{"HugeBin", "{\\rtf1 a\\bin999999999 x}", true, "a"},
        HostileRow{"NegativeBin", "{\\rtf1 a\\bin-5 x}", true, "ax"},
        HostileRow{"UnicodeOutOfRange", "{\\rtf1 \\u99999 x\\u-99999 y}", true,
                   QString("\uFFFD\uFFFD")},
        HostileRow{"LoneSurrogates", "{\\rtf1 \\u-10179?a\\u-8704?}", true,
                   QString("\uFFFDa\uFFFD")},
        HostileRow{"HugeUcSkipsToGroupEnd", "{\\rtf1 {\\uc2147483647\\u65 abc}d}", true, "Ad"},
        HostileRow{"HugeNumbers", "{\\rtf1\\fs99999999999999999999\\li-99999999999 x}", true, "x"},
        HostileRow{"Truncated", "{\\rtf1 {\\b bold", true, "bold"},
        HostileRow{"LoneBackslash", "{\\rtf1 a\\", true, "a"},
        HostileRow{"LoneHexEscape", "{\\rtf1 a\\'", true, "a"},
        HostileRow{"HeaderOnly", "{\\rtf1", true, ""},
        HostileRow{"RawControlsDroppedEscapedKept", QByteArray("{\\rtf1 a\0b\x01\\'00c\\u1?}", 21),
                   true, QString("ab") + QChar(0) + "c" + QChar(1)},
        HostileRow{"TextAfterTheDocument", "{\\rtf1 a}b", true, "a"},
        HostileRow{"Empty", "", false, ""},
        HostileRow{"PlainText", "Dear diary,\n{\\rtf1 not at the start}", false, ""}),
    [](const testing::TestParamInfo<HostileRow>& info) { return std::string(info.param.name); });

struct SniffRow {
    const char* name;
    QByteArray bytes;
    bool rtf;
};

std::ostream& operator<<(std::ostream& os, const SniffRow& row) {
    return os << row.name;
}

class LooksLikeRtf : public testing::TestWithParam<SniffRow> {};

// The test concerns the start of the bytes, not validity: "{\rtf1" after blanks is enough even
// without a closing brace. Case counts, since RTF control words are lower case, and another group
// such as \pict does not qualify.
TEST_P(LooksLikeRtf, OnlyWhenTheBytesStartWithTheRtfGroup) {
    EXPECT_EQ(looksLikeRtf(GetParam().bytes), GetParam().rtf);
}

INSTANTIATE_TEST_SUITE_P(Rtf, LooksLikeRtf,
                         testing::Values(SniffRow{"Header", "{\\rtf1\\ansi x}", true},
                                         SniffRow{"AfterBlanks", " \t\r\n{\\rtf1", true},
                                         SniffRow{"Empty", "", false},
                                         SniffRow{"PlainText", "rtf1 hello", false},
                                         SniffRow{"OtherGroup", "{\\pict}", false},
                                         SniffRow{"UpperCase", "{\\RTF1}", false}),
                         [](const testing::TestParamInfo<SniffRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReadRtf, FontNamesMayMixCodePageBytesAndUnicode) {
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset204 \\'c0\\u24494\\'3f"
                        "\\u36719\\'3f X;}}\\f0 text}",
                        doc));
    QTextCursor at(&doc);
    at.setPosition(1);
    // value(0) gives an empty string if no family was set, so the test fails with a message where
    // first() on an empty list would be undefined.
    EXPECT_EQ(at.charFormat().fontFamilies().toStringList().value(0),
              QString::fromUtf8("\u0410\u5FAE\u8F6F X"));
}

TEST(ReadRtf, LoadingIsNotAnEditToUndo) {
    QTextDocument doc;
    doc.setPlainText("typed");
    // setPlainText clears the undo history, so a separate insertion is needed to give the document
    // a step to undo.
    QTextCursor(&doc).insertText("more");
    // Without this check the one after loading would prove nothing, because there might have been
    // no history to clear.
    ASSERT_TRUE(doc.isUndoAvailable());
    ASSERT_TRUE(readRtf("{\\rtf1 loaded}", doc));
    EXPECT_EQ(doc.toPlainText(), "loaded");
    EXPECT_FALSE(doc.isUndoAvailable());
    // Undo being unavailable could also mean that it was switched off. It must still be on, so
    // that edits made after loading can be undone.
    EXPECT_TRUE(doc.isUndoRedoEnabled());
}

} // namespace
