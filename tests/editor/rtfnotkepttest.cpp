// What the reader reports as read past without keeping: the kinds the save question names.
#include "editor/rtf.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct NotKeptRow {
    const char* name;
    QByteArray body;
    QString kinds; // as the question names them; empty: nothing lost
};

std::ostream& operator<<(std::ostream& os, const NotKeptRow& row) {
    return os << row.name;
}

class ReadNotKept : public testing::TestWithParam<NotKeptRow> {};

TEST_P(ReadNotKept, NamesWhatTheDocumentCannotHold) {
    QTextDocument doc;
    RtfNotKeptKinds notKept;
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi " + GetParam().body + "}", doc, nullptr, &notKept));
    EXPECT_EQ(notKept.names(), GetParam().kinds);
}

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
        NotKeptRow{"GeneratorHoldsNoContent", "{\\*\\generator Writer;}a", ""}),
    [](const testing::TestParamInfo<NotKeptRow>& info) { return std::string(info.param.name); });

TEST(RtfNotKeptKinds, NamesInAFixedOrderAndKeepOnlyKnownBitsFromStore) {
    RtfNotKeptKinds kinds;
    kinds.add(RtfNotKept::Footnotes);
    kinds.add(RtfNotKept::Objects);
    kinds.add(RtfNotKept::HeadersFooters);
    EXPECT_EQ(kinds.names(), "objects, headers and footers, footnotes");
    EXPECT_EQ(RtfNotKeptKinds::fromBits(kinds.bits()), kinds);
    EXPECT_EQ(RtfNotKeptKinds::fromBits(0x8000).bits(), 0);
}

} // namespace
