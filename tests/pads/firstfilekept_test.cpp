// The changes an earlier run kept for the first command-line file: offered at the first paint as
// Open offers them, and never written over unseen, whatever the answer.
#include "padsfixture.h"

#include "platform/commanderror.h"
#include "settings/commandline.h"

namespace {

class FirstFileKept : public PadsFixture {
  protected:
    CommandLineOptions requests;

    // What the command line does with the last file it names: slot 1, shown at the first paint.
    void startWith(Pads& run, const QString& file) {
        run.bringToFront(file, ViewPosition{});
        run.takeFirstStartupFile(file);
        run.FormPaint(requests);
    }
    // Typing, then the seconds the autosave waits for.
    void typeAndWait(Pads& run, const QString& text) {
        typeAtStart(text);
        clock.at = clock.at.addSecs(5);
        run.keepShownPadIfDue();
    }
};

struct AnswerCase {
    const char* name;
    MessageButton answer;
    QString shown;
    bool modified;
    QByteArray swapAfterTyping; // empty: no swap file
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstFileAnswer : public FirstFileKept, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FirstFileAnswer, DecidesWhatShowsAndWhatTheSwapFileHolds) {
    const AnswerCase& c = GetParam();
    const QString a = makeFile("a.txt", "a\n");
    makeFile("a.txt.~QZ", "a\nKEPT\n");
    prompter.answers = {c.answer, MessageButton::Ok};
    startWith(pads, a);

    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_EQ(prompter.texts().first(), "Keep Previous Changes?");
    EXPECT_EQ(right.text(), c.shown);
    EXPECT_EQ(right.modified(), c.modified);

    prompter.asked.clear();
    typeAndWait(pads, "X");
    EXPECT_EQ(readFile("a.txt.~QZ"), c.swapAfterTyping);
    EXPECT_TRUE(prompter.texts().isEmpty()) << "the autosave says nothing more";
    EXPECT_EQ(readFile("a.txt"), "a\n");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FirstFileAnswer,
    ::testing::Values(
        AnswerCase{"YesShowsTheKeptChanges", MessageButton::Yes, "a\nKEPT\n", true, "Xa\nKEPT\n"},
        AnswerCase{"NoDropsThem", MessageButton::No, "a\n", false, "Xa\n"},
        AnswerCase{"CancelPutsThemOff", MessageButton::Cancel, "a\n", false, "a\nKEPT\n"},
        AnswerCase{"EscPutsThemOff", MessageButton::Dismissed, "a\n", false, "a\nKEPT\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstFileKept, PutOffChangesAreSaidOnceAndNeitherASwitchNorExitWritesOverThem) {
    const QString a = makeFile("a.txt", "a\n");
    const QString b = makeFile("b.txt", "b\n");
    makeFile("a.txt.~QZ", "a\nKEPT\n");
    pads.bringToFront(b, ViewPosition{});
    prompter.answers = {MessageButton::Cancel, MessageButton::Ok};
    startWith(pads, a);
    ASSERT_EQ(prompter.texts().size(), 2);
    EXPECT_TRUE(prompter.texts().at(1).startsWith("The earlier changes to " + a + " stay in " + a +
                                                  ".~QZ"));

    typeAndWait(pads, "X");
    EXPECT_THROW(showFile(b), CommandError) << "leaving the pad would hide the typing";
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(right.text(), "Xa\n");
    EXPECT_EQ(readFile("a.txt.~QZ"), "a\nKEPT\n");

    // Saved, the pad keeps its changes as any other.
    pads.Save1Click();
    EXPECT_EQ(readFile("a.txt"), "Xa\n");
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    typeAndWait(pads, "Y");
    EXPECT_EQ(readFile("a.txt.~QZ"), "YXa\n");
}

TEST_F(FirstFileKept, ChangesKeptByAnExitAnsweredWithEscAreOfferedAtTheNextStart) {
    const QString a = makeFile("a.txt", "a\n");
    {
        Pads first{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
        startWith(first, a);
        typeAndWait(first, "typed ");
        prompter.answers = {MessageButton::Dismissed}; // "Save changes to File:"
        first.closeAtExit();
    }
    ASSERT_EQ(readFile("a.txt.~QZ"), "typed a\n");

    prompter.asked.clear();
    prompter.answers = {MessageButton::Yes};
    startWith(pads, a);
    EXPECT_EQ(prompter.texts(), QStringList{"Keep Previous Changes?"});
    EXPECT_EQ(right.text(), "typed a\n");
    EXPECT_TRUE(right.modified());
}

// A first file the command line named but could not take (missing, too large) leaves nothing
// waiting: files opened later are pads as any other, with slots, tabs and swap files asked
// about at exit.
TEST_F(FirstFileKept, ARefusedFirstFileLeavesLaterFilesTheirPads) {
    options.ShowFileTabs = true;
    pads.takeFirstStartupFile(QString()); // what a missing or too large first file leaves
    pads.FormPaint(requests);
    EXPECT_FALSE(pads.firstFilePending());

    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    prompter.openAnswers = {a, b};
    pads.Open1Click();
    EXPECT_EQ(slotNames(), QStringList{"a.txt"});
    typeAtStart("typed ");
    pads.Open1Click();
    EXPECT_EQ(slotNames(), (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(pads.tabs().rows, (QStringList{a, b}));
    ASSERT_EQ(readFile("a.txt.~QZ"), "typed alpha\n");

    prompter.answers = {MessageButton::Yes}; // "Save changes to File:" for a.txt
    pads.closeAtExit();
    EXPECT_EQ(prompter.texts(), QStringList{"a.txt"});
    EXPECT_EQ(readFile("a.txt"), "typed alpha\n");
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

} // namespace
