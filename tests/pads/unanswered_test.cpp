// Nothing typed is dropped without the answer No: a question closed with Esc or its close box
// stops the command that asked it, and at exit, which cannot stop, keeps the changes; a shown
// pad whose swap file cannot be written at exit is offered to Save As, else kept in a recovery
// file.
#include "pads/recovery.h"
#include "padsfixture.h"

#include <functional>

namespace {

// Each test types text, scripts the prompter's answers, runs a command or closeAtExit, and then
// looks for the text in the editor, a swap file, a chosen file or the recovery folder. The fixture
// points XDG_STATE_HOME into the test's own folder, and recovered() reads back what was put there.
// One parameterised suite dismisses the question asked by different commands; another makes the
// stash at exit fail in different ways. Answers are listed in the order of the boxes, so a box
// added or dropped in the code shifts the ones after it.
class Unanswered : public PadsFixture {
  protected:
    void SetUp() override {
        PadsFixture::SetUp();
        // The environment belongs to the whole process, so the value is kept for TearDown; later
        // tests would otherwise see this test's folder.
        oldState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", oldState_); }

    // The files in the recovery folder, with their content.
    QMap<QString, QByteArray> recovered() const {
        QMap<QString, QByteArray> found;
        const QDir folder(recoveryFolder());
        // A folder that does not exist lists no files, so the result is then an empty map rather
        // than a failure. A file that cannot be opened is left out and shows up as a wrong count.
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile f(folder.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                found.insert(name, f.readAll());
        }
        return found;
    }

  private:
    QByteArray oldState_;
};

// One command and the state it starts from. The path of a.txt is passed to each command, though
// only HistoryEntry uses it.
struct StopCase {
    const char* name;
    bool untitled; // the changed text has no file yet; else b.txt is shown and changed
    std::function<void(Pads&, const QString& a)> command;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it the struct
// would appear as raw bytes.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class EscStops : public Unanswered, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EscStops, TheCommandAndLeavesTextSwapFileAndPads) {
    const StopCase& c = GetParam();
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    showFile(a);
    showFile(b);
    if (c.untitled) {
        pads.New1Click();
        typeAtStart("untitled words");
    } else {
        typeAtStart("changed ");
    }
    const QString text = right.text();
    const QStringList padsBefore = slotNames();
    prompter.answers = {MessageButton::Dismissed};
    prompter.openAnswers = {a};
    c.command(pads, a);

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(right.text(), text);
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(pads.currentFile(), c.untitled ? QString() : b);
    EXPECT_EQ(slotNames(), padsBefore);
    EXPECT_TRUE(prompter.openRequests.empty()) << "the command went no further";
    EXPECT_EQ(readFile("b.txt"), "beta\n");
    if (!c.untitled) {
        EXPECT_EQ(readFile("b.txt.~QZ"), "changed beta\n") << "the changes are kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EscStops,
    ::testing::Values(StopCase{"Close", false, [](Pads& p, const QString&) { p.Close1Click(); }},
                      StopCase{"CloseAll", false,
                               [](Pads& p, const QString&) { p.CloseAll1Click(); }},
                      StopCase{"New", true, [](Pads& p, const QString&) { p.New1Click(); }},
                      StopCase{"Open", true, [](Pads& p, const QString&) { p.Open1Click(); }},
                      StopCase{"PadSwitch", true, [](Pads& p, const QString&) { p.showPad(1); }},
                      StopCase{"HistoryEntry", true,
                               [](Pads& p, const QString& a) {
                                   p.restoreHistoryEntry(a);
                                   p.openHistoryEntry(1);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unanswered, AtExitEscKeepsSwapFilesAndUntitledTextGoesToARecoveryFile) {
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    typeAtStart("changed ");
    pads.New1Click(); // a's changes wait in its swap file
    typeAtStart("untitled words");
    // "Save As A File?", the notice saying where the text went, "Save changes to File:".
    prompter.answers = {MessageButton::Dismissed, MessageButton::Ok, MessageButton::Dismissed};
    pads.closeAtExit();

    EXPECT_EQ(readFile("a.txt"), "alpha\n");
    EXPECT_EQ(readFile("a.txt.~QZ"), "changed alpha\n") << "offered at the next Open";
    const auto kept = recovered();
    // Just the untitled text needs recovery, since the changes to a.txt already sit in its swap
    // file.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.firstKey().startsWith("untitled.")) << qPrintable(kept.firstKey());
    EXPECT_EQ(kept.first(), "untitled words");
    EXPECT_TRUE(prompter.texts().contains("The untitled text was kept in " + recoveryFolder() +
                                          "/" + kept.firstKey() + "."));
}

// The window's timer keeps running behind a question; this one ticks while each box is up.
class TickingPrompter : public ScriptedPrompter {
  public:
    std::function<void()> whileAsking;
    MessageButton ask(const MessageRequest& request) override {
        if (whileAsking)
            whileAsking();
        return ScriptedPrompter::ask(request);
    }
};

TEST_F(Unanswered, UntitledTextAnsweredNoAtExitDoesNotComeBackFromItsAutosave) {
    TickingPrompter asking;
    Pads run{PadsDeps{right, left, fs, asking, options, dialogs, view, clock}};
    const QString a = makeFile("a.txt", "alpha\n");
    makeFile("a.txt.~QZ", "kept alpha\n"); // so that a question follows the untitled text's
    run.bringToFront(a, ViewPosition{});
    typeAtStart("thrown away");
    asking.whileAsking = [&] {
        clock.at = clock.at.addSecs(10);
        run.keepShownPadIfDue();
    };
    // "Save As A File?" No, then "Save changes to File:" left open and closed unanswered.
    asking.answers = {MessageButton::No, MessageButton::Dismissed};
    run.closeAtExit();
    EXPECT_EQ(asking.texts(), (QStringList{"Save As A File?", "a.txt"}));
    EXPECT_TRUE(recovered().isEmpty()) << qPrintable(recovered().keys().join(", "));
    EXPECT_EQ(readFile("a.txt.~QZ"), "kept alpha\n");
}

using MakeFile = std::function<QString(const QString& name, const QByteArray& content)>;

// One way for the stash to fail. The fault may lie in the file system or in the file's name or
// content, so prepare both sets it up and makes the file.
struct StashFailure {
    const char* name;
    std::function<QString(const MakeFile&, FaultyFileSystem&)> prepare; // gives the file shown
    QString typed;
    QByteArray kept; // what the recovery file holds
};

void PrintTo(const StashFailure& c, std::ostream* out) {
    *out << c.name;
}

class ExitStash : public Unanswered, public ::testing::WithParamInterface<StashFailure> {};

TEST_P(ExitStash, FailureOffersSaveAsAndElseKeepsTheTextInARecoveryFile) {
    const StashFailure& c = GetParam();
    const QString shown = c.prepare(
        [this](const QString& name, const QByteArray& content) { return makeFile(name, content); },
        fs);
    showFile(shown);
    ASSERT_EQ(pads.currentFile(), shown);
    typeAtStart(c.typed);
    // The error box, no Save As, the notice saying where the text went.
    prompter.answers = {MessageButton::Ok, MessageButton::No, MessageButton::Ok};
    pads.closeAtExit();

    ASSERT_GE(prompter.texts().size(), 2);
    EXPECT_TRUE(prompter.texts().contains(
        QStringLiteral("The changes to %1 cannot be kept beside it. Save them as another file?")
            .arg(shown)));
    const auto kept = recovered();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first(), c.kept);
    EXPECT_FALSE(right.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitStash,
    ::testing::Values(StashFailure{"FullDisk",
                                   [](const MakeFile& make, FaultyFileSystem& fs) {
                                       // The fault is limited to swap names, so a.txt can still be
                                       // made and the recovery file written.
                                       fs.failWrites(WriteFault::DiskFull, ".~QZ");
                                       return make("a.txt", "alpha\n");
                                   },
                                   "typed ", "typed alpha\n"},
                      StashFailure{"FolderRefusesNewFiles",
                                   [](const MakeFile& make, FaultyFileSystem& fs) {
                                       fs.failWrites(WriteFault::CreateTemporary, ".~QZ");
                                       return make("a.txt", "alpha\n");
                                   },
                                   "typed ", "typed alpha\n"},
                      StashFailure{"SwapNameTooLong",
                                   // The file's own name fits the 255 bytes a name may have; its
                                   // swap file's does not.
                                   [](const MakeFile& make, FaultyFileSystem&) {
                                       // 250 letters and ".txt" make 254 bytes, which fits; ".~QZ"
                                       // brings the swap name to 258.
                                       return make(QString(250, u'n') + ".txt", "long\n");
                                   },
                                   "typed ", "typed long\n"},
                      StashFailure{"CharacterTheEncodingCannotHold",
                                   [](const MakeFile& make, FaultyFileSystem&) {
                                       // A lone E9 byte is not valid UTF-8, so the file is read in
                                       // a single-byte encoding, which has no place for the euro
                                       // sign typed. The recovery file is UTF-8 instead: the sign
                                       // becomes E2 82 AC and the E9 becomes C3 A9.
                                       return make("latin.txt", "caf\xE9\n");
                                   },
                                   QStringLiteral("\u20AC "), "\xE2\x82\xAC caf\xC3\xA9\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unanswered, AtExitAFailedStashCanBeSavedAsAnotherFile) {
    fs.failWrites(WriteFault::DiskFull, ".~QZ");
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    typeAtStart("typed ");
    // Ok closes the error box and Yes accepts the offer. No third answer is needed, because
    // nothing goes to the recovery folder and so no notice follows.
    prompter.answers = {MessageButton::Ok, MessageButton::Yes};
    prompter.saveAnswers = {path("elsewhere.txt")};
    pads.closeAtExit();
    EXPECT_EQ(readFile("elsewhere.txt"), "typed alpha\n");
    EXPECT_TRUE(recovered().isEmpty());
}

TEST_F(Unanswered, SaveAllWhoseSwapCannotReplaceTheFileLeavesThePadModified) {
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    typeAtStart("typed ");
    fs.failWrites(WriteFault::Rename, "/a.txt"); // the swap file cannot replace a.txt
    // The changes reach the swap file first and only the move onto a.txt fails. The command
    // returns without throwing, so the modified flag is what tells that the save is incomplete.
    pads.SaveAll1Click();
    EXPECT_EQ(readFile("a.txt"), "alpha\n");
    EXPECT_TRUE(right.modified()) << "the changes are only in the swap file";
}

} // namespace
