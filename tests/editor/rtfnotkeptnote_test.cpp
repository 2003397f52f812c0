// Our note of what a rich pad's file held, in its swap file, and the editor that keeps the kinds
// of its last load.
#include "editor/editor.h"
#include "editor/rtf.h"
#include "editor/rtfnotkeptnote.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// An empty list gives the empty set, the same as a default RtfNotKeptKinds.
RtfNotKeptKinds kindsOf(std::initializer_list<RtfNotKept> list) {
    RtfNotKeptKinds kinds;
    for (RtfNotKept kind : list)
        kinds.add(kind);
    return kinds;
}

// Bytes as our own writer makes them, so the note is tested on the ending that writeRtf really
// gives a file.
QByteArray written(const QString& text) {
    QTextDocument doc;
    doc.setPlainText(text);
    return writeRtf(doc);
}

TEST(NotKeptNote, GoesOnAndOffWithoutChangingTheTextOrTheWritersBytes) {
    // Braces and a backslash in the text come out escaped, so finding and removing the note has to
    // cope with such characters before it.
    const QByteArray rtf = written(QStringLiteral("first {braces} \\ and\nsecond"));
    for (const RtfNotKeptKinds kinds :
         {kindsOf({RtfNotKept::Footnotes}),
          kindsOf({RtfNotKept::HeadersFooters, RtfNotKept::Annotations, RtfNotKept::Shapes})}) {
        const QByteArray noted = withNotKeptNote(rtf, kinds);
        EXPECT_NE(noted, rtf);
        // The two closing braces pin the place: the first ends the note, the second the root
        // group, so the note is the last thing inside the document.
        EXPECT_TRUE(
            noted.contains("{\\*\\quilletnotkept " + QByteArray::number(kinds.bits()) + "}}"));
        EXPECT_EQ(findNotKeptNote(noted).kinds, kinds);
        // Taking the note off must give the very bytes that went in, including whatever the writer
        // puts after the last brace.
        EXPECT_EQ(withoutNotKeptNote(noted), rtf);

        // Other readers, and ours, skip it: the text is the same and nothing counts as lost.
        QTextDocument plain, read;
        RtfNotKeptKinds counted;
        ASSERT_TRUE(readRtf(rtf, plain));
        ASSERT_TRUE(readRtf(noted, read, nullptr, &counted));
        EXPECT_EQ(read.toPlainText(), plain.toPlainText());
        EXPECT_TRUE(counted.empty());
    }
    EXPECT_EQ(withNotKeptNote(rtf, {}), rtf) << "nothing lacking: no note";
}

struct NoNoteRow {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const NoNoteRow& row, std::ostream* out) {
    *out << row.name;
}

class NoNote : public testing::TestWithParam<NoNoteRow> {};

// No note means three things together: position -1, no kinds, and a removal that returns the input
// untouched.
TEST_P(NoNote, IsFoundOnlyLastInRtf) {
    const NotKeptNote note = findNotKeptNote(GetParam().bytes);
    EXPECT_EQ(note.at, -1);
    EXPECT_TRUE(note.kinds.empty());
    EXPECT_EQ(withoutNotKeptNote(GetParam().bytes), GetParam().bytes);
}

// Each row breaks one condition: no note at all, bytes that do not begin as RTF, text after the
// note, no digits, seven digits (five are accepted in the test below), and no bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NoNote,
    testing::Values(NoNoteRow{"WritersOwn", "{\\rtf1\\ansi a\\par\n}\n"},
                    NoNoteRow{"NotRtf", "typed {\\*\\quilletnotkept 8}}\n"},
                    NoNoteRow{"NotLast", "{\\rtf1 {\\*\\quilletnotkept 8}a\\par\n}\n"},
                    NoNoteRow{"NoNumber", "{\\rtf1 a{\\*\\quilletnotkept }}"},
                    NoNoteRow{"NumberTooLong", "{\\rtf1 a{\\*\\quilletnotkept 1234567}}"},
                    NoNoteRow{"Empty", ""}),
    [](const testing::TestParamInfo<NoNoteRow>& info) { return std::string(info.param.name); });

// 32776 is 32768 + 8. The bit 8 reads as Footnotes, the unknown 0x8000 is dropped, and the removal
// still takes the whole group off.
TEST(NotKeptNote, OfALaterVersionIsStillTakenOffItsUnknownKindsIgnored) {
    const QByteArray rtf = "{\\rtf1 a\\par\n}\n";
    const QByteArray noted = "{\\rtf1 a\\par\n{\\*\\quilletnotkept 32776}}\n"; // 0x8008
    EXPECT_EQ(findNotKeptNote(noted).kinds, kindsOf({RtfNotKept::Footnotes}));
    EXPECT_EQ(withoutNotKeptNote(noted), rtf);
}

TEST(EditorNotKept, KeepsTheKindsOfItsLastRichLoadUntilTheTextIsReplaced) {
    const QByteArray withHeader = "{\\rtf1\\ansi{\\header head}body\\par}";
    Editor editor;
    // The mode comes first: a plain pad reads no RTF, as the end of this test shows, so a load
    // before it would record nothing.
    editor.setPlainTextMode(false);
    editor.loadBytes(withHeader);
    EXPECT_EQ(editor.notKept(), kindsOf({RtfNotKept::HeadersFooters}));
    editor.setSelText(QStringLiteral("typed "));
    EXPECT_EQ(editor.notKept(), kindsOf({RtfNotKept::HeadersFooters})) << "edits keep them";

    editor.loadBytes("{\\rtf1\\ansi body\\par}");
    EXPECT_TRUE(editor.notKept().empty()) << "a new read decides";
    editor.loadBytes(withHeader);
    editor.clear();
    EXPECT_TRUE(editor.notKept().empty());

    // Two ways to the same end: switching a loaded pad to plain drops its kinds, and loading the
    // same bytes while plain records none.
    editor.loadBytes(withHeader);
    editor.setPlainTextMode(true);
    EXPECT_TRUE(editor.notKept().empty()) << "plain text holds no RTF";
    editor.loadBytes(withHeader);
    EXPECT_TRUE(editor.notKept().empty()) << "a plain pad reads no RTF";
}

} // namespace
