// The stored settings as the window applies and stores them, and the Options menu.
#include "pads/pads.h"
#include "settings/optionsmenu.h"
#include "shownwindow.h"

#include <QHelpEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>

namespace {

// The window reads and stores the settings file; each test stores what an earlier run left
// before it starts the window, or takes the creation steps one by one.
class FormSettings : public ShownWindow {
  protected:
    // The flags are set in the constructor because GoogleTest runs it before SetUp, which would
    // otherwise start the window before a test has written its settings.
    FormSettings() {
        start.settings = true;
        start.atSetUp = false;
    }
};

// One settings file carries two kinds of values here: history entries, which are checked against
// the disk, and the size limit, which has to reach both editors.
TEST_F(FormSettings, StoredHistoryAndLimitsReachTheWindow) {
    const QString kept = makeFile("kept.txt", "");
    storeSettings([&](SettingsStore& s) {
        s.writeString("PrevFile1", kept);
        // No file is made under this name, so the entry is dropped when the history is read, and
        // entry 2 comes back empty.
        s.writeString("PrevFile2", dir.filePath("gone.txt"));
        s.writeInteger("MaxLength", 100000);
    });
    startWindow();
    EXPECT_EQ(form.pads().history().entry(1), kept);
    EXPECT_TRUE(form.pads().history().entry(2).isEmpty()) << "missing files are left out";
    // The menu text is the bare file name without its folder; the ampersand makes the digit the
    // item's access key.
    EXPECT_EQ(ui.MenuFile[0]->text(), "&1  kept.txt");
    EXPECT_EQ(right.maxLength(), 100000);
    EXPECT_EQ(left.maxLength(), 100000);
}

// A file named on the command line is measured against the stored limit, and every limit the
// Maximum File Size dialog accepts counts at the next start.
TEST_F(FormSettings, CommandLineFilesAreMeasuredAgainstTheStoredLimit) {
    // 4,900,000 bytes is under the stored 5,000,000 but far over the 256000 that applies when
    // nothing is stored. The file passes without a notice only if the stored limit is in force
    // when it is measured.
    const QString big = makeFile("big.txt", QByteArray(4'900'000, 'x'));
    storeSettings([&](SettingsStore& s) { s.writeInteger("MaxLength", 5'000'000); });
    // The steps are taken singly to show their order: FormCreate needs the settings file to
    // measure the named file, before FormShow gives the editor its limit.
    form.FormCreate(dir.path(), {big}, settingsFile());
    EXPECT_TRUE(prompter.asked.empty()) << "no too-large notice";
    EXPECT_EQ(form.pads().table().slot(1).fileName, big);
    form.FormShow(settingsFile());
    EXPECT_EQ(right.maxLength(), 5'000'000);
}

// Three runs share one settings file. The first changes CreateBackups without SaveOnExit, the
// second changes both, and the third shows what was kept.
TEST_F(FormSettings, ExitStoresOptionsOnlyWhenAskedAndTheHistoryAlways) {
    startWindow();
    ui.optionItem(&Options::CreateBackups)->trigger();
    EXPECT_TRUE(form.options().CreateBackups);
    form.close();
    {
        // The block ends the store's life before the next run works with the same file.
        SettingsStore store(systemFileSystem(), settingsFile());
        ASSERT_TRUE(store.open());
        // readBool throws for a value that is not in the file, which tells "never stored" from a
        // stored false. The same call on wsNormal must succeed, so the exit did write the file.
        EXPECT_THROW(store.readBool("CreateBackups"), StoreError);
        EXPECT_EQ(store.readString("PrevFile1"), "");
        EXPECT_NO_THROW(store.readBool("wsNormal"));
    }
    {
        // CreateBackups was not stored, so this run begins with it off again and the trigger turns
        // it on. SaveOnExit has to be on before close, or the change would be lost as in the first
        // run.
        const std::unique_ptr<MainForm> second = nextRun();
        second->show();
        second->ui().optionItem(&Options::CreateBackups)->trigger();
        second->ui().optionItem(&Options::SaveOnExit)->trigger();
        second->close();
    }
    EXPECT_TRUE(nextRun()->options().CreateBackups);
}

// The View menu's choices are kept at every exit, with or without Save Settings on Exit, and the
// next start shows them checked; zoom is not kept.
TEST_F(FormSettings, ViewChoicesAreKeptAtEveryExit) {
    startWindow();
    // Every item must start unchecked, otherwise the triggers below would turn a choice off
    // instead of on.
    for (const SettingEntry* item : viewMenuItems())
        EXPECT_FALSE(ui.optionItem(item->field)->isChecked()) << item->name << ": off at first";
    ui.optionItem(&Options::ViewLineNumbers)->trigger();
    ui.optionItem(&Options::ViewDesktopColours)->trigger();
    ui.ZoomIn1->trigger();
    form.close();
    const std::unique_ptr<MainForm> next = nextRun();
    next->show();
    next->refreshCommands();
    EXPECT_TRUE(next->ui().optionItem(&Options::ViewLineNumbers)->isChecked());
    EXPECT_TRUE(next->ui().optionItem(&Options::ViewDesktopColours)->isChecked());
    // Whitespace was not touched in the first run, so it must stay off: each choice is kept by
    // itself.
    EXPECT_FALSE(next->ui().optionItem(&Options::ViewWhitespace)->isChecked());
    EXPECT_EQ(next->ui().RichEdit1->zoomSteps(), 0) << "zoom lasts for the run";
}

TEST_F(FormSettings, OptionsMenuShowsTheFieldsWhenItOpens) {
    startWindow();
    // The fields are written directly, past the menu, so the items are out of date until
    // Options1Click brings them in line.
    form.options().tabspacewidth = 4;
    form.options().FindtoTop = false;
    form.Options1Click();
    EXPECT_EQ(ui.optionItem(&Options::tabspacewidth)->text(), "   Tab &Width... (4 spaces)");
    EXPECT_FALSE(ui.optionItem(&Options::FindtoTop)->isChecked());
    // Without spaces for tabs the width has no use, and its item is hidden, not just disabled.
    form.options().SpacesForTabs = false;
    form.Options1Click();
    EXPECT_FALSE(ui.optionItem(&Options::tabspacewidth)->isVisible());
}

TEST_F(FormSettings, PrinterControlsCopiesFlipsWhoMakesTheCopies) {
    startWindow();
    form.Options1Click();
    ASSERT_TRUE(ui.optionItem(&Options::PrintControlCopy)->isChecked());
    // The option starts checked, so the first trigger gives 0 and the second 1. Options1Click is
    // called in each round because the check mark is read from the field when the menu opens.
    for (const int expected : {0, 1}) {
        ui.optionItem(&Options::PrintControlCopy)->trigger();
        EXPECT_EQ(form.options().PrintControlCopy, expected);
        form.Options1Click();
        EXPECT_EQ(ui.optionItem(&Options::PrintControlCopy)->isChecked(), expected != 0);
    }
}

struct SizeCase {
    const char* name;
    // The text handed to the number dialog; an empty one stands for Cancel.
    QString typed;
    int limit;
};

// FormSettings is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class MaxFileSize : public FormSettings, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MaxFileSize, IsClampedAndAppliedToBothSides) {
    startWindow();
    // Answers are queued before the trigger, because the dialog is asked while the command runs.
    prompter.numberAnswers = {GetParam().typed};
    ui.optionItem(&Options::MaxLength)->trigger();
    ASSERT_EQ(prompter.numberRequests.size(), 1u);
    EXPECT_EQ(prompter.numberRequests[0].title, "Max. File Size");
    EXPECT_EQ(prompter.numberRequests[0].prompt, "(Between 64000 and 5000000)");
    EXPECT_EQ(prompter.numberRequests[0].initialText, "256000");
    EXPECT_EQ(right.maxLength(), GetParam().limit);
    EXPECT_EQ(left.maxLength(), GetParam().limit);
}

