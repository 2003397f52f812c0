// Changes kept on disk while the pad is shown: the shown pad's swap file (or, untitled, a
// recovery file) written soon after typing stops and removed once the text is settled; untitled
// text of an earlier run offered at the next start; and swap files another live run owns left
// to it.
#include "pads/autosave.h"
#include "pads/recovery.h"
#include "padsfixture.h"
#include "settings/commandline.h"

#include <QProcess>

namespace {

// ---- when the autosave is due ------------------------------------------------------------

struct DueCase {
    const char* name;
    std::vector<int> edits; // seconds from the start at which the text changed
    int at;                 // seconds from the start asked
    bool due;
};

void PrintTo(const DueCase& c, std::ostream* out) {
    *out << c.name;
}

class AutoSaveDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(AutoSaveDue, SoonAfterTypingStopsAndAtLeastEveryHalfMinute) {
    const DueCase& c = GetParam();
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0));
    AutoSaveClock clock;
    for (const int s : c.edits)
        clock.edited(start.addSecs(s));
    EXPECT_EQ(clock.due(start.addSecs(c.at)), c.due);
}

// Includes upTo itself: everySecond(31) holds 32 edits, 0 to 31.
std::vector<int> everySecond(int upTo) {
    std::vector<int> edits;
    for (int s = 0; s <= upTo; ++s)
        edits.push_back(s);
    return edits;
}

