// Text piped to the program: untitled changed text, decoded as a file is, in the first file's
// place; when the user has started on something else meanwhile, nothing of theirs or of the
// piped text is lost.
#include "pads/recovery.h"
#include "padsfixture.h"

#include "settings/commandline.h"

namespace {

class PipedText : public PadsFixture {
  protected:
    CommandLineOptions requests;
    QByteArray oldState_;

    void SetUp() override {
        PadsFixture::SetUp();
        oldState_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QFile::encodeName(path("state")));
        requests.ReadStandardInput = true;
    }
    void TearDown() override { qputenv("XDG_STATE_HOME", oldState_); }

    void nameOnCommandLine(const QString& file) {
        pads.bringToFront(file, ViewPosition{});
        pads.takeFirstStartupFile(file);
    }
};

TEST_F(PipedText, ShowsAsChangedUntitledTextWhetherItComesBeforeOrAfterTheFirstPaint) {
    for (const bool paintFirst : {true, false}) {
        Pads run{PadsDeps{right, left, fs, prompter, options, dialogs, view, clock}};
        right.clear();
        right.setModified(false);
        const QString a = makeFile("a.txt", "alpha\n");
        run.bringToFront(a, ViewPosition{});
        run.takeFirstStartupFile(a);
        if (paintFirst)
            run.FormPaint(requests);
        run.showStandardInput(QByteArray("caf\xE9\n"));
        run.FormPaint(requests);
        EXPECT_EQ(right.text(), QString::fromUtf8("caf\u00E9\n")) << paintFirst;
        EXPECT_TRUE(right.modified());
        EXPECT_TRUE(run.currentFile().isEmpty());
        EXPECT_EQ(run.table().slot(1).fileName, a) << "the named file stays a pad";

        // Saved, it keeps its bytes as a file read from disk would.
        prompter.saveAnswers = {path(paintFirst ? "one.txt" : "two.txt")};
        run.SaveAs1Click();
        EXPECT_EQ(readFile(paintFirst ? "one.txt" : "two.txt"), QByteArray("caf\xE9\n"));
    }
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PipedText, ArrivingAfterAPadWasOpenedStashesItAsNewDoes) {
    const QString a = makeFile("a.txt", "alpha\n");
    showFile(a);
    typeAtStart("typed ");
    pads.showStandardInput("piped\n");
    EXPECT_EQ(readFile("a.txt.~QZ"), "typed alpha\n");
    EXPECT_EQ(right.text(), "piped\n");
    EXPECT_TRUE(pads.currentFile().isEmpty());
}

TEST_F(PipedText, ArrivingOverTypedTextAsksAndKeepsWhatCannotShow) {
    typeAtStart("my own words");
    prompter.answers = {MessageButton::Yes, MessageButton::Ok}; // "Save As A File?", the notice
    prompter.saveAnswers = {std::nullopt};                      // the dialog cancelled
    pads.showStandardInput("piped\n");
    EXPECT_EQ(right.text(), "my own words") << "the user's text stays";
    const QStringList kept = QDir(recoveryFolder()).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile f(QDir(recoveryFolder()).filePath(kept.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "piped\n");
    EXPECT_EQ(prompter.texts().last(),
              "The text from the standard input was kept in " + f.fileName() + ".");
}

TEST_F(PipedText, NothingPipedChangesNothing) {
    pads.showStandardInput(QByteArray());
    EXPECT_TRUE(right.isEmpty());
    EXPECT_FALSE(right.modified());
}

} // namespace
