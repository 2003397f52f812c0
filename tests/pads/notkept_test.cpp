// A rich pad whose file held what its text cannot keep (a header, a footnote): every save that
// puts the text over the file asks first, the kinds travel with the pad through its swap file,
// and No leaves the file, the swap file and Modified as they were.
#include "ondiskfixture.h"

#include "editor/rtf.h"

#include <QTextDocument>

namespace {

// Each test puts bytes from a constant or a literal on disk, types at the start of the text,
// scripts the prompter's answers and triggers one way of saving or closing. It then compares the
// recorded questions with the expected list and the files with expected bytes or text. The editor,
// clock and prompter belong to the fixture and are shared, even by tests that build further Pads
// objects to stand for other runs. So the order matters: answer() comes after the set-up and
// directly before the step under test, because it also forgets the questions recorded so far.
const QByteArray kLosing = "{\\rtf1\\ansi{\\header\\pard head\\par}body{\\super\\chftn}"
                           "{\\*\\footnote\\pard note}\\par}\n";
const QByteArray kTextOnly = "{\\rtf1\\ansi body\\par}\n";
// The start of the note without its number and closing brace, so a search for it finds a note
// whatever kinds it lists.
const QByteArray kNote = "{\\*\\quilletnotkept ";

class NotKept : public OnDiskFixture {
  protected:
    // Takes the full path, as makeFile returns it. The "save changes" question is recorded with
    // the bare name instead, which is how the lists below tell the two apart.
    static QString question(const QString& file) {
        return "The file " + file +
               " holds content this program cannot keep (headers and footers, footnotes). Save "
               "without it?";
    }
    // Typing, then the seconds the autosave waits for: the swap file holds the changes.
    void typeAndKeep(Pads& run, const QString& text) {
        typeAtStart(text);
        // FakeClock stands still by itself; without this step no time would have passed for the
        // autosave.
        clock.at = clock.at.addSecs(5);
        run.keepShownPadIfDue();
    }
    // Compares by plain text because a save writes the RTF anew and its bytes need not match the
    // original. Bytes that cannot be read as RTF fail the test here, but the caller still gets a
    // string back.
    static QString textOf(const QByteArray& rtf) {
        QTextDocument doc;
        EXPECT_TRUE(readRtf(rtf, doc));
        return doc.toPlainText();
    }
    // Clearing the record means prompter.texts() afterwards lists just the questions of the next
    // step. An empty list of answers goes with steps that are expected to ask nothing.
    void answer(std::initializer_list<MessageButton> answers) {
        prompter.asked.clear();
        prompter.answers = answers;
    }
};

class SaveAnswer : public NotKept, public ::testing::WithParamInterface<MessageButton> {};

TEST_P(SaveAnswer, SaveAsksAndOnlyYesWrites) {
    const QString a = makeFile("a.rtf", kLosing);
    showFile(a);
    typeAndKeep(pads, "typed ");
    // Kept whole so that the refusing answers can be checked byte for byte against it further
    // down.
    const QByteArray swap = readFile("a.rtf.~QZ");
    ASSERT_TRUE(swap.contains(kNote)) << "the swap file keeps the kinds for a later run";

    answer({GetParam()});
    pads.Save1Click();
    // ASSERT rather than EXPECT, because the lines below index the first question and must not run
    // when none was asked.
    ASSERT_EQ(prompter.texts(), QStringList{question(a)});
    EXPECT_EQ(prompter.asked[0].caption, "Quillet");
    EXPECT_EQ(prompter.asked[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.asked[0].buttons,
              (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    // Dismissing the question has to count as No, so both values share this branch.
    if (GetParam() != MessageButton::Yes) {
        EXPECT_EQ(readFile("a.rtf"), kLosing);
        EXPECT_EQ(readFile("a.rtf.~QZ"), swap);
        EXPECT_TRUE(right.modified());
        return;
    }
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    EXPECT_EQ(textOf(readFile("a.rtf")), "typed body");
    EXPECT_FALSE(readFile("a.rtf").contains(kNote)) << "our note never goes into the file";

    // The first save took the header and footnote off the disk, so the pad's record of them must
    // be gone as well. This second round of typing and saving shows whether it is.
    typeAtStart("more ");
    answer({});
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty()) << "the file now holds what the text holds";
    EXPECT_EQ(textOf(readFile("a.rtf")), "more typed body");
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAnswer,
                         ::testing::Values(MessageButton::Yes, MessageButton::No,
                                           MessageButton::Dismissed),
                         [](const auto& info) {
                             return std::string(info.param == MessageButton::Yes  ? "Yes"
                                                : info.param == MessageButton::No ? "No"
                                                                                  : "Esc");
                         });

TEST_F(NotKept, ARichFileWithNothingDroppedSavesWithoutAQuestion) {
    const QString b = makeFile("b.rtf", kTextOnly);
    showFile(b);
    typeAndKeep(pads, "typed ");
    EXPECT_FALSE(readFile("b.rtf.~QZ").contains(kNote));
    answer({});
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(textOf(readFile("b.rtf")), "typed body");
}

// Pictures, objects and tables are kept: a file of them is saved unasked, all of them in it.
TEST_F(NotKept, PicturesObjectsAndTablesAreNoReasonToAsk) {
    // Both groups are looked for in the saved file exactly as spelled here, while the table is
    // checked by its row keyword alone.
    const QByteArray wmf = "{\\pict\\wmetafile8\\picwgoal300\\pichgoal200 0100090000}";
    const QByteArray object = "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}"
                              "{\\result r}}";
    const QString c = makeFile("c.rtf", "{\\rtf1\\ansi body " + wmf + object +
                                            "\\par\\trowd\\cellx1000\\pard\\intbl cell"
                                            "\\cell\\row\\pard end\\par}\n");
    showFile(c);
    typeAndKeep(pads, "typed ");
    answer({});
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty());
    const QByteArray saved = readFile("c.rtf");
    EXPECT_TRUE(saved.contains(wmf));
    EXPECT_TRUE(saved.contains(object));
    EXPECT_TRUE(saved.contains("\\trowd"));
    EXPECT_TRUE(saved.contains("typed"));
}

// Left with changes (they go to the swap file) or without (the file is read again), the pad
// still asks when it is back.
class SwitchedAway : public NotKept, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchedAway, TheKindsComeBackWithThePad) {
    const QString a = makeFile("a.rtf", kLosing);
    const QString c = makeFile("c.txt", "c\n");
    showFile(a);
    if (GetParam())
        typeAtStart("typed ");
    showFile(c);
    // readFile returns empty bytes for a file that does not exist, so the same comparison covers
    // the unmodified pad, which leaves no note behind.
    EXPECT_EQ(readFile("a.rtf.~QZ").contains(kNote), GetParam());
    showFile(a);
    ASSERT_EQ(right.modified(), GetParam());
    // Gives the pad changes to save in both cases, also where it came back unmodified.
    typeAtStart("again ");
    answer({MessageButton::No});
    pads.Save1Click();
    EXPECT_EQ(prompter.texts(), QStringList{question(a)});
    EXPECT_EQ(readFile("a.rtf"), kLosing);
}

INSTANTIATE_TEST_SUITE_P(Leaving, SwitchedAway, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Modified" : "Unmodified");
});