// Two rules meet here. Quiet: with the last edit at 2, one second of rest at 3 is too short and
// three at 5 are enough. Age: in the half-minute cases the typing does not rest, so the age of the
// first edit decides, 30 seconds being due and 29 not. The edit at 31 lies after the time asked
// and must not hold the save back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveDue,
    ::testing::Values(DueCase{"NothingTyped", {}, 100, false},
                      DueCase{"StillTyping", {0, 1, 2}, 3, false},
                      DueCase{"QuietLongEnough", {0, 1, 2}, 5, true},
                      DueCase{"TypingGoesOnPastHalfAMinute", everySecond(31), 30, true},
                      DueCase{"TypingGoesOnJustUnderHalfAMinute", everySecond(29), 29, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the shown pad ----------------------------------------------------------------------

class Keeping : public PadsFixture {
  protected:
    // Inserts at the front as an edit that marks the text modified and can be undone; typing "more
    // " before "draft words" gives "more draft words".
    void type(const QString& text) {
        right.setSelStart(0);
        right.setSelText(text);
    }
    // Moves the fake clock and then runs the autosave check by hand, so the waiting is exact and
    // takes no real time.
    void later(int seconds) {
        clock.at = clock.at.addSecs(seconds);
        pads.keepShownPadIfDue();
    }
    QStringList recovered() const { return QDir(recoveryFolder()).entryList(QDir::Files); }
    QByteArray recoveredText(const QString& name) const {
        QFile f(QDir(recoveryFolder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Recovery files left behind could be counted by recovered() in the next test or offered at
    // its first paint.
    void TearDown() override { QDir(recoveryFolder()).removeRecursively(); }
};

TEST_F(Keeping, ShownPadsChangesReachItsSwapFileAndGoWhenSaved) {
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    type("typed ");
    later(1);
    EXPECT_FALSE(QFile::exists(a + ".~QZ")) << "typing has just happened";
    later(3);
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed alpha\n");
    EXPECT_EQ(readFile("a.txt"), "alpha\n");
    pads.Save1Click();
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    EXPECT_EQ(readFile("a.txt"), "typed alpha\n");
}

TEST_F(Keeping, UndoingBackToTheSavedTextRemovesTheKeptCopy) {
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    type("typed ");
    later(5);
    ASSERT_TRUE(QFile::exists(a + ".~QZ"));
    right.undo();
    ASSERT_FALSE(right.modified());
    // Checked with no later() in between: the copy goes as soon as the undo has made the text
    // unmodified, not at the next autosave.
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

TEST_F(Keeping, KeptChangesOfAnEarlierShowingStayWhenTheTextIsSaved) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    type("typed ");
    showFile(b); // a's changes wait in its swap file
    // b has no changes, so the autosave has nothing to keep, and it must not touch the swap file
    // of a pad that is not shown.
    later(5);
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed alpha\n");
}

TEST_F(Keeping, UntitledTextGoesToARecoveryFileAndNoRemovesIt) {
    type("draft words");
    later(5);
    ASSERT_EQ(recovered().size(), 1);
    EXPECT_TRUE(recovered().first().startsWith("untitled."));
    EXPECT_EQ(recoveredText(recovered().first()), "draft words");
    type("more ");
    later(5);
    ASSERT_EQ(recovered().size(), 1) << "the same file follows the text";
    EXPECT_EQ(recoveredText(recovered().first()), "more draft words");
    prompter.answers = {MessageButton::No}; // "Save As A File?"
    pads.New1Click();
    EXPECT_TRUE(recovered().isEmpty());
}

TEST_F(Keeping, UntitledTextOfAnEarlierRunIsOfferedAtTheNextStart) {
    for (const MessageButton answer : {MessageButton::Dismissed, MessageButton::Yes}) {
        QDir().mkpath(recoveryFolder());
        QFile kept(QDir(recoveryFolder()).filePath("untitled.20260301-080000"));
        // On the second round the file is still there from the first, where the question was
        // dismissed, so it is written once and reused.
        if (!kept.exists()) {
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("left by a crash");
            kept.close();
        }
        prompter.answers = {answer};
        CommandLineOptions requests;
        // A new Pads on the same editors plays the next start: it knows nothing of the fixture's
        // pads and has to find the file on disk.
        Pads fresh{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
        fresh.FormPaint(requests);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_TRUE(prompter.asked[0].text.endsWith("Show it?"));
        prompter.asked.clear();
        if (answer == MessageButton::Yes) {
            EXPECT_EQ(right.text(), "left by a crash");
            EXPECT_TRUE(right.modified());
        } else {
            EXPECT_TRUE(right.isEmpty());
            EXPECT_TRUE(kept.exists()) << "no answer keeps it for the next start";
        }
    }
}

// ---- another run of the program -----------------------------------------------------------

class OtherRun : public Keeping {
  protected:
    // A separate process, so that killing it ends its ownership the way a crash would.
    QProcess other;
    void hold(const QString& swap) {
        other.start(QStringLiteral(QUILLET_LOCKTOOL), {swap});
        // Waits until the tool reports that it owns the file; going on sooner would be a race for
        // it. A failed ASSERT here returns from hold, not from the test that called it.
        ASSERT_TRUE(other.waitForReadyRead(10000));
        ASSERT_EQ(other.readLine().trimmed(), "owned");
    }
    void TearDown() override {
        other.kill();
        other.waitForFinished();
        Keeping::TearDown();
    }
};

TEST_F(OtherRun, ItsSwapFileIsNeitherTakenNorOverwrittenNorRemoved) {
    const QString a = makeFile("a.txt", "alpha\n");
    makeFile("a.txt.~QZ", "the other run's changes\n");
    hold(a + ".~QZ");

    prompter.openAnswers = {a};
    pads.Open1Click();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().contains("being edited in another Quillet"));
    EXPECT_EQ(right.text(), "alpha\n") << "opened without the other run's changes";
    EXPECT_FALSE(right.modified());

    type("mine ");
    // The shown changes have no swap file to go to, so putting the pad away throws instead of
    // dropping them or writing over the other run's.
    EXPECT_THROW(pads.stashCurrentPad(), CommandError);
    prompter.answers = {MessageButton::Yes};
    EXPECT_TRUE(pads.saveOrDiscardSwap(a));
    EXPECT_EQ(readFile("a.txt.~QZ"), "the other run's changes\n");
    EXPECT_EQ(readFile("a.txt"), "alpha\n");

    // Once that run has ended, however it ended, the kept changes are offered again.
    other.kill();
    // kill returns before the process has gone, and until then the file may still be owned.
    other.waitForFinished();
    // Otherwise opening a.txt again would first write "mine alpha" to the swap file, now free,
    // over the changes that are to be offered.
    right.setModified(false);
    prompter.asked.clear();
    prompter.answers = {MessageButton::Yes};
    prompter.openAnswers = {a};
    pads.Open1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"Keep Previous Changes?"});
    EXPECT_EQ(right.text(), "the other run's changes\n");
}

} // namespace