// A number out of range is moved to the nearest bound: 5 becomes 64000 and 9000000 becomes
// 5000000. Cancel leaves the 256000 in force.
INSTANTIATE_TEST_SUITE_P(Cases, MaxFileSize,
                         ::testing::Values(SizeCase{"Inside", "100000", 100000},
                                           SizeCase{"Below", "5", 64000},
                                           SizeCase{"Above", "9000000", 5000000},
                                           SizeCase{"Cancelled", "", 256000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormSettings, OverlongMaximumFileSizeShowsTheIntegerError) {
    startWindow();
    // This number does not fit a 32-bit integer, whose largest value is 2147483647. It therefore
    // fails as text and is not clamped to 5000000 as 9000000 is, and the old limit stays.
    prompter.numberAnswers = {"99999999999"};
    ui.optionItem(&Options::MaxLength)->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"'99999999999' is not a valid integer value."});
    EXPECT_EQ(right.maxLength(), 256000);
}

TEST_F(FormSettings, EditedFiltersGoToTheDialogsAtOnce) {
    startWindow();
    prompter.filterAnswers = {FilterEditResult{"C|*.c", ""}};
    ui.optionItem(&FileDialogState::openFilter)->trigger();
    ASSERT_EQ(prompter.filterRequests.size(), 1u);
    EXPECT_EQ(prompter.filterRequests[0].groupTitle, " Open File Dialog Filters ");
    EXPECT_FALSE(prompter.filterRequests[0].showDefExt);
    // The Open dialog is cancelled; what counts is the request, which must already carry the
    // edited filter without a restart.
    prompter.openAnswers = {std::nullopt};
    ui.Open1->trigger();
    ASSERT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(prompter.openRequests[0].filter, "C|*.c");
}

