// The question at exit about a display font chosen in the run: only Yes stores it.
#include "settings/settingsio.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

namespace {

// Puts the font question to a prompter with one scripted answer and checks both the returned flag
// and the request that was shown. The request is the same in all rows; the flag alone depends on
// the answer.
struct AnswerCase {
    const char* name;
    MessageButton answer;
    bool saves;
};

class FontQuestion : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(FontQuestion, AsksAsANoteWithYesAndNo) {
    ScriptedPrompter prompter;
    prompter.answers = {GetParam().answer};
    EXPECT_EQ(askToSaveFontChanges(prompter), GetParam().saves);
    // Stops here unless exactly one question was asked, so the index below is valid.
    ASSERT_EQ(prompter.asked.size(), 1u);
    const MessageRequest& asked = prompter.asked[0];
    EXPECT_EQ(asked.text, "Do you want to save Font changes?");
    EXPECT_EQ(asked.caption, "NOTE: Font has changed.");
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.buttons, (QList<MessageButton>{MessageButton::Yes, MessageButton::No}));
    EXPECT_EQ(asked.captionRole, CaptionRole::Note);
}

// Closing the box without a choice counts as No, so a font is not stored by accident.
INSTANTIATE_TEST_SUITE_P(Answers, FontQuestion,
                         ::testing::Values(AnswerCase{"Yes", MessageButton::Yes, true},
                                           AnswerCase{"No", MessageButton::No, false},
                                           AnswerCase{"Dismissed", MessageButton::Dismissed,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
