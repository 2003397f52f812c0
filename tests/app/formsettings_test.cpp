// The stored settings as the window applies and stores them, and the Options menu.
#include "app/mainform.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "platform/filesystem.h"
#include "settings/settingsstore.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class FormSettings : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    QString settings() const { return dir.filePath("config/Vantorix/Quillet.reg"); }

    void seed(const std::function<void(SettingsStore&)>& write) {
        SettingsStore store(systemFileSystem(), settings());
        ASSERT_TRUE(store.open());
        write(store);
        ASSERT_TRUE(store.close());
    }
};

TEST_F(FormSettings, StoredHistoryAndLimitsReachTheWindow) {
    QFile f(dir.filePath("kept.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    seed([&](SettingsStore& s) {
        s.writeString("PrevFile1", dir.filePath("kept.txt"));
        s.writeString("PrevFile2", dir.filePath("gone.txt"));
        s.writeInteger("MaxLength", 100000);
    });
    MainForm form(systemFileSystem(), &prompter);
    form.FormShow(settings());
    EXPECT_EQ(form.pads().history().entry(1), dir.filePath("kept.txt"));
    EXPECT_TRUE(form.pads().history().entry(2).isEmpty()) << "missing files are left out";
    EXPECT_EQ(form.ui().MenuFile[0]->text(), "&1  kept.txt");
    EXPECT_EQ(form.ui().RichEdit1->maxLength(), 100000);
    EXPECT_EQ(form.ui().RichEdit2->maxLength(), 100000);
}