TEST_F(FormSettings, ToolAndStatusBarsFollowTheirToggles) {
    startWindow();
    ui.optionItem(&Options::ShowToolBar)->trigger();
    ui.optionItem(&Options::ShowStatusBar)->trigger();
    EXPECT_FALSE(ui.Panel1->isVisible());
    EXPECT_FALSE(ui.StatusBar1->isVisible());
    ui.optionItem(&Options::ShowToolBar)->trigger();
    EXPECT_TRUE(ui.Panel1->isVisible());
}

// The Show Tool Bar Hints item decides whether hovering a tool button shows its tip.
TEST_F(FormSettings, ToolBarTipsFollowTheShowHintsItem) {
    startWindow();
    QWidget* open = ui.Panel1->widgetForAction(ui.openbutton);
    const auto hover = [open] {
        // The event is sent straight to the button, so the test does not depend on the mouse or on
        // the hover delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), open->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(open, &help);
    };
    ASSERT_TRUE(form.options().ShowTHints);
    ui.optionItem(&Options::ShowTHints)->trigger();
    ASSERT_FALSE(form.options().ShowTHints);
    // The off case comes first, since a tip still showing from the other case would spoil this
    // check.
    hover();
    EXPECT_FALSE(QToolTip::isVisible());
    ui.optionItem(&Options::ShowTHints)->trigger();
    hover();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), ui.openbutton->toolTip());
    // The tip belongs to the whole application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

// The command line walked as main walks it, before any settings are read.
class FormCreateTest : public ShownWindow {
  protected:
    FormCreateTest() { start.atSetUp = false; }
};

TEST_F(FormCreateTest, CommandLineFileIsShownAtTheRequestedLine) {
    QByteArray lines;
    for (int i = 1; i <= 100; ++i)
        lines += "line\n";
    const QString file = makeFile("long.txt", lines);
    // The line number is an argument of its own here; the attached form, as in "+Gabc", is used
    // further down.
    start.commandLine = {"+g", "25", file};
    start.size = QSize(564, 351);
    startWindow();
    // The first file can still be pending when startWindow returns, so the test lets events run
    // until it is loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().firstFilePending(); }));
    EXPECT_EQ(form.pads().currentFile(), file);
    EXPECT_EQ(right.firstVisibleLine(), 24);
}

TEST_F(FormCreateTest, MissingFirstFileLeavesUntitledTextAndEmptyDialogFolders) {
    // Only the creation step runs. The missing file stays pending and takes no slot in the table.
    form.FormCreate(dir.path(), {dir.filePath("nothing.txt")});
    EXPECT_TRUE(form.pads().firstFilePending());
    EXPECT_TRUE(form.pads().currentFile().isEmpty());
    EXPECT_FALSE(form.pads().table().inUse(1));
}

TEST_F(FormCreateTest, BadNumberShowsTheErrorAndKeepsWhatCameBefore) {
    const QString a = makeFile("a.txt", "");
    // The walk goes from left to right and ends at the first bad number: the file before it
    // already has slot 1, and +W after it has no effect.
    form.FormCreate(dir.path(), {a, "+Gabc", "+W"});
    EXPECT_EQ(prompter.texts(), QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(form.pads().table().slot(1).fileName, a);
    EXPECT_FALSE(form.requests().WordWrapOption) << "later parameters are not examined";
}

} // namespace
