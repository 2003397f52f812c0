// The window saving a rich file that held what the editor cannot keep: Bold over the whole text
// and the Save button ask first, No leaves the file and the Modified mark, Yes saves and the
// next save asks nothing; a file with nothing dropped saves unasked.
#include "shownwindow.h"

namespace {

const QByteArray kWithHeaderAndFootnote =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0{\\header\\pard Page head\\par}"
    "First{\\super\\chftn}{\\*\\footnote\\pard\\plain{\\super\\chftn} The note.}\\par second\\par}";

class NotKeptWindow : public ShownWindow {
  protected:
    void boldEverything() {
        right.setSelStart(0);
        right.setSelLength(right.length());
        ui.BoldButton->trigger();
        ASSERT_TRUE(right.modified());
    }
};

TEST_F(NotKeptWindow, SaveAsksAndNoLeavesTheFileAndTheModifiedMark) {
    const QString path = makeFile("doc.rtf", kWithHeaderAndFootnote);
    openFile(path);
    ASSERT_EQ(right.text(), "First\nsecond");
    boldEverything();

    prompter.answers = {MessageButton::No};
    ui.SaveButton->trigger();
    ASSERT_EQ(prompter.texts(),
              QStringList{"The file " + path +
                          " holds content this program cannot keep (headers and footers, "
                          "footnotes). Save without it?"});
    EXPECT_EQ(fileText(path), kWithHeaderAndFootnote);
    EXPECT_TRUE(right.modified());
    EXPECT_EQ(panel(1), "Modified");
    EXPECT_TRUE(ui.SaveButton->isEnabled());

    prompter.asked.clear();
    prompter.answers = {MessageButton::Yes};
    ui.Save1->trigger();
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_FALSE(right.modified());
    EXPECT_FALSE(fileText(path).contains("\\header"));
    EXPECT_TRUE(fileText(path).contains("\\b"));

    prompter.asked.clear();
    right.setSelStart(0);
    right.setSelText(QStringLiteral("More "));
    ui.Save1->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty()) << "the file now holds what the text holds";
}

TEST_F(NotKeptWindow, AFileWithNothingDroppedSavesUnasked) {
    const QString path = makeFile("plain.rtf", "{\\rtf1\\ansi First\\par second\\par}");
    openFile(path);
    boldEverything();
    ui.SaveButton->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_FALSE(right.modified());
    EXPECT_TRUE(fileText(path).contains("\\b"));
}

} // namespace
