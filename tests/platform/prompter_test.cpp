// The error box that ends a failed command.
#include "platform/prompter.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {
// Checks the text that errorBoxText makes of a message, and the request that showErrorBox then
// hands to a prompter. A table of messages, each with the text expected for it, drives the first
// test. The second sends one message through a scripted prompter, which keeps the requests it
// receives in a list, and compares the fields of the single request found there.
struct ErrorTextCase {
    const char* name;
    const char* message;
    const char* shown;
};

class ErrorBoxText : public testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxText, EndsInAFullStopAfterALetterOrDigit) {
    EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

// In these rows only a letter or digit at the end gains a full stop: /d/part2 becomes /d/part2.,
// while a slash, a space, an apostrophe or a full stop stays last. The é is two bytes in UTF-8, so
// it counts as a letter only once the text is decoded.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    testing::Values(
        ErrorTextCase{"EndsInLetter", "Cannot open file /d/notes.txt",
                      "Cannot open file /d/notes.txt."},
        ErrorTextCase{"EndsInDigit", "Cannot create file /d/part2", "Cannot create file /d/part2."},
        ErrorTextCase{"EndsInNonAsciiLetter", "Cannot open file caf\u00e9",
                      "Cannot open file caf\u00e9."},
        ErrorTextCase{"EndsInSystemReason", "Cannot create file /d/x: No space left on device",
                      "Cannot create file /d/x: No space left on device."},
        ErrorTextCase{"EndsInFullStop", "Done.", "Done."},
        ErrorTextCase{"NumberError", "'12x' is not a valid integer value",
                      "'12x' is not a valid integer value."},
        ErrorTextCase{"EndsInApostrophe", "'x' is not a valid integer value'",
                      "'x' is not a valid integer value'"},
        ErrorTextCase{"EndsInSpace", "Cannot open file ", "Cannot open file "},
        ErrorTextCase{"EndsInSlash", "Cannot open file /d/", "Cannot open file /d/"},
        ErrorTextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowErrorBox, AsksOnceWithStopIconAndOk) {
    ScriptedPrompter prompter;
    showErrorBox(prompter, QStringLiteral("Cannot create file /d/notes.txt"));
    // Stops here on an empty list, because front() below needs an element.
    ASSERT_EQ(prompter.asked.size(), 1u);
    const MessageRequest& request = prompter.asked.front();
    EXPECT_EQ(request.text, QStringLiteral("Cannot create file /d/notes.txt."));
    EXPECT_EQ(request.caption, QStringLiteral("Quillet"));
    EXPECT_EQ(request.icon, MessageIcon::Stop);
    EXPECT_EQ(request.buttons, QList<MessageButton>{MessageButton::Ok});
}
} // namespace
