// The command-line walk: each option row, the number rule, file names, the wildcard and the
// ten-file limit.
#include "platform/commanderror.h"
#include "platform/filesystem.h"
#include "settings/commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what reaches the loader; names starting with "bad" are refused.
struct RecordingFiles : StartupFiles {
    // Holds the names as they were handed to load(), in order of arrival and with refused ones
    // included, so its size counts load attempts, not successes.
    QStringList loaded;
    QStringList first;
    QString load(const QString& name) override {
        loaded << name;
        // The null string is the refusal; by then the name is already in loaded. An accepted name
        // comes back changed, so a test can tell the loader's answer from the argument.
        return name.contains("bad") ? QString() : "/full/" + name;
    }
    // Gets the loader's answer, not the name typed: "f1" arrives here as "/full/f1". Kept as a
    // list so that a second call would show.
    void takeFirstFile(const QString& accepted) override { first << accepted; }
};

struct Walk {
    CommandLineOptions options;
    RecordingFiles files;
    QString error;
};

Walk walk(const QStringList& arguments) {
    Walk w;
    try {
        // Options and files are filled in place, so what the walk did before an exception can
        // still be checked: {"a", "+Gx1", "b"} leaves "a" in loaded beside the error text.
        walkCommandLine(arguments, w.options, w.files, systemFileSystem());
    } catch (const CommandError& e) {
        w.error = e.message();
    }
    return w;
}

TEST(CommandLine, SwitchesAreRecordedInAnyLetterCase) {
    // Contrary switches are given together on purpose: the walk sets both flags and does not
    // choose between them. That choice is left to whoever applies the options.
    const Walk w = walk({"+o", "+B", "-b", "+w", "+A", "-a", "+i", "-I"});
    const CommandLineOptions& o = w.options;
    EXPECT_TRUE(o.OpenDialogAtStart && o.BackupsOnOption && o.BackupsOffOption &&
                o.WordWrapOption && o.AutoIndentOnOption && o.AutoIndentOffOption &&
                o.SpacesOnOption && o.SpacesOffOption);
    EXPECT_TRUE(w.files.loaded.isEmpty());
}

