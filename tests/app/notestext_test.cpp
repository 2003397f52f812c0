// The notes say what the program does: the command line as --help prints it, the size limits,
// where the settings and the template sets are kept.
#include "app/usage.h"
#include "dialogs/notestext.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "typing/templatesession.h"
#include "typing/templateset.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// The notes are numbered from 1 here and indexed from 0 in the list. value() gives an empty string
// for an index outside the list, so a missing note fails the checks below instead of stopping the
// run.
QString note(int k) {
    return quilletNotes().value(k - 1);
}

// The option column of --help: "+O", "+T name", "--help", ...
QStringList helpOptions() {
    QStringList options;
    const QString help = helpText();
    const qsizetype start = help.indexOf(QStringLiteral("\nOptions:\n"));
    // A row is indented by exactly two spaces, and the option ends at the first run of two or more
    // spaces that has text after it. "+T name" is therefore captured whole, since its inner space
    // is single, and a line indented deeper than two spaces does not match.
    const QRegularExpression row(QStringLiteral("^  (\\S.*?)\\s{2,}\\S"));
    // The cut begins with the newline before "Options:", so the split starts with an empty string
    // and the heading. mid(2) drops these two.
    for (const QString& line : help.mid(start).split(u'\n').mid(2)) {
        if (line.isEmpty())
            break;
        if (const auto match = row.match(line); match.hasMatch())
            options << match.captured(1);
    }
    return options;
}

// One row is one test: name becomes the suffix of the test's name, option is spelled exactly as
// the option column of --help has it.
struct OptionRow {
    const char* name;
    const char* option;
};

class NotedOption : public testing::TestWithParam<OptionRow> {};

// The table is checked in both directions: each row must be in --help and in note 2, and each
// option found in --help must have a row here. A new option needs a new row.
const OptionRow kOptions[] = {
    {"OpenDialog", "+O"},    {"BackupsOn", "+B"},      {"BackupsOff", "-B"},
    {"GoToEnd", "+E"},       {"WordWrap", "+W"},       {"AutoIndentOn", "+A"},
    {"AutoIndentOff", "-A"}, {"SpacesOn", "+I"},       {"SpacesOff", "-I"},
    {"TabWidth", "+TWn"},    {"GoToLine", "+Gn"},      {"TemplateSet", "+T name"},
    {"PipedText", "-"},      {"Help", "--help"},       {"Version", "--version"},
};

TEST_P(NotedOption, IsListedByHelpAndInTheNotesOptionLines) {
    const QString option = QString::fromLatin1(GetParam().option);
    EXPECT_TRUE(helpOptions().contains(option)) << "--help does not list " << GetParam().option;
    // The line start, the two spaces and the tab pin the whole option cell; without them "-" would
    // match almost anywhere. The escape is needed because "+" is an operator in a regular
    // expression.
    const QRegularExpression line(QStringLiteral("\n  ") + QRegularExpression::escape(option) +
                                  QStringLiteral("\t"));
    EXPECT_TRUE(note(2).contains(line)) << "the notes do not list " << GetParam().option;
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the option text itself could not be used.
INSTANTIATE_TEST_SUITE_P(Help, NotedOption, testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotesText, NameEveryOptionThatHelpLists) {
    QStringList table;
    for (const OptionRow& row : kOptions)
        table << QString::fromLatin1(row.option);
    const QStringList listed = helpOptions();
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& option : listed)
        EXPECT_TRUE(table.contains(option)) << "no row for " << qPrintable(option) << " of --help";
}

TEST(NotesText, GiveTheCommandLineFormOfHelp) {
    // Takes the first line of the help and keeps what follows "Usage: ". Without that prefix the
    // result is empty, and the assertion stops there because every string contains the empty one.
    const QString usage = helpText().section(u'\n', 0, 0).section(QStringLiteral("Usage: "), 1);
    ASSERT_FALSE(usage.isEmpty());
    EXPECT_TRUE(note(2).contains(usage));
}

TEST(NotesText, GiveTheSizeLimitsInForce) {
    // A fixed English locale groups digits with commas, 1000 as "1,000", so the result does not
    // depend on the machine's own locale.
    const QLocale english(QLocale::English);
    EXPECT_TRUE(note(3).contains(english.toString(kInitialMaxLength)));
    EXPECT_TRUE(note(3).contains(english.toString(kMinMaxLength)));
    EXPECT_TRUE(note(3).contains(english.toString(kMaxMaxLength)));
    EXPECT_TRUE(note(3).contains(QStringLiteral("\"Maximum File Size...\"")));
}

// Sets an environment variable for one scope.
class EnvironmentValue {
  public:
    // The members are initialized before the body runs, so the old state is read before it is
    // overwritten. had_ is kept apart because qgetenv() gives an empty value both for an unset
    // variable and for an empty one.
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentValue() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(NotesText, NameTheSettingsFileTheStoreUses) {
    QString normal, named;
    {
        // The value is set to empty, which the XDG rules treat like an unset variable. Each block
        // restores the environment before the next one starts.
        EnvironmentValue unset("XDG_CONFIG_HOME", QByteArray());
        normal = SettingsStore::defaultPath();
    }
    {
        EnvironmentValue set("XDG_CONFIG_HOME", "/config-home");
        named = SettingsStore::defaultPath();
    }
    // The notes write "~" and the variable's name, so the real paths are turned into that form
    // before the comparison.
    normal.replace(QDir::homePath(), QStringLiteral("~"));
    named.replace(QStringLiteral("/config-home"), QStringLiteral("$XDG_CONFIG_HOME"));
    EXPECT_TRUE(note(5).contains(normal)) << qPrintable(normal);
    EXPECT_TRUE(note(5).contains(named)) << qPrintable(named);
}

TEST(NotesText, NameTheTemplateFolderAndTheDefaultSet) {
    const QString own = QStringLiteral("/opt/quillet");
    // The first case is a program folder outside /usr with the flag true: that folder itself is
    // the answer, with a slash at its end.
    ASSERT_EQ(templateFolder(own, true, QString(), QStringLiteral("~")), own + u'/');
    QString elsewhere =
        templateFolder(QStringLiteral("/usr/bin"), true, QString(), QStringLiteral("~"));
    // Drops the closing slash, so the note may name the folder with or without it.
    elsewhere.chop(1);
    // The same program folder with the flag false gives a place under the data folder handed in.
    QString named = templateFolder(own, false, QStringLiteral("/data-home"), QStringLiteral("~"));
    named.chop(1);
    named.replace(QStringLiteral("/data-home"), QStringLiteral("$XDG_DATA_HOME"));
    EXPECT_TRUE(note(9).contains(elsewhere)) << qPrintable(elsewhere);
    EXPECT_TRUE(note(9).contains(named)) << qPrintable(named);
    EXPECT_TRUE(note(9).contains(QStringLiteral("writable and not under /usr")));
    EXPECT_TRUE(note(9).contains(QString::fromLatin1(kDefaultTemplateSet)));
}
} // namespace
