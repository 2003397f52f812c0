// What the reader reports as read past without keeping: the kinds the save question names.
#include "editor/rtf.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A row without text checks the kinds alone; rows whose content is kept as a picture or object
// leave it out, since the document then holds more than letters.
struct NotKeptRow {
    const char* name;
    QByteArray body;
    QString kinds; // as the question names them; empty: nothing lost
    const char* text = nullptr; // what the document holds, when given: the rest was read past
};

// Without this GoogleTest would dump the row's bytes as its parameter in failure messages.
std::ostream& operator<<(std::ostream& os, const NotKeptRow& row) {
    return os << row.name;
}

class ReadNotKept : public testing::TestWithParam<NotKeptRow> {};

// The body is set inside a root group here, so rows hold just what stands between \ansi and the
// last brace.
TEST_P(ReadNotKept, NamesWhatTheDocumentCannotHold) {
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi " + GetParam().body + "}", doc, nullptr, &notKept));
    EXPECT_EQ(notKept.names(), GetParam().kinds);
    // A null pointer skips the check, while an empty string would demand an empty document.
    if (GetParam().text) {
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(GetParam().text));
    }
}

// Rows come in pairs that differ in one point. An object that opens its group is kept whole and
// not counted; the same object after \b in that group is lost and counted. A footnote counts, the
// separators around notes do not, starred or not. In EachKindOnceInTheQuestionsOrder the file
// gives footer, footnote, header, shape, footnote, yet the names come once each with shapes first.
// In TruncatedHeader the brace the test appends closes the header, so the root group stays open to
// the end of the input, and the header is counted all the same.
INSTANTIATE_TEST_SUITE_P(
    Rtf, ReadNotKept,
    testing::Values(
        NotKeptRow{"PlainText", "a\\b b\\b0\\par c", ""},
        NotKeptRow{"ObjectKeptWhole",
                   "a{\\object\\objemb{\\*\\objdata 0102}{\\result r}}b", ""},
        NotKeptRow{"ObjectAfterAFormatInItsGroup",
                   "a{\\b\\object\\objemb{\\*\\objdata 0102}{\\result r}}b", "objects"},
        NotKeptRow{"PictureKeptWhole",
                   "a{\\*\\shppict{\\pict\\emfblip 0102}}{\\nonshppict{\\pict}}b", ""},
        NotKeptRow{"GeneratorHoldsNoContent", "{\\*\\generator Writer;}a", ""},
        NotKeptRow{"LinkKeepsItsTextNotItsTarget",
                   "see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}.",
                   "links and other fields", "see link."},
        NotKeptRow{"Header", "a{\\header\\pard\\plain Page head\\par}b", "headers and footers",
                   "ab"},
        NotKeptRow{"HeaderWithoutTextStillCounts", "a{\\headerl}b", "headers and footers", "ab"},
        NotKeptRow{"FirstPageFooter", "a{\\footerf\\pard\\qc 1\\par}b", "headers and footers",
                   "ab"},
        NotKeptRow{"Footnote", "a{\\super\\chftn}{\\*\\footnote\\pard\\plain\\chftn note}b",
                   "footnotes", "ab"},
        NotKeptRow{"Endnote", "a{\\footnote\\ftnalt\\pard end}b", "footnotes", "ab"},
        NotKeptRow{"Annotation",
                   "a{\\*\\atnid AB}{\\*\\atnauthor Ann}\\chatn{\\*\\annotation{\\*\\atndate 1}"
                   "\\pard said}b",
                   "annotations", "ab"},
        NotKeptRow{"AnnotatedRangeAlone", "{\\*\\atrfstart 1}a{\\*\\atrfend 1}b", "annotations",
                   "ab"},
        NotKeptRow{"Shape",
                   "a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt box}}"
                   "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext fallback}}}}b",
                   "shapes", "ab"},
        NotKeptRow{"ShapeGroup", "a{\\shpgrp{\\*\\shpinst}{\\shp{\\*\\shpinst}}{\\shprslt r}}b",
                   "shapes", "ab"},
        NotKeptRow{"OldDrawingObject", "a{\\*\\do\\dobxcolumn\\dpline}b", "shapes", "ab"},
        NotKeptRow{"PictureAndItsTwinAreNotShapes",
                   "a{\\*\\shppict{\\pict\\pngblip 89}}{\\nonshppict{\\pict\\wmetafile8 01}}b", ""},
        NotKeptRow{"NoteSeparatorsHoldNoContentStarredOrNot",
                   "a{\\*\\ftnsep\\chftnsep}{\\ftnsepc \\chftnsepc\\par}{\\aftnsep x\\par}"
                   "{\\*\\aftnsepc y}{\\ftncn z\\par}{\\*\\aftncn w}b",
                   "", "ab"},
        NotKeptRow{"TablesAndPropertiesHoldNoContent",
                   "{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                   "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451 Default;}}{\\*\\userprops{\\propname p}}"
                   "{\\*\\rsidtbl\\rsid1}{\\*\\themedata 0102}{\\*\\latentstyles\\lsdstimax1}"
                   "{\\*\\datastore 01}{\\*\\xmlnstbl{\\xmlns1 u}}a{\\*\\bkmkstart m}b",
                   "", "ab"},
        NotKeptRow{"EachKindOnceInTheQuestionsOrder",
                   "{\\footer f}{\\*\\footnote n}a{\\header h}{\\shp s}{\\*\\footnote m}b",
                   "shapes, headers and footers, footnotes", "ab"},
        NotKeptRow{"TruncatedHeader", "ab{\\header\\pard he", "headers and footers", "ab"}),
    [](const testing::TestParamInfo<NotKeptRow>& info) { return std::string(info.param.name); });

// The kinds go in as footnotes, objects, headers and come out as objects, headers, footnotes: the
// order of the names belongs to the set and does not depend on what was added first.
TEST(RtfNotKeptKinds, NamesInAFixedOrderAndKeepOnlyKnownBitsFromStore) {
    RtfNotKeptKinds kinds;
    kinds.add(RtfNotKept::Footnotes);
    kinds.add(RtfNotKept::Objects);
    kinds.add(RtfNotKept::HeadersFooters);
    EXPECT_EQ(kinds.names(), "objects, headers and footers, footnotes");
    // What bits() gives must survive fromBits unchanged, since the note in a swap file stores the
    // set as this number.
    EXPECT_EQ(RtfNotKeptKinds::fromBits(kinds.bits()), kinds);
    // 0x8000 stands for no known kind, so it is masked away and the set is empty, not holding a
    // kind without a name.
    EXPECT_EQ(RtfNotKeptKinds::fromBits(0x8000).bits(), 0);
}

} // namespace
