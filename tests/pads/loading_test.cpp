// Files coming into pads: the Open command with its recovery question, the size limit, the
// mode by extension, and the names given at start.
#include "padsfixture.h"

#include "platform/filenames.h"

namespace {

class Loading : public PadsFixture {
  protected:
    // Queues the file as the dialog's answer and then opens it. Answers to questions that follow
    // are kept apart, in prompter.answers, and must be set before the call.
    void open(const QString& name) {
        prompter.openAnswers.push_back(name);
        pads.Open1Click();
    }
};

TEST_F(Loading, OpenShowsTheFileInSlotOneWithATab) {
    const QString a = makeFile("a.txt", "alpha\n");
    open(a);
    EXPECT_EQ(right.text(), "alpha\n");
    EXPECT_FALSE(right.modified());
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_EQ(slotNames(), QStringList{"a.txt"});
    EXPECT_EQ(pads.tabs().rows, QStringList{a});
    EXPECT_EQ(pads.tabs().index, 0);
    EXPECT_EQ(dialogs.openDir, dir.path() + "/") << "the dialogs follow the opened file";
}

// Slots follow use and tabs the order of opening: the third open brings a.txt back from slot 2 to
// slot 1, while the rows stay a, b and the selected index goes back to 0.
TEST_F(Loading, OpeningALoadedPadAgainMovesItUpWithoutASecondTab) {
    const QString a = makeFile("a.txt", "alpha\n");
    const QString b = makeFile("b.txt", "beta\n");
    open(a);
    open(b);
    open(a);
    EXPECT_EQ(slotNames(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(pads.tabs().rows, (QStringList{a, b}));
    EXPECT_EQ(pads.tabs().index, 0);
}

struct ReopenCase {
    const char* name;
    MessageButton answer;
    QString shownText;
    bool modified;
    bool swapKept;
};

class ReopenChanged : public Loading, public ::testing::WithParamInterface<ReopenCase> {};

// Opening the file already shown first puts its unsaved text into a.txt.~QZ, and the question is
// then about that copy. No removes it and shows a.txt as it is on disk; Yes shows the copy as
// modified text.
TEST_P(ReopenChanged, AsksToKeepPreviousChanges) {
    const ReopenCase& c = GetParam();
    const QString a = makeFile("a.txt", "alpha\n");
    open(a);
    right.setSelStart(0);
    right.setSelText("edited ");
    prompter.answers = {c.answer};
    open(a);
    ASSERT_EQ(prompter.texts(), QStringList{"Keep Previous Changes?"});
    EXPECT_EQ(prompter.asked[0].caption, "Previous Changes Exist!");
    EXPECT_EQ(prompter.asked[0].captionRole, CaptionRole::Note) << "the note shows in the box";
    EXPECT_EQ(prompter.asked[0].buttons,
              (QList<MessageButton>{MessageButton::Yes, MessageButton::No, MessageButton::Cancel}));
    EXPECT_EQ(right.text(), c.shownText);
    EXPECT_EQ(right.modified(), c.modified);
    EXPECT_EQ(QFile::exists(a + ".~QZ"), c.swapKept);
}

// Cancel and Yes end alike, because the swap file was written from the very text the editor
// showed.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReopenChanged,
    ::testing::Values(
        ReopenCase{"NoDiscardsTheEdits", MessageButton::No, "alpha\n", false, false},
        ReopenCase{"CancelKeepsTheEditedText", MessageButton::Cancel, "edited alpha\n", true, true},
        ReopenCase{"YesShowsTheKeptChanges", MessageButton::Yes, "edited alpha\n", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A rich file is measured by the text it holds, not by the bytes of its markup.
TEST_F(Loading, RichFileLimitIsOnTheTextRead) {
    right.setMaxLength(1000);
    const QByteArray body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}\\f0 ";
    QByteArray fits = body;
    // Adds six bytes but one character of text a time, so the file comes to over 5400 bytes and
    // 900 characters, under the limit of 1000.
    for (int i = 0; i < 900; ++i)
        fits += "{\\b x}";
    const QString small = makeFile("fits.rtf", fits + "}");
    ASSERT_GT(QFileInfo(small).size(), 1000);
    open(small);
    EXPECT_EQ(pads.currentFile(), small);
    EXPECT_EQ(right.length(), 900);
    EXPECT_TRUE(prompter.asked.empty());

    // Holds 1001 characters of text, one over the limit. The pad shown before has been left by the
    // time of the refusal, so the editor ends empty and no file is current.
    const QString large = makeFile("over.rtf", body + QByteArray(1001, 'y') + "}");
    open(large);
    EXPECT_TRUE(pads.currentFile().isEmpty());
    EXPECT_TRUE(right.isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{"File \"over.rtf\" is too large to load."});
}

// The limit itself is allowed: 1000 bytes load and 1001 do not. After the refusal no pad is shown,
// hence the tab index of -1, although fits.txt keeps its slot.
TEST_F(Loading, SizeLimitLetsExactlyMaxLengthBytesIn) {
    right.setMaxLength(1000);
    const QString fits = makeFile("fits.txt", QByteArray(1000, 'x'));
    const QString over = makeFile("over.txt", QByteArray(1001, 'x'));
    open(fits);
    EXPECT_EQ(right.length(), 1000);
    open(over);
    ASSERT_EQ(prompter.texts(), QStringList{"File \"over.txt\" is too large to load."});
    EXPECT_EQ(prompter.asked[0].caption, "NOTICE:");
    EXPECT_EQ(prompter.asked[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(pads.currentFile().isEmpty());
    EXPECT_TRUE(right.isEmpty());
    EXPECT_EQ(pads.tabs().index, -1);
    EXPECT_EQ(slotNames(), QStringList{"fits.txt"}) << "the pad shown before stays loaded";
}

TEST_F(Loading, StartupNamesObeyTheSameLimit) {
    right.setMaxLength(1000);
    makeFile("fits.txt", QByteArray(1000, 'x'));
    makeFile("over.txt", QByteArray(1001, 'x'));
    for (const char* name : {"fits.txt", "over.txt"})
        pads.acceptStartupFile(path(name));
    EXPECT_EQ(slotNames(), QStringList{"fits.txt"});
    EXPECT_EQ(prompter.texts(), QStringList{"File \"over.txt\" is too large to load."});
}

// None of these files is created: the name alone sets the mode. The last extension counts, so
// notes.rtf.bak is plain text, as is README, which has none.
TEST_F(Loading, ModeFollowsTheExtensionInAnyLetterCase) {
    for (const char* name : {"NOTES.RTF", "notes.rtf", "Notes.Rtf", "notes.rtf.bak", "README"}) {
        pads.takeFirstStartupFile(path(name));
        const bool rich = QString(name).endsWith(".rtf", Qt::CaseInsensitive);
        EXPECT_EQ(right.plainTextMode(), !rich) << name;
        EXPECT_EQ(view.rich, rich) << name;
    }
}

struct StartupCase {
    const char* name;
    QString given;   // as typed in the folder
    QString entered; // the slot-1 name expected, relative to the folder; empty: refused
};

class StartupName : public Loading, public ::testing::WithParamInterface<StartupCase> {
  protected:
    void SetUp() override {
        Loading::SetUp();
        // Each pattern in the cases fits at most one of these names, so the result does not hang
        // on the order in which the folder is listed.
        for (const char* name : {"Main.c", "util.c", "PROG.EXE", "lib.dll", "notes.txt"})
            makeFile(name, "x\n");
        ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
        makeFile("sub/deep.txt", "x\n");
    }
};

TEST_P(StartupName, IsResolvedOrRefused) {
    const StartupCase& c = GetParam();
    const QString here = QDir::currentPath();
    // Relative names are resolved against the process's working folder, so it is the test folder
    // for this one call and is set back before the checks.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString accepted = pads.acceptStartupFile(c.given);
    QDir::setCurrent(here);
    if (c.entered.isEmpty()) {
        EXPECT_TRUE(accepted.isEmpty());
        EXPECT_FALSE(pads.table().inUse(1));
    } else {
        EXPECT_EQ(accepted, path(c.entered));
        EXPECT_EQ(pads.table().slot(1).fileName, path(c.entered));
    }
    EXPECT_TRUE(prompter.asked.empty()) << "refusals are silent";
}

INSTANTIATE_TEST_SUITE_P(
    Names, StartupName,
    ::testing::Values(StartupCase{"BareNameGetsTheCurrentFolder", "notes.txt", "notes.txt"},
                      StartupCase{"WildcardTakesTheDiskName", "Mai?.c", "Main.c"},
                      StartupCase{"ProgramFilesAreSkipped", "PROG.EXE", ""},
                      StartupCase{"LibrariesAreSkippedInAnyCase", "lib.dll", ""},
                      StartupCase{"StarExtensionTakesAMatch", "notes.*", "notes.txt"},
                      StartupCase{"StarExtensionWithoutMatchIsRefused", "none.*", ""},
                      StartupCase{"MissingFileIsDropped", "nothing.txt", ""},
                      StartupCase{"WildcardMatchingNothing", "*.zip", ""},
                      StartupCase{"NameInAFolderBecomesAbsolute", "sub/deep.txt", "sub/deep.txt"},
                      StartupCase{"DotStepsAreDropped", "./sub/./deep.txt", "sub/deep.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, StartupNameWithFolderKeepsIt) {
    makeFile("util.c", "x\n");
    // The folder in the pattern is the one searched, not the working folder, which is not changed
    // here.
    pads.acceptStartupFile(dir.path() + "/u*.c");
    EXPECT_EQ(pads.table().slot(1).fileName, path("util.c"));
}

} // namespace

namespace {

TEST_F(Loading, RichTextPadKeepsItsFormattingThroughItsSwapFileAndSave) {
    const QString notes = makeFile(
        "notes.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}\\f0 plain {\\b bold} end\\par}");
    const QString other = makeFile("other.txt", "x\n");
    open(notes);
    ASSERT_FALSE(right.plainTextMode());
    EXPECT_EQ(right.text(), "plain bold end");
    QTextCursor at(right.document());
    // In "plain bold end" the bold run covers 6 to 9, and charFormat describes the character
    // before the cursor, so 8 asks about the "o" at 7.
    at.setPosition(8);
    EXPECT_TRUE(at.charFormat().fontWeight() > QFont::Normal) << "inside the bold run";

    right.setSelStart(0);
    right.setSelText("new ");
    open(other);
    EXPECT_TRUE(readFile("notes.rtf.~QZ").startsWith("{\\rtf1")) << "the swap file holds RTF";
    // Opening other.txt pushed notes.rtf from slot 1 to slot 2.
    pads.showPad(2); // back to notes.rtf, from its swap file
    ASSERT_EQ(pads.currentFile(), notes);
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(right.text(), "new plain bold end");
    // A new cursor, since the text has been loaded again after the old one was placed. The four
    // characters typed in front move the bold run to 10 to 13, so 12 is again inside it.
    at = QTextCursor(right.document());
    at.setPosition(12);
    EXPECT_TRUE(at.charFormat().fontWeight() > QFont::Normal);
}

TEST_F(Loading, FileNamedRtfThatIsNotRtfShowsAsPlainText) {
    const QString fake = makeFile("fake.rtf", "just words\n");
    open(fake);
    // The extension keeps the editor in rich mode even though the content, lacking an RTF start,
    // is taken as it stands.
    EXPECT_FALSE(right.plainTextMode());
    EXPECT_EQ(right.text(), "just words\n");
}

} // namespace