TEST_F(NotKept, KeptChangesOfAnEarlierRunStillAskBeforeTheyReplaceTheFile) {
    const QString a = makeFile("a.rtf", kLosing);
    {
        // A separate Pads object plays the earlier run. Its scope ends before the next one starts,
        // so what carries over is on disk or in the shared fixture members.
        Pads first{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
        first.switchToPad(a, ViewPosition{});
        typeAndKeep(first, "typed ");
        answer({MessageButton::Dismissed}); // "Save changes to File:": kept for the next start
        first.closeAtExit();
    }
    QByteArray swap = readFile("a.rtf.~QZ");
    // The second brace closes the whole document: the note is the last thing inside the outer
    // group.
    ASSERT_TRUE(swap.contains(kNote + "12}}")); // headers and footers, footnotes
    // The editor outlives the first run, so its text is removed here; otherwise the next run would
    // start with the old words on screen.
    right.clear();

    // A later run that never showed the pad: only the swap file knows.
    {
        Pads second{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
        second.bringToFront(a, ViewPosition{});
        // Yes answers "save changes", No answers the question about lost content. The swap file
        // must survive this pair unchanged, since the run after it has to ask both again.
        answer({MessageButton::Yes, MessageButton::No});
        second.closeAtExit();
        EXPECT_EQ(prompter.texts(), (QStringList{"a.rtf", question(a)}));
        EXPECT_EQ(readFile("a.rtf"), kLosing);
        EXPECT_EQ(readFile("a.rtf.~QZ"), swap);
    }
    pads.bringToFront(a, ViewPosition{});
    answer({MessageButton::Yes, MessageButton::Yes});
    pads.closeAtExit();
    EXPECT_EQ(prompter.texts(), (QStringList{"a.rtf", question(a)}));
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
    // replace() edits swap itself, so this has to be its last use. Taking the note out of
    // "...12}}" leaves the single brace that ends the document, and the rest must match byte for
    // byte.
    EXPECT_EQ(readFile("a.rtf"), swap.replace("{\\*\\quilletnotkept 12}", ""))
        << "the swap file is the file now, without our note";
}

TEST_F(NotKept, SaveAsAsksTheSame) {
    const QString a = makeFile("a.rtf", kLosing);
    const QString b = path("b.rtf");
    showFile(a);
    typeAtStart("typed ");
    answer({MessageButton::No});
    prompter.saveAnswers = {b};
    pads.SaveAs1Click();
    // The question names the pad's own file, not the target chosen in the dialog.
    EXPECT_EQ(prompter.texts(), QStringList{question(a)});
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(pads.currentFile(), a);
    EXPECT_TRUE(right.modified());

    answer({MessageButton::Yes});
    prompter.saveAnswers = {b};
    pads.SaveAs1Click();
    EXPECT_EQ(pads.currentFile(), b);
    EXPECT_EQ(textOf(readFile("b.rtf")), "typed body");
    EXPECT_EQ(readFile("a.rtf"), kLosing);

    // The pad now belongs to b.rtf, which was written from the text, so a plain save has nothing
    // left to ask about.
    typeAtStart("more ");
    answer({});
    pads.Save1Click();
    EXPECT_TRUE(prompter.asked.empty()) << "b.rtf holds what the text holds";
}

struct ClosingCase {
    const char* name;
    std::function<void(Pads&)> run;
    bool padStays; // Close and Close All stop; the exit goes on, its changes kept for later
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClosingCase. Failure messages then show the name instead of raw bytes.
void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosingAnswer : public NotKept, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingAnswer, NoAfterYesToSaveChangesKeepsEverything) {
    const QString a = makeFile("a.rtf", kLosing);
    showFile(a);
    // No autosave step follows, so the swap file checked below has to be written by the closing
    // itself.
    typeAtStart("typed ");
    answer({MessageButton::Yes, MessageButton::No});
    GetParam().run(pads);
    EXPECT_EQ(prompter.texts(), (QStringList{"a.rtf", question(a)}));
    EXPECT_EQ(readFile("a.rtf"), kLosing);
    EXPECT_EQ(textOf(readFile("a.rtf.~QZ")), "typed body") << "the changes stay kept";
    // After an exit the editor and the table are left unchecked; the swap file is what counts for
    // the next start.
    if (GetParam().padStays) {
        EXPECT_EQ(pads.currentFile(), a);
        EXPECT_TRUE(right.modified());
        EXPECT_EQ(right.text(), "typed body");
        EXPECT_EQ(pads.table().slot(1).fileName, a);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ClosingAnswer,
    ::testing::Values(ClosingCase{"Close", [](Pads& p) { p.Close1Click(); }, true},
                      ClosingCase{"CloseAll", [](Pads& p) { p.CloseAll1Click(); }, true},
                      ClosingCase{"Exit", [](Pads& p) { p.closeAtExit(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotKept, SaveAllAsksForEachSuchPadAndSavesTheOthers) {
    const QString a = makeFile("a.rtf", kLosing);
    const QString c = makeFile("c.txt", "c\n");
    showFile(a);
    typeAtStart("typed ");
    showFile(c);
    typeAtStart("typed ");
    // One answer is enough: a.rtf is off screen with its changes in the swap file and asks, while
    // c.txt is plain text and is saved without a question.
    answer({MessageButton::No});
    pads.SaveAll1Click();
    EXPECT_EQ(prompter.texts(), QStringList{question(a)});
    EXPECT_EQ(readFile("c.txt"), "typed c\n");
    EXPECT_EQ(readFile("a.rtf"), kLosing);
    EXPECT_TRUE(QFile::exists(a + ".~QZ"));

    // The refused pad is asked about again, and c.txt, already saved, adds no question.
    answer({MessageButton::Yes});
    pads.SaveAll1Click();
    EXPECT_EQ(prompter.texts(), QStringList{question(a)});
    EXPECT_EQ(textOf(readFile("a.rtf")), "typed body");
    EXPECT_FALSE(readFile("a.rtf").contains(kNote));
    EXPECT_FALSE(QFile::exists(a + ".~QZ"));
}

struct ReloadCase {
    const char* name;
    QByteArray before, after;
    bool asks;
};

void PrintTo(const ReloadCase& c, std::ostream* out) {
    *out << c.name;
}

class Reloaded : public NotKept, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reloaded, TheFileReadAgainDecides) {
    const QString a = makeFile("a.rtf", GetParam().before);
    showFile(a);
    writeInPlace(a, GetParam().after);
    // Reported before any typing, while the pad is still unmodified, so that the new content is
    // read in.
    watch.reportChange();
    typeAtStart("typed ");
    answer({MessageButton::No});
    pads.Save1Click();
    EXPECT_EQ(prompter.texts(), GetParam().asks ? QStringList{question(a)} : QStringList{});
    // One comparison serves both cases. When asked, the answer No leaves the outside content in
    // place and the two are equal; when not asked, the save puts "typed " into the file and they
    // differ.
    EXPECT_EQ(readFile("a.rtf") == GetParam().after, GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Reloaded,
    ::testing::Values(ReloadCase{"NowHoldsAFootnote", kTextOnly, kLosing, true},
                      ReloadCase{"NoLongerDoes", kLosing, kTextOnly + "  ", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotKept, PlainPadsSaveEveryByteUnasked) {
    // Text that looks like our note, in a plain pad, is the user's own.
    const QString c = makeFile("c.txt", "}\n");
    showFile(c);
    typeAtStart("{\\rtf1 a{\\*\\quilletnotkept 8}");
    answer({MessageButton::Yes});
    pads.Close1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"c.txt"});
    EXPECT_EQ(readFile("c.txt"), "{\\rtf1 a{\\*\\quilletnotkept 8}}\n");
}

} // namespace
