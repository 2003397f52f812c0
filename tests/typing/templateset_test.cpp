// Template set files on disk: odd files listed line for line, stores written with CR LF, bytes
// after a NUL kept, a set changed by another program read again before a store, and the folder
// the sets live in.
#include "typing/templateset.h"

#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "support/faultyfilesystem.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file's bytes and the lines the list should show. Bytes with a NUL inside need an explicit
// length, since a plain literal would be cut at the NUL.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateSetRead : public testing::TestWithParam<ReadCase> {};

TEST_P(TemplateSetRead, ListsTheLinesInFileOrder) {
    EXPECT_EQ(parseTemplateSet(GetParam().bytes).lines, GetParam().lines);
}

// CR, LF and CR LF each end a line, a blank line is kept as an empty one, and a break at the very
// end adds no line. The decoding is chosen for each line by itself: "caf\xe9" is not valid UTF-8
// and is read one character per byte, while the \xc3\xa9 on the next line is still one letter.
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateSetRead,
    testing::Values(
        ReadCase{"CrLf", "A=x\r\nB=y\r\n", {"A=x", "B=y"}},
        ReadCase{"MixedEndings", "A=1\rB=2\nC=3\r\n\nE=5", {"A=1", "B=2", "C=3", "", "E=5"}},
        ReadCase{"NoLineBreaks", "A=only", {"A=only"}},
        ReadCase{"NotLetterLines", "hello\r\n=\r\nZ=", {"hello", "=", "Z="}},
        ReadCase{"NulEndsTheText", QByteArray("A=a\r\nB=b\0C=c\r\n", 14), {"A=a", "B=b"}},
        ReadCase{"Utf8Codes", "A=\xc3\xa9\xe2\x82\xac\x14}\r\n", {"A=\u00e9\u20ac\x14}"}},
        ReadCase{"EachLineNotUtf8IsOneCharacterPerByte",
                 "A=caf\xe9\r\nB=\xc3\xa9\r\n",
                 {"A=caf\u00e9", "B=\u00e9"}},
        ReadCase{"ByteOrderMarkIsNoPartOfTheFirstLine",
                 "\xef\xbb\xbf"
                 "A=a\r\n",
                 {"A=a"}},
        ReadCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened fails the test here, and the bytes come back empty so that the test
// can run on to its other checks.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TemplateSetFile, FirstStoreWritesTheNewSetWithCrLf) {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the store has to make it as well as the file.
    const QString path = dir.filePath("sub/Default.tps");
    TemplateSetFile file;
    file.startEmpty(path);
    file.store(systemFileSystem(), 2, QStringLiteral("if (\x14}"));
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith("A=\r\nB=\r\nC=if (\x14}\r\nD=\r\n"));
    EXPECT_TRUE(bytes.endsWith("Z=\r\n"));
    // A new set has a line for each letter from A to Z, so index 2 is the C line and 26 lines come
    // back.
    EXPECT_EQ(parseTemplateSet(bytes).lines.size(), 26);
}

// The two characters in front are taken as the line's label whatever they are, so "xyz" becomes
// "xy" and the new codes. The second line keeps its lone CR.
TEST(TemplateSetFile, StoringKeepsTheFirstTwoCharactersOfAnOddLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.tps");
    writeBytes(path, "xyz\nQ=old\r");
    TemplateSetFile file;
    file.load(systemFileSystem(), path);
    file.store(systemFileSystem(), 0, QStringLiteral("new"));
    EXPECT_EQ(readBytes(path), "xynew\nQ=old\r");
}

// One store into one line of a file, with the full bytes before and after. The index counts lines
// as the list shows them, blank and odd lines included.
struct StoreCase {
    const char* name;
    QByteArray before;
    int index;
    QString codes;
    QByteArray after;
};

void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateSetStore : public testing::TestWithParam<StoreCase> {};

