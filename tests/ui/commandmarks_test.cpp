// What the rules make places show besides enabling: the Format menu's items and the formatting
// places with their marks, the Open button's hint, the pad and history items' captions and
// hints, and the Options menu's rows made from the settings table.
#include "commandrows.h"

#include <string>

namespace {

using I = CommandId;

// Left Centre Right N5 Bullets N6 Margins Font Wrap Split FlipSizes.
std::string formatMenu(const CommandContext& c) {
    const Place m = Place::Menu;
    std::string letters =
        row({{I::LeftJustify, m}, {I::Center, m}, {I::RightJustify, m}}, c) + separator("N5", c);
    letters += row({{I::Bullets, m}}, c) + separator("N6", c);
    letters +=
        row({{I::Margins, m}, {I::Font, m}, {I::Wordwrap, m}, {I::Split, m}, {I::FlipSizes, m}}, c);
    return letters;
}

TEST(FormatMenu, RichItemsShowInRichModeAndTheLeftSideDisablesFormatting) {
    EXPECT_EQ(formatMenu(ctx([](auto&) {})), "hhhhhheeeeh");
    EXPECT_EQ(formatMenu(ctx([](auto& c) {
                  c.rightPlainMode = false;
                  c.rightWraps = true;
              })),
              "ceeeeeeeceh");
    EXPECT_EQ(formatMenu(ctx([](auto& c) {
                  c.rightPlainMode = false;
                  c.leftActive = true;
                  c.splitOpen = true;
              })),
              "---e-e---ce");
}

// The alignment items are radio items: the paragraph at the caret checks exactly one.
TEST(FormatMenu, AlignmentItemsCheckTheCaretsParagraph) {
    const auto marks = [](ParagraphAlignment alignment) {
        return formatMenu(ctx([alignment](auto& c) {
                   c.rightPlainMode = false;
                   c.rightAlignment = alignment;
               }))
            .substr(0, 3);
    };
    EXPECT_EQ(marks(ParagraphAlignment::Left), "cee");
    EXPECT_EQ(marks(ParagraphAlignment::Center), "ece");
    EXPECT_EQ(marks(ParagraphAlignment::Right), "eec");
}

TEST(FormatMenu, FontItemNamesWhatItChangesInEachMode) {
    const Command& font = command(I::Font);
    EXPECT_EQ(evaluate(font, Place::Menu, ctx([](auto&) {})).caption, "Display &Font...");
    EXPECT_EQ(evaluate(font, Place::Menu, ctx([](auto& c) { c.rightPlainMode = false; })).caption,
              "&Font...");
    EXPECT_EQ(evaluate(font, Place::Menu, ctx([](auto& c) { c.plainMode = false; })).caption,
              "Display &Font...")
        << "the left side's mode is not the right side's font";
}

// B I U LeftJ CenterJ RightJ Bullet buttons, then the Bullets item and the three alignment
// items, in rich-text mode.
std::string formattingMarks(const CommandContext& c) {
    const Place b = Place::Button, m = Place::Menu;
    return row({{I::Bold, b},
                {I::Italic, b},
                {I::Underline, b},
                {I::LeftJustify, b},
                {I::Center, b},
                {I::RightJustify, b},
                {I::Bullets, b}},
               c) +
           ' ' +
           row({{I::Bullets, m}, {I::LeftJustify, m}, {I::Center, m}, {I::RightJustify, m}}, c);
}

struct ShownCase {
    const char* name;
    ShownFormat shown;
    ParagraphAlignment atCaret;
    const char* marks;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class FormattingMarks : public ::testing::TestWithParam<ShownCase> {};

// The buttons and the Bullets item show the format as the formatting commands last showed it;
// the alignment items read the caret's paragraph when the menu opens.
TEST_P(FormattingMarks, ShowTheShownFormatAndTheCaretsParagraph) {
    const ShownCase& s = GetParam();
    EXPECT_EQ(formattingMarks(ctx([&](auto& c) {
                  c.rightPlainMode = false;
                  c.shownFormat = s.shown;
                  c.rightAlignment = s.atCaret;
              })),
              s.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormattingMarks,
    ::testing::Values(ShownCase{"Plain", {}, ParagraphAlignment::Left, "eeeceee ecee"},
                      ShownCase{"BoldUnderlinedBullet",
                                {.bold = true, .underline = true, .bullet = true},
                                ParagraphAlignment::Left,
                                "cecceec ccee"},
                      ShownCase{"ItalicCentred",
                                {.italic = true, .alignment = ParagraphAlignment::Center},
                                ParagraphAlignment::Center,
                                "eceecee eece"},
                      ShownCase{"CaretMovedToARightParagraphUnreflected",
                                {.alignment = ParagraphAlignment::Left},
                                ParagraphAlignment::Right,
                                "eeeceee eeec"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenButton, HintIsItsCaptionUntilTheSidesSwitchThenNamesTheSide) {
    const Command& open = command(I::Open);
    EXPECT_EQ(evaluate(open, Place::Button, ctx([](auto&) {})).hint, "Open");
    EXPECT_EQ(evaluate(open, Place::Button, ctx([](auto& c) {
                           c.memory.sidesSwitched = true;
                           c.leftActive = true;
                       }))
                  .hint,
              "Open (Left Side)|");
    EXPECT_EQ(
        evaluate(open, Place::Button, ctx([](auto& c) { c.memory.sidesSwitched = true; })).hint,
        "Open File|");
    EXPECT_FALSE(evaluate(open, Place::Menu, ctx([](auto&) {})).hint) << "the item has none";
}

// The history and pad items read the file's name without its folder, and its full path as hint.
TEST(FileItems, CaptionsAndHintsFollowTheNames) {
    const CommandContext c = ctx([](auto& c) {
        c.historyFiles = {"/d/kept.txt"};
        c.padFiles = {"/d/b.txt", "", "", "", "", "", "", "", "", "/e/last.c"};
    });
    const PlaceState history = evaluate(command(I::OpenHistory, 1), Place::Menu, c);
    EXPECT_EQ(history.caption, "&1  kept.txt");
    EXPECT_EQ(history.hint, "/d/kept.txt");
    EXPECT_EQ(evaluate(command(I::OpenHistory, 2), Place::Menu, c).hint, "");
    for (Place place : {Place::Menu, Place::Popup}) {
        EXPECT_EQ(evaluate(command(I::ShowPad, 1), place, c).caption, "P&1  b.txt");
        EXPECT_EQ(evaluate(command(I::ShowPad, 1), place, c).hint, "/d/b.txt");
        EXPECT_EQ(evaluate(command(I::ShowPad, 10), place, c).caption, "P1&0  last.c");
        EXPECT_EQ(evaluate(command(I::ShowPad, 2), place, c).hint, "");
    }
}

// AutoIndent Backups FollowOpen FollowSaveAs Spaces TabWidth MaxSize PrinterCopies OpenFilters
// SaveFilters ToLine4 History Tabs ToolBar Hints StatusBar SaveOnExit: the rows made from the
// settings table's items, in their places.
std::string optionsMenu(const CommandContext& c) {
    std::string letters;
    for (const Command& option : commandTable()) {
        if (option.id == I::Option)
            letters += row({{I::Option, Place::Menu, option.k}}, c);
    }
    return letters;
}

Options everyOption(bool on) {
    Options o;
    for (bool Options::*option :
         {&Options::AutoIndentOn, &Options::CreateBackups, &Options::FollowOpenPath,
          &Options::FollowSaveAsPath, &Options::SpacesForTabs, &Options::FindtoTop,
          &Options::ShowFileList, &Options::ShowFileTabs, &Options::ShowToolBar,
          &Options::ShowTHints, &Options::ShowStatusBar, &Options::SaveOnExit})
        o.*option = on;
    o.PrintControlCopy = on ? 1 : 0;
    return o;
}

TEST(OptionsMenu, MarksShowTheOptions) {
    EXPECT_EQ(optionsMenu(ctx([](auto& c) { c.options = everyOption(true); })),
              "ccccceeceeccccccc");
    EXPECT_EQ(optionsMenu(ctx([](auto& c) { c.options = everyOption(false); })),
              "eeeeeheeeeeeeeeee")
        << "Tab Width shows only with spaces for tabs";
    EXPECT_EQ(optionsMenu(ctx([](auto& c) {
                  c.options = everyOption(true);
                  c.leftActive = true;
              })),
              "-cccceeceeccccccc")
        << "only Autoindent waits for the right side";
}

TEST(OptionsMenu, TabWidthItemReadsItsCaptionFromTheOptions) {
    const CommandContext c = ctx([](auto& c) { c.options.tabspacewidth = 4; });
    EXPECT_EQ(evaluate(optionCommand(&Options::tabspacewidth), Place::Menu, c).caption,
              "   Tab &Width... (4 spaces)");
}

// The Autoindent item and the Auto Indent button are one command: one row, two places.
TEST(OptionsMenu, AutoIndentButtonIsDownWithTheOptionAndOffOnTheLeft) {
    const Command& autoIndent = optionCommand(&Options::AutoIndentOn);
    EXPECT_EQ(autoIndent.button.name, "IndentButton");
    EXPECT_EQ(autoIndent.menu.name, "AutoIndent1");
    for (Place place : {Place::Menu, Place::Button}) {
        SCOPED_TRACE(int(place));
        EXPECT_EQ(letter(evaluate(autoIndent, place,
                                  ctx([](auto& c) { c.options.AutoIndentOn = true; }))),
                  'c');
        EXPECT_EQ(letter(evaluate(autoIndent, place, ctx([](auto&) {}))), 'e');
        const PlaceState left = evaluate(autoIndent, place, ctx([](auto& c) {
                                             c.options.AutoIndentOn = true;
                                             c.leftActive = true;
                                         }));
        EXPECT_EQ(left.enabled, false);
        EXPECT_EQ(left.checked, true);
    }
}

} // namespace
