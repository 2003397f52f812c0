// The program as a Linux desktop expects it: the dialogs' start folder, a fixed-width default
// font, files in the recently used list, and the arguments that are answered without a window.
#include "app/usage.h"
#include "pads/pads.h"
#include "platform/recentfiles.h"
#include "shownwindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QUrl>

namespace {

// What lines code up in columns: narrow and wide letters take the same room. (Some fixed-width
// fonts do not carry the flag that QFontInfo::fixedPitch reads.)
bool evenWidths(const QFont& font) {
    // A proportional font fails because its i is narrower than its M; the second pair checks the
    // same for punctuation against the widest capitals.
    const QFontMetrics m(font);
    return m.horizontalAdvance(QStringLiteral("iiii")) ==
               m.horizontalAdvance(QStringLiteral("MMMM")) &&
           m.horizontalAdvance(QStringLiteral("....")) ==
               m.horizontalAdvance(QStringLiteral("WWWW"));
}

// The recently used list in a data folder of the test's own; each test starts the window
// itself, after it has chosen the folder the program starts from.
class LinuxDesktop : public ShownWindow {
  protected:
    LinuxDesktop() { start.atSetUp = false; }

    QTemporaryDir data;
    // These two initialisers run when the fixture is built, before SetUp changes the environment
    // or a test changes the folder, so they hold the values to go back to.
    QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    QString oldCurrent = QDir::currentPath();

    void SetUp() override {
        // The variable is set before the base SetUp, so that whatever is started there already
        // sees the test's own data folder and not the user's list.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        ShownWindow::SetUp();
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", oldDataHome);
        // A temporary folder local to the test body is already deleted at this point, and the
        // process must not stay in it.
        QDir::setCurrent(oldCurrent);
    }

    // The recently used list as text; its entries name files by their file: URLs.
    QByteArray recentList() const {
        // A list that does not exist reads as empty, so a search in it finds nothing instead of
        // failing.
        QFile f(data.filePath("recently-used.xbel"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The path is percent-encoded as in the list: a space becomes %20, and a search for the plain
    // path would miss such a file.
    static QByteArray uriOf(const QString& path) { return QUrl::fromLocalFile(path).toEncoded(); }
};

TEST_F(LinuxDesktop, FirstDialogsStartInTheFolderTheProgramWasStartedFrom) {
    QTemporaryDir started;
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    // With no file named, nothing but the start folder can decide where the dialogs begin.
    start.commandLine = QStringList();
    // This differs from the current folder on purpose, so the checks can tell which of the two the
    // dialogs use.
    start.programDir = QStringLiteral("/usr/bin");
    start.settings = true;
    startWindow();
    right.setText(QStringLiteral("text"));

    prompter.openAnswers.push_back(std::nullopt);
    ui.Open1->trigger();
    ASSERT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(prompter.openRequests[0].initialDir, started.path() + "/");

    prompter.saveAnswers.push_back(std::nullopt);
    ui.SaveAs1->trigger();
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].initialDir, started.path() + "/");

    // The exit writes the settings, so the store is opened after it. HomeDir must hold the
    // program's folder even though the dialogs started elsewhere.
    form.close();
    SettingsStore store(systemFileSystem(), settingsFile());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.readString("HomeDir"), "/usr/bin/") << "the program's own folder is kept";
}

TEST_F(LinuxDesktop, NamedFirstFileStillDecidesTheDialogFolder) {
    const QString file = makeFile("named.txt", "x");
    // The program folder and the file's folder differ, and the Open dialog must begin in the
    // file's.
    form.FormCreate(QStringLiteral("/usr/bin"), {file});
    prompter.openAnswers.push_back(std::nullopt);
    ui.Open1->trigger();
    ASSERT_EQ(prompter.openRequests.size(), 1u);
    EXPECT_EQ(prompter.openRequests[0].initialDir, dir.path() + "/");
}

TEST_F(LinuxDesktop, NothingStoredGivesTheDesktopsFixedWidthFont) {
    start.settings = true;
    startWindow();
    // QFontInfo gives the font really used. The system may name its fixed font by an alias such as
    // "monospace", which would not compare equal to a real family name.
    const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    EXPECT_TRUE(evenWidths(right.font())) << qPrintable(right.font().family());
    EXPECT_EQ(right.font().family(), fixed.family());
    EXPECT_EQ(form.options().FontName, fixed.family());

    // A plain file opened afterwards is shown in the same font, and the first exit stores it.
    prompter.openAnswers.push_back(makeFile("code.c", "int\tx;\n"));
    ui.Open1->trigger();
    EXPECT_TRUE(evenWidths(right.font())) << qPrintable(right.font().family());
    EXPECT_EQ(right.font().family(), fixed.family());
    form.close();
    SettingsStore store(systemFileSystem(), settingsFile());
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.readString("FontName"), fixed.family());
}