// A store rewrites the one line stored: the file's other bytes stay as they were, and the line
// stored reads back as the codes given.
TEST_P(TemplateSetStore, ChangesOnlyTheLineStored) {
    const StoreCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("set.tps");
    writeBytes(path, c.before);
    TemplateSetFile file;
    file.load(systemFileSystem(), path);
    // Worked out before the store from the line as loaded: its first two characters and then the
    // codes. The loaded list would have changed by the time of the check.
    const QString stored = file.set().lines.at(c.index).left(2) + c.codes;
    file.store(systemFileSystem(), c.index, c.codes);
    EXPECT_EQ(readBytes(path), c.after);
    // A second object reads the file afresh, so the check rests on the bytes written and not on
    // what the first one holds in memory.
    TemplateSetFile again;
    again.load(systemFileSystem(), path);
    EXPECT_EQ(again.set().lines.at(c.index), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TemplateSetStore,
    testing::Values(
        StoreCase{"Latin1LineElsewhere", "A=caf\xe9\r\nB=\r\n", 1, "y", "A=caf\xe9\r\nB=y\r\n"},
        StoreCase{"BrokenUtf8LineElsewhere", "A=\xe2\x82\r\nB=x\r\nC=\xff\r\n", 1, "y",
                  "A=\xe2\x82\r\nB=y\r\nC=\xff\r\n"},
        StoreCase{"Latin1SetTakesLatin1", "A=caf\xe9\r\nB=\r\n", 1, "\u00e9",
                  "A=caf\xe9\r\nB=\xe9\r\n"},
        StoreCase{"Latin1SetTakesUtf8WhatLatin1CannotHold", "A=caf\xe9\r\nB=\r\n", 1, "\u20ac",
                  "A=caf\xe9\r\nB=\xe2\x82\xac\r\n"},
        StoreCase{"Latin1SetTakesUtf8WhatWouldReadAsUtf8", "A=caf\xe9\r\nB=\r\n", 1, "\u00c3\u00a9",
                  "A=caf\xe9\r\nB=\xc3\x83\xc2\xa9\r\n"},
        StoreCase{"Latin1LineStoredInKeepsItsLetter", "\xe9=old\r\nB=caf\xe9\r\n", 0, "new",
                  "\xe9=new\r\nB=caf\xe9\r\n"},
        StoreCase{"Utf8SetStaysUtf8", "A=\xc3\xa9\r\nB=\r\n", 1, "\u00e9\u20ac",
                  "A=\xc3\xa9\r\nB=\xc3\xa9\xe2\x82\xac\r\n"},
        StoreCase{"LfEndings", "A=a\nB=b\nC=c\n", 1, "y", "A=a\nB=y\nC=c\n"},
        StoreCase{"CrEndings", "A=a\rB=b\r", 0, "y", "A=y\rB=b\r"},
        StoreCase{"NoFinalLineBreak", "A=a\r\nB=b", 0, "y", "A=y\r\nB=b"},
        StoreCase{"StoredLastLineWithoutBreak", "A=a\r\nB=b", 1, "y", "A=a\r\nB=y"},
        StoreCase{"BlankAndOddLines", "A=a\r\n\r\nhello\n=\r\nB=\r\n\r\n", 4, "y",
                  "A=a\r\n\r\nhello\n=\r\nB=y\r\n\r\n"},
        StoreCase{"ByteOrderMarkStaysBeforeTheFirstLine",
                  "\xef\xbb\xbf"
                  "A=a\r\nB=\r\n",
                  0, "y",
                  "\xef\xbb\xbf"
                  "A=y\r\nB=\r\n"},
        StoreCase{"BytesAfterANulWithALatin1Line", QByteArray("A=\xe9\r\nB=b\0\xff\n", 12), 1, "y",
                  QByteArray("A=\xe9\r\nB=y\0\xff\n", 12)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateSetFile, StoringKeepsTheBytesAfterANul) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nul.tps");
    // The length is given because the tail starts with a NUL, and a plain literal would make it
    // empty. It holds something that looks like a C line, which must be neither listed nor
    // touched.
    const QByteArray tail("\0junk\r\nC=c\r\n", 12);
    writeBytes(path, "A=a\r\nB=b" + tail);
    TemplateSetFile file;
    file.load(systemFileSystem(), path);
    // The stored line grows from 3 bytes to 5, so everything behind it moves. The tail has to move
    // with it byte for byte.
    file.store(systemFileSystem(), 0, QStringLiteral("\u20ac"));
    EXPECT_EQ(readBytes(path), "A=\xe2\x82\xac\r\nB=b" + tail);
}

// The list in memory is out of date when the store comes. The store reads the file again, changes
// the C line in what it finds there and writes that, so both changes survive and the list shows
// the other program's line as well.
TEST(TemplateSetFile, AStoreByAnotherProgramIsNotDropped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Default.tps");
    FaultyFileSystem fs;
    TemplateSetFile file;
    file.create(fs, path);
    // Starts from the same bytes as an empty set and changes one line, so any difference in the
    // result comes from the B line alone.
    QByteArray other = templateSetBytes(emptyTemplateSet());
    other.replace("B=\r\n", "B=theirs\r\n");
    fs.writeFile(path, other); // another run's safe write: a new file in its place
    file.store(fs, 2, QStringLiteral("mine"));
    const QStringList lines = parseTemplateSet(readBytes(path)).lines;
    EXPECT_EQ(lines.at(1), "B=theirs");
    EXPECT_EQ(lines.at(2), "C=mine");
    EXPECT_EQ(file.set().lines.at(1), "B=theirs");
}

TEST(TemplateSetFile, AFailedStoreKeepsTheCodesInTheListAndSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Default.tps");
    FaultyFileSystem fs;
    TemplateSetFile file;
    file.create(fs, path);
    // Set after create, so that the set is safely on disk and just the store runs into the full
    // disk.
    fs.failWrites(WriteFault::DiskFull);
    try {
        file.store(fs, 0, QStringLiteral("kept"));
        // Reached when the store throws nothing. FAIL leaves the test at once, so the checks below
        // do not add to the report.
        FAIL() << "the store did not fail";
    } catch (const CommandError& e) {
        EXPECT_TRUE(e.message().startsWith("Cannot create file " + path))
            << e.message().toStdString();
    }
    // The list and the file part ways here on purpose: the codes stay in the list, so a recording
    // is not lost, while the file still has its old empty A line.
    EXPECT_EQ(file.set().lines.at(0), "A=kept");
    EXPECT_EQ(parseTemplateSet(readBytes(path)).lines.at(0), "A=");
}

// The message has to name the file, because the user may have several sets. Loading throws and
// does not give an empty list.
TEST(TemplateSetFile, AnUnreadableSetIsRefusedWithItsName) {
    TemplateSetFile file;
    try {
        file.load(systemFileSystem(), "/nonexistent/dir/x.tps");
        FAIL() << "the load did not fail";
    } catch (const CommandError& e) {
        EXPECT_TRUE(e.message().contains("/nonexistent/dir/x.tps")) << e.message().toStdString();
    }
}

// A set that is there but cannot be read is never written over: the store is refused and the
// recording stays in the list.
TEST(TemplateSetFile, AnUnreadableSetIsNotWrittenOver) {
    // File permissions do not hold back root, so under root the set would be readable and the
    // refusal could not be seen.
    RUN_AS_UNPRIVILEGED_USER();
    QTemporaryDir dir;
    const QString path = dir.filePath("Default.tps");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A=precious\r\n");
    }
    // The file can still be written but not read. A store that went ahead without reading would
    // succeed here and wipe out the line, which is the case to catch.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    TemplateSetFile file;
    file.startEmpty(path); // the list after the set could not be read
    EXPECT_THROW(file.store(systemFileSystem(), 0, QStringLiteral("new")), CommandError);
    // Reading is allowed again just so that the test can compare the content.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(readBytes(path), "A=precious\r\n");
    EXPECT_EQ(file.set().lines.at(0), "A=new") << "the recording stays in the list";
}

TEST(TemplateSetFile, AHundredThousandLinesAreListed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.tps");
    // The bytes begin "A=x" and go on with lines of a single x, 100000 in all. The break at the
    // end adds none.
    writeBytes(path, QByteArray("A=").repeated(1) + QByteArray("x\n").repeated(100000));
    TemplateSetFile file;
    file.load(systemFileSystem(), path);
    EXPECT_EQ(file.set().lines.size(), 100000);
}

// What decides the folder: where the program is, whether that place can be written to, and the
// data folder the environment names, which may be empty.
struct FolderCase {
    const char* name;
    const char* programDir;
    bool writable;
    const char* dataHome;
    const char* expected;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateFolder : public testing::TestWithParam<FolderCase> {};

// The home folder is the same in every case, so the results differ by the fields of the case
// alone.
TEST_P(TemplateFolder, ChoosesWhereSetsLive) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(templateFolder(c.programDir, c.writable, c.dataHome, "/home/u"), c.expected);
}

// The program's own folder is used if it can be written to and is not a system one: /usr/bin is
// passed over even when writable. Otherwise the data folder is taken if its path is absolute;
// "rel" is not, so .local/share under the home folder takes its place. Each result ends in a
// slash, ready for a file name.
INSTANTIATE_TEST_SUITE_P(
    Folders, TemplateFolder,
    testing::Values(FolderCase{"WritableBuildTree", "/home/u/build/", true, "", "/home/u/build/"},
                    FolderCase{"ReadOnlyProgramDir", "/opt/q/", false, "/data",
                               "/data/Vantorix/Quillet/"},
                    FolderCase{"UsrBinEvenWhenWritable", "/usr/bin/", true, "",
                               "/home/u/.local/share/Vantorix/Quillet/"},
                    FolderCase{"RelativeDataHomeIgnored", "/usr/local/bin", true, "rel",
                               "/home/u/.local/share/Vantorix/Quillet/"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