// A tabWidth or line of 0 means no number was taken, and an empty error means the walk reached its
// end without an exception.
struct NumberCase {
    const char* name;
    QStringList arguments;
    int tabWidth;
    bool goToLine;
    bool goToEnd;
    int line;
    QStringList loaded;
    QString error;
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, TakesTheNumberAttachedOrNext) {
    const NumberCase& c = GetParam();
    const Walk w = walk(c.arguments);
    EXPECT_EQ(w.options.TabWidthOption, c.tabWidth);
    EXPECT_EQ(w.options.GoToLineOption, c.goToLine);
    EXPECT_EQ(w.options.GoToEndOption, c.goToEnd);
    EXPECT_EQ(w.options.GoToLineNumber, c.line);
    EXPECT_EQ(w.files.loaded, c.loaded);
    EXPECT_EQ(w.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberRule,
    ::testing::Values(
        NumberCase{"TabWidthAttached", {"+tw4", "a"}, 4, false, false, 0, {"a"}, ""},
        NumberCase{"TabWidthDetached", {"+TW", "200", "a"}, 200, false, false, 0, {"a"}, ""},
        NumberCase{"GoToAttached", {"+G25"}, 0, true, false, 25, {}, ""},
        NumberCase{"GoToDetachedThenEndWins", {"+g", "25", "+E"}, 0, false, true, 25, {}, ""},
        NumberCase{"EndThenGoToWins", {"+E", "+G7"}, 0, true, false, 7, {}, ""},
        NumberCase{"GoToLettersStopTheWalk",
                   {"a", "+Gx1", "b"},
                   0,
                   false,
                   false,
                   0,
                   {"a"},
                   "'x1' is not a valid integer value"},
        NumberCase{"MissingNumberQuotesNothing",
                   {"a", "+TW"},
                   0,
                   false,
                   false,
                   0,
                   {"a"},
                   "'' is not a valid integer value"},
        NumberCase{"TooLargeForThirtyTwoBits",
                   {"+G", "99999999999"},
                   0,
                   false,
                   false,
                   0,
                   {},
                   "'99999999999' is not a valid integer value"},
        NumberCase{"PlusTFollowedByALetterIsAFileName", {"+TX"}, 0, false, false, 0, {"+TX"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TemplateCase {
    const char* name;
    QStringList arguments;
    // Empty when the option gave no usable template.
    QString templateFile;
    QStringList loaded;
    bool backupsOn;
};

class TemplateOption : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateOption, KeepsOnlyTheNameOfATpsFile) {
    const TemplateCase& c = GetParam();
    const Walk w = walk(c.arguments);
    EXPECT_EQ(w.options.TemplateFileName, c.templateFile);
    EXPECT_EQ(w.files.loaded, c.loaded);
    EXPECT_EQ(w.options.BackupsOnOption, c.backupsOn);
}

// The option uses up the argument after it whatever that is: "notes.txt" is neither kept nor
// loaded, and the "+B" after "+T" does not switch backups on. The extension is matched in any
// letter case, while the name keeps its own, as in "Code.TpS".
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateOption,
    ::testing::Values(
        TemplateCase{
            "FullPathGivesTheBareName", {"+T", "/x/y/Code.TpS", "a"}, "Code.TpS", {"a"}, false},
        TemplateCase{"OtherExtensionGivesNothing", {"+t", "notes.txt"}, "", {}, false},
        TemplateCase{"OptionTakenAsTheName", {"+T", "+B"}, "", {}, false},
        TemplateCase{"LastParameter", {"+T"}, "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, TwelveNamesLoadTenAndIgnoreTheRestOptionsIncluded) {
    QStringList arguments;
    for (int i = 1; i <= 12; ++i)
        arguments << QStringLiteral("f%1").arg(i);
    // Index 11 lies between f11 and f12, so the switch comes after the tenth load and must have no
    // effect.
    arguments.insert(11, "+W");
    const Walk w = walk(arguments);
    EXPECT_EQ(w.files.loaded.size(), 10);
    EXPECT_EQ(w.files.loaded.last(), "f10");
    EXPECT_FALSE(w.options.WordWrapOption);
    // One entry for ten loads: the first file is reported once, with the name the loader returned.
    EXPECT_EQ(w.files.first, QStringList{"/full/f1"});
}

// The open option acts from its own position onwards, so the order of the arguments decides
// whether "a" is loaded.
TEST(CommandLine, OpenOptionSkipsLaterNamesButNotEarlierOnes) {
    const Walk before = walk({"+O", "a", "b"});
    EXPECT_TRUE(before.files.loaded.isEmpty());
    const Walk after = walk({"a", "+O", "b"});
    EXPECT_EQ(after.files.loaded, QStringList{"a"});
    EXPECT_TRUE(after.options.OpenDialogAtStart);
}

// The refusal is passed on as a null string and uses up the single first-file call; "b" is then
// loaded without being reported as first.
TEST(CommandLine, RefusedFirstFileStillCountsAsTaken) {
    const Walk w = walk({"bad.txt", "b"});
    EXPECT_EQ(w.files.first, QStringList{QString()});
    EXPECT_EQ(w.files.loaded, (QStringList{"bad.txt", "b"}));
}

class Wildcards : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Creates m01.c, m02.c and so on. The function must return void for ASSERT_TRUE, which leaves
    // this helper but not the calling test.
    void make(int count) {
        for (int i = 1; i <= count; ++i) {
            QFile f(dir.filePath(QStringLiteral("m%1.c").arg(i, 2, 10, QLatin1Char('0'))));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

TEST_F(Wildcards, FirstPatternLoadsEveryMatchUpToTen) {
    make(15);
    const Walk w = walk({dir.path() + "/*.c", "later"});
    EXPECT_EQ(w.files.loaded.size(), 10);
    // Checks just the folder and the leading "m", so the test does not depend on the order in
    // which matches are found.
    for (const QString& name : w.files.loaded)
        EXPECT_TRUE(name.startsWith(dir.path() + "/m")) << qPrintable(name);
    EXPECT_FALSE(w.files.loaded.contains("later")) << "the walk stops at ten";
    EXPECT_EQ(w.files.first.size(), 1);
}

// A pattern without matches is not handed to the loader and does not count as the first file, so
// plain.txt still takes that place.
TEST_F(Wildcards, PatternMatchingNothingLeavesTheFirstFileOpen) {
    const Walk w = walk({dir.path() + "/*.none", "plain.txt"});
    EXPECT_EQ(w.files.loaded, QStringList{"plain.txt"});
    EXPECT_EQ(w.files.first, QStringList{"/full/plain.txt"});
}

TEST_F(Wildcards, PatternAfterAFileGoesToTheLoaderAsWritten) {
    // The matches must exist here: otherwise an unexpanded pattern could not be told from one that
    // found nothing.
    make(3);
    const QString pattern = dir.path() + "/*.c";
    const Walk w = walk({"plain.txt", pattern});
    EXPECT_EQ(w.files.loaded, (QStringList{"plain.txt", pattern}));
}

} // namespace
