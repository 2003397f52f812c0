// "-" on the command line: with text piped in, the walk asks for it and gives it no slot; with a
// terminal on standard input it is a file's name like any other.
#include "platform/filesystem.h"
#include "settings/commandline.h"

#include <gtest/gtest.h>

namespace {

// Walks short argument lists with the piped flag set or clear and compares the request to read
// standard input with the names that reached the loader. The recording loader accepts what it is
// given and returns it with "/full/" in front, which lets a row tell the typed name from the
// accepted one.
struct RecordingFiles : StartupFiles {
    QStringList loaded;
    QStringList first;
    QString load(const QString& name) override {
        loaded << name;
        return "/full/" + name;
    }
    void takeFirstFile(const QString& accepted) override { first << accepted; }
};

struct PipedCase {
    const char* name;
    QStringList arguments;
    // Passed to the walk as its last argument, so no real pipe or terminal is needed.
    bool piped;
    bool reads;
    QStringList loaded;
    QStringList first;
};

void PrintTo(const PipedCase& c, std::ostream* out) {
    *out << c.name;
}

class PipedInput : public testing::TestWithParam<PipedCase> {};

TEST_P(PipedInput, IsAskedForOrIsAName) {
    const PipedCase& c = GetParam();
    CommandLineOptions options;
    RecordingFiles files;
    walkCommandLine(c.arguments, options, files, systemFileSystem(), c.piped);
    EXPECT_EQ(options.ReadStandardInput, c.reads);
    EXPECT_EQ(files.loaded, c.loaded);
    EXPECT_EQ(files.first, c.first);
}

// With text piped in, "-" between two names leaves both loads and the first file as they would be
// without it. "--" and "-x" are names even then: the argument has to be the dash alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipedInput,
    testing::Values(PipedCase{"DashTakesNoSlot", {"-"}, true, true, {}, {}},
                    PipedCase{"NamesBesideItStayPads",
                              {"a.txt", "-", "b.txt"},
                              true,
                              true,
                              {"a.txt", "b.txt"},
                              {"/full/a.txt"}},
                    PipedCase{"WithATerminalItIsAName", {"-"}, false, false, {"-"}, {"/full/-"}},
                    PipedCase{
                        "OnlyADashAlone", {"--", "-x"}, true, false, {"--", "-x"}, {"/full/--"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