// One stored name and size, and whether the window keeps them or falls back to the system's
// fixed-width font.
struct StoredFontCase {
    const char* name;
    QString stored;
    int size;
    bool fixedExpected; // else the stored name and size are used
};

class StoredFont : public LinuxDesktop, public ::testing::WithParamInterface<StoredFontCase> {};

TEST_P(StoredFont, DecidesTheDisplayFont) {
    const StoredFontCase& c = GetParam();
    // Where this font is installed it is a usable choice like any other, so the case has nothing
    // to check.
    if (c.stored == "MS Sans Serif" && QFontDatabase::hasFamily(c.stored))
        GTEST_SKIP() << "this system has the old default font";
    storeSettings([&](SettingsStore& s) {
        // The size is stored in every case. In the fallback cases the 8 must be ignored along with
        // the name, and the fixed font's own size used.
        s.writeInteger("FontSize", c.size);
        s.writeString("FontName", c.stored);
    });
    start.settings = true;
    startWindow();
    const QFont shown = right.font();
    if (c.fixedExpected) {
        const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        EXPECT_EQ(shown.family(), fixed.family());
        EXPECT_EQ(shown.pointSize(), fixed.pointSize()) << "at the fixed font's size";
        EXPECT_TRUE(evenWidths(shown)) << qPrintable(shown.family());
    } else {
        // A stored font that can be used is kept even if it is proportional; the fallback does not
        // force fixed width on the user.
        EXPECT_EQ(shown.family(), c.stored);
        EXPECT_EQ(shown.pointSize(), c.size);
    }
}

// The first two cases fall back, for a name that is not installed and for an empty one. The other
// two keep the stored choice, 13 points and 11 points.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFont,
    ::testing::Values(StoredFontCase{"OldDefaultNotInstalled", "MS Sans Serif", 8, true},
                      StoredFontCase{"EmptyName", "", 8, true},
                      StoredFontCase{"ChosenProportional", "DejaVu Sans", 13, false},
                      StoredFontCase{"ChosenFixed", "Liberation Mono", 11, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinuxDesktop, OpenedAndSavedFilesReachTheRecentlyUsedList) {
    const QString opened = makeFile("opened.txt", "one\n");
    startWindow();
    openFile(opened);
    EXPECT_TRUE(recentList().contains(uriOf(opened))) << recentList().constData();

    // The space in the name makes sure that the list entry is encoded as a URL.
    const QString saved = dir.filePath("saved as.txt");
    prompter.saveAnswers.push_back(saved);
    ui.SaveAs1->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(recentList().contains(uriOf(saved))) << recentList().constData();
    // The entry also records which program used the file.
    EXPECT_TRUE(recentList().contains("name=\"Quillet\"")) << recentList().constData();
}

TEST_F(LinuxDesktop, AFileThatCannotBeOpenedIsNotListed) {
    startWindow();
    // Opening fails, so the path must not be added; a list that was never written passes as well.
    openFile(dir.filePath("missing.txt"));
    EXPECT_FALSE(recentList().contains(uriOf(dir.filePath("missing.txt"))));
}

struct UsageCase {
    const char* name;
    QStringList arguments;
    // The text to print, or nullopt when the arguments ask for no answer and the program goes on
    // to its window.
    std::optional<QString> answer;
};

// usageAnswer is a plain function of the arguments, so no window fixture is needed.
class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, AnswersOnlyTheTwoLongOptions) {
    EXPECT_EQ(usageAnswer(GetParam().arguments), GetParam().answer);
}

// The options are matched whole and by case, so --HELP, --ver and -h get no answer. They count at
// any position, even after a file name, and the first of the two decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, Usage,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, helpText()},
        UsageCase{"Version", {"--version"}, QStringLiteral("Quillet 1.2\n")},
        UsageCase{"AfterAFileName", {"a.txt", "+W", "--version"}, QStringLiteral("Quillet 1.2\n")},
        UsageCase{"FirstOneWins", {"--version", "--help"}, QStringLiteral("Quillet 1.2\n")},
        UsageCase{"NoArguments", {}, std::nullopt},
        UsageCase{"OptionsOfTheWalk", {"+O", "-B", "+TW4", "+G", "7"}, std::nullopt},
        UsageCase{"UpperCase", {"--HELP"}, std::nullopt},
        UsageCase{"Abbreviated", {"--ver", "-h"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