// A file named on the command line is measured against the stored limit, and every limit the
// Maximum File Size dialog accepts counts at the next start.
TEST_F(FormSettings, CommandLineFilesAreMeasuredAgainstTheStoredLimit) {
    QFile f(dir.filePath("big.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4'900'000, 'x'));
    f.close();
    seed([&](SettingsStore& s) { s.writeInteger("MaxLength", 5'000'000); });
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {dir.filePath("big.txt")}, settings());
    EXPECT_TRUE(prompter.asked.empty()) << "no too-large notice";
    EXPECT_EQ(form.pads().table().slot(1).fileName, dir.filePath("big.txt"));
    form.FormShow(settings());
    EXPECT_EQ(form.ui().RichEdit1->maxLength(), 5'000'000);
}

TEST_F(FormSettings, ExitStoresOptionsOnlyWhenAskedAndTheHistoryAlways) {
    {
        MainForm form(systemFileSystem(), &prompter);
        form.FormShow(settings());
        form.show();
        form.ui().optionItem(&Options::CreateBackups)->trigger();
        EXPECT_TRUE(form.options().CreateBackups);
        form.close();
    }
    {
        SettingsStore store(systemFileSystem(), settings());
        ASSERT_TRUE(store.open());
        EXPECT_THROW(store.readBool("CreateBackups"), StoreError);
        EXPECT_EQ(store.readString("PrevFile1"), "");
        EXPECT_NO_THROW(store.readBool("wsNormal"));
    }
    {
        MainForm form(systemFileSystem(), &prompter);
        form.FormShow(settings());
        form.show();
        form.ui().optionItem(&Options::CreateBackups)->trigger();
        form.ui().optionItem(&Options::SaveOnExit)->trigger();
        form.close();
    }
    MainForm again(systemFileSystem(), &prompter);
    again.FormShow(settings());
    EXPECT_TRUE(again.options().CreateBackups);
}

TEST_F(FormSettings, OptionsMenuShowsTheFieldsWhenItOpens) {
    MainForm form(systemFileSystem(), &prompter);
    form.options().tabspacewidth = 4;
    form.options().FindtoTop = false;
    form.Options1Click();
    EXPECT_EQ(form.ui().optionItem(&Options::tabspacewidth)->text(), "   Tab &Width... (4 spaces)");
    EXPECT_FALSE(form.ui().optionItem(&Options::FindtoTop)->isChecked());
    form.options().SpacesForTabs = false;
    form.Options1Click();
    EXPECT_FALSE(form.ui().optionItem(&Options::tabspacewidth)->isVisible());
}

TEST_F(FormSettings, PrinterControlsCopiesFlipsWhoMakesTheCopies) {
    MainForm form(systemFileSystem(), &prompter);
    form.Options1Click();
    ASSERT_TRUE(form.ui().optionItem(&Options::PrintControlCopy)->isChecked());
    for (const int expected : {0, 1}) {
        form.ui().optionItem(&Options::PrintControlCopy)->trigger();
        EXPECT_EQ(form.options().PrintControlCopy, expected);
        form.Options1Click();
        EXPECT_EQ(form.ui().optionItem(&Options::PrintControlCopy)->isChecked(), expected != 0);
    }
}

struct SizeCase {
    const char* name;
    QString typed;
    int limit;
};

class MaxFileSize : public FormSettings, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MaxFileSize, IsClampedAndAppliedToBothSides) {
    MainForm form(systemFileSystem(), &prompter);
    prompter.numberAnswers = {GetParam().typed};
    form.ui().optionItem(&Options::MaxLength)->trigger();
    ASSERT_EQ(prompter.numberRequests.size(), 1u);
    EXPECT_EQ(prompter.numberRequests[0].title, "Max. File Size");
    EXPECT_EQ(prompter.numberRequests[0].prompt, "(Between 64000 and 5000000)");
    EXPECT_EQ(prompter.numberRequests[0].initialText, "256000");
    EXPECT_EQ(form.ui().RichEdit1->maxLength(), GetParam().limit);
    EXPECT_EQ(form.ui().RichEdit2->maxLength(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxFileSize,
                         ::testing::Values(SizeCase{"Inside", "100000", 100000},
                                           SizeCase{"Below", "5", 64000},
                                           SizeCase{"Above", "9000000", 5000000},
                                           SizeCase{"Cancelled", "", 256000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormSettings, OverlongMaximumFileSizeShowsTheIntegerError) {
    MainForm form(systemFileSystem(), &prompter);
    prompter.numberAnswers = {"99999999999"};
    form.ui().optionItem(&Options::MaxLength)->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"'99999999999' is not a valid integer value."});
    EXPECT_EQ(form.ui().RichEdit1->maxLength(), 256000);
}

TEST_F(FormSettings, EditedFiltersGoToTheDialogsAtOnce) {
    MainForm form(systemFileSystem(), &prompter);
    prompter.filterAnswers = {FilterEditResult{"C|*.c", ""}};
    form.ui().optionItem(&FileDialogState::openFilter)->trigger();
    ASSERT_EQ(prompter.filterRequests.size(), 1u);
    EXPECT_EQ(prompter.filterRequests[0].groupTitle, " Open File Dialog Filters ");
    EXPECT_FALSE(prompter.filterRequests[0].showDefExt);
    prompter.openAnswers = {std::nullopt};
    form.ui().Open1->trigger();
    ASSERT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(prompter.openRequests[0].filter, "C|*.c");
}

TEST_F(FormSettings, ToolAndStatusBarsFollowTheirToggles) {
    MainForm form(systemFileSystem(), &prompter);
    form.show();
    form.ui().optionItem(&Options::ShowToolBar)->trigger();
    form.ui().optionItem(&Options::ShowStatusBar)->trigger();
    EXPECT_FALSE(form.ui().Panel1->isVisible());
    EXPECT_FALSE(form.ui().StatusBar1->isVisible());
    form.ui().optionItem(&Options::ShowToolBar)->trigger();
    EXPECT_TRUE(form.ui().Panel1->isVisible());
}

} // namespace

namespace {

class FormCreateTest : public FormSettings {};

TEST_F(FormCreateTest, CommandLineFileIsShownAtTheRequestedLine) {
    QFile f(dir.filePath("long.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 100; ++i)
        f.write("line\n");
    f.close();
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {"+g", "25", dir.filePath("long.txt")});
    form.resize(564, 351);
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.pads().firstFilePending(); }));
    EXPECT_EQ(form.pads().currentFile(), dir.filePath("long.txt"));
    EXPECT_EQ(form.ui().RichEdit1->firstVisibleLine(), 24);
}

TEST_F(FormCreateTest, MissingFirstFileLeavesUntitledTextAndEmptyDialogFolders) {
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {dir.filePath("nothing.txt")});
    EXPECT_TRUE(form.pads().firstFilePending());
    EXPECT_TRUE(form.pads().currentFile().isEmpty());
    EXPECT_FALSE(form.pads().table().inUse(1));
}

TEST_F(FormCreateTest, BadNumberShowsTheErrorAndKeepsWhatCameBefore) {
    QFile f(dir.filePath("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MainForm form(systemFileSystem(), &prompter);
    form.FormCreate(dir.path(), {dir.filePath("a.txt"), "+Gabc", "+W"});
    EXPECT_EQ(prompter.texts(), QStringList{"'abc' is not a valid integer value."});
    EXPECT_EQ(form.pads().table().slot(1).fileName, dir.filePath("a.txt"));
    EXPECT_FALSE(form.requests().WordWrapOption) << "later parameters are not examined";
}

} // namespace
