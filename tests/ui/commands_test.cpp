// The command rules, place by place, for the right and the left side: menus as they open,
// the tool bar, the places of one command whose rules differ, and the table's own promises.
#include "commandrows.h"

#include <QSet>
#include <map>
#include <string>

namespace {

// Returns one letter per Edit menu item, in the order listed here, so the expected strings are
// matched purely by position. Adding or moving an item shifts the letters after it and means
// changing the edit string of each MenuCase as well.
std::string editMenu(const CommandContext& c) {
    using I = CommandId;
    // The references leave k at its default 0, because none of these commands is a numbered slot
    // like the pad or history items.
    const Place m = Place::Menu;
    return row({{I::Undo, m},
                {I::Cut, m},
                {I::Copy, m},
                {I::Paste, m},
                {I::SelectAll, m},
                {I::Find, m},
                {I::FindNext, m},
                {I::Replace, m},
                {I::SelectedPrev, m},
                {I::SelectedNext, m},
                {I::Matching, m},
                {I::Macro, m},
                {I::MacroRecord, m},
                {I::FlipLocations, m}},
               c);
}

// The pop-up's order differs from the Edit menu's: Previous is the ninth letter there and the
// fifth here. Split and FlipFiles appear in this row and not in editMenu, so the two strings of a
// case can't be compared letter by letter.
std::string popupMenu(const CommandContext& c) {
    using I = CommandId;
    const Place p = Place::Popup;
    return row({{I::Undo, p},
                {I::Cut, p},
                {I::Copy, p},
                {I::Paste, p},
                {I::SelectedPrev, p},
                {I::SelectedNext, p},
                {I::FindNext, p},
                {I::Split, p},
                {I::FlipFiles, p},
                {I::FlipLocations, p}},
               c);
}

// One snapshot with the rows both menus must show for it. The context is held by value, so a case
// can't be changed by another one.
struct MenuCase {
    // Also becomes the suffix of the generated test's name, so it must be unique within the suite
    // and hold only characters GoogleTest accepts there: letters and digits, no spaces or hyphens.
    const char* name;
    CommandContext context;
    // Fourteen letters. letter() looks at hidden first, then disabled, then checked, so a '-' does
    // not tell whether the item also has a check mark, and an 'h' tells nothing about the other
    // two.
    const char*
        edit; // Undo Cut Copy Paste SelAll Find Again Replace Prev Next Match Tmpl Rec FlipLoc
    const char* popup; // Undo Cut Copy Paste Prev Next Again Split FlipFiles FlipLoc
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages. Without it the struct would be printed as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuStates : public ::testing::TestWithParam<MenuCase> {};

// Both rows come from the same snapshot, and EXPECT rather than ASSERT lets the pop-up be compared
// even when the Edit menu has already failed.
TEST_P(MenuStates, FollowTheActiveSide) {
    const MenuCase& c = GetParam();
    EXPECT_EQ(editMenu(c.context), c.edit);
    EXPECT_EQ(popupMenu(c.context), c.popup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStates,
    ::testing::Values(MenuCase{"EmptyRightSide", ctx([](auto&) {}), "----e------eeh", "-------ehh"},
                      MenuCase{"ModifiedRightWithSelectionAndClipboard", ctx([](auto& c) {
                                   c.canUndo = true;
                                   // Three characters are enough for Cut and Copy but not for
                                   // Matching, whose letter, the eleventh, stays '-' while its
                                   // neighbours turn to 'e'.
                                   c.selLength = 3;
                                   c.clipboardHasText = true;
                                   c.hasLines = true;
                                   c.lastFindTextSet = true;
                               }),
                               "eeeeeeeeee-eeh", "eeeeeeeehh"},
                      MenuCase{"OneBracketSelected", ctx([](auto& c) {
                                   c.selLength = 1;
                                   // A single selected bracket is what enables Matching: the
                                   // eleventh letter is 'e' here and '-' in OneLetterSelected.
                                   // Find Again stays '-' because lastFindTextSet is not set,
                                   // although there is text to search.
                                   c.selectedChar = '{';
                                   c.hasLines = true;
                               }),
                               "-ee-ee-eeeeeeh", "-ee-ee-ehh"},
                      MenuCase{"OneLetterSelected", ctx([](auto& c) {
                                   // The snapshot sets a selection without hasLines, which
                                   // separates the two conditions: Cut, Copy, Previous and Next
                                   // follow the selection and read 'e', while Find, Find Again and
                                   // Replace wait for the lines and read '-'.
                                   c.selLength = 1;
                                   c.selectedChar = 'x';
                               }),
                               "-ee-e---ee-eeh", "-ee-ee-ehh"},
                      MenuCase{"RichTextHidesMatching", ctx([](auto& c) {
                                   // Matching turns to 'h' instead of '-', so the mode decides
                                   // whether the item is shown, and the selected character only
                                   // matters once it is.
                                   c.plainMode = false;
                                   c.selLength = 1;
                                   c.selectedChar = '(';
                               }),
                               "-ee-e---eeheeh", "-ee-ee-ehh"},
                      MenuCase{"RecordingChecksTheRecorderAndDisablesTemplates",
                               ctx([](auto& c) { c.recording = true; }), "----e-------ch",
                               "-------ehh"},
                      MenuCase{"ClipboardLooksAreForTheButtonOnly",
                               ctx([](auto& c) { c.memory.pasteLit = true; }), "----e------eeh",
                               "-------ehh"},
                      MenuCase{"LeftSideActive", ctx([](auto& c) {
                                   // The snapshot grants everything the right side would need, so
                                   // each '-' here comes from the left side being active. What
                                   // only reads or searches stays on: Copy, Find, Find Again,
                                   // Previous and Next. Undo, Cut, Paste and Replace go off.
                                   c.leftActive = true;
                                   c.canUndo = true;
                                   c.selLength = 2;
                                   c.clipboardHasText = true;
                                   c.hasLines = true;
                                   c.lastFindTextSet = true;
                                   c.splitOpen = true;
                                   // Two different names with the split open show FlipFiles and
                                   // hide FlipLocations, so the pop-up ends in "ceh": Split
                                   // checked, FlipFiles enabled, FlipLocations hidden.
                                   c.currentFile = "/a";
                                   c.lFilename = "/b";
                               }),
                               "--e--ee-ee---h", "--e-eeeceh"},
                      MenuCase{"SplitOnSameFile", ctx([](auto& c) {
                                   c.splitOpen = true;
                                   // With the same name on both sides the two switching items
                                   // trade places: the pop-up ends in "che", and FlipLocations
                                   // also becomes the last 'e' of the Edit row.
                                   c.currentFile = "/a";
                                   c.lFilename = "/a";
                               }),
                               "----e------eee", "-------che"},
                      MenuCase{"SplitOnUntitledTextOffersNoSwitching", ctx([](auto& c) {
                                   // Neither file name is set, so the two are equal, yet
                                   // FlipLocations stays hidden. Equal names alone are not enough;
                                   // the pop-up ends in "chh".
                                   c.splitOpen = true;
                                   c.leftActive = true;
                               }),
                               "-------------h", "-------chh"}),
    [](const auto& info) { return std::string(info.param.name); });

// New Save SaveAs SaveAll Close CloseAll FlipFiles N2 PrintSetup Print, then the 8 history items.
std::string fileMenu(const CommandContext& c) {
    using I = CommandId;
    const Place m = Place::Menu;
    std::string letters = row({{I::New, m},
                               {I::Save, m},
                               {I::SaveAs, m},
                               {I::SaveAll, m},
                               {I::Close, m},
                               {I::CloseAll, m},
                               {I::FlipFiles, m}},
                              c);
    // The separator is not a command and has no PlaceRef, so its letter is added by hand between
    // the two rows. It can only be 'e' or 'h', or '?' with a test failure when no rule has that
    // name.
    letters += separator("N2", c);
    letters += row({{I::PrintSetup, m}, {I::Print, m}}, c);
    letters += ' ';
    // History slots count from 1, as the items' captions do. The blank before them only makes the
    // expected strings easier to read, but it is part of the comparison.
    for (int k = 1; k <= 8; ++k)
        letters += row({{I::OpenHistory, m, k}}, c);
    return letters;
}

struct FileCase {
    const char* name;
    CommandContext context;
    // Ten letters, a blank, then eight for the history.
    const char* row;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class FileMenuStates : public ::testing::TestWithParam<FileCase> {};

// A mismatch shows both whole strings; count the position against the list above fileMenu to find
// the item.
TEST_P(FileMenuStates, FollowPadsSidesAndHistory) {
    EXPECT_EQ(fileMenu(GetParam().context), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMenuStates,
    ::testing::Values(FileCase{"NothingLoaded", ctx([](auto&) {}), "e--hehhhe- hhhhhhhh"},
                      FileCase{"TwoPadsModifiedWithHistory", ctx([](auto& c) {
                                   // Save All and Close All, hidden in NothingLoaded, show in this
                                   // snapshot.
                                   c.padFiles = {"/a", "/b"};
                                   c.rightHasLines = true;
                                   c.rightModified = true;
                                   // The fourth entry is empty and "/5" stands behind it, yet the
                                   // history reads "eeehhhhh". The shown items end at the first
                                   // gap, so a later name is not offered even though it is set.
                                   c.historyFiles = {"/1", "/2", "/3", "", "/5"};
                               }),
                               "eeeeeeheee eeehhhhh"},
                      FileCase{"HistoryHiddenByOption", ctx([](auto& c) {
                                   c.historyFiles = {"/1", "/2"};
                                   // The files are still in the list; the option alone hides their
                                   // items, and the N2 separator is hidden along with them.
                                   c.options.ShowFileList = false;
                               }),
                               "e--hehhhe- hhhhhhhh"},
                      FileCase{"LeftSideActive", ctx([](auto& c) {
                                   // Save All and FlipFiles are the only enabled items left. Close
                                   // All reads '-' rather than 'h': the two pads keep it shown,
                                   // and the left side disables it.
                                   c.leftActive = true;
                                   c.padFiles = {"/a", "/b"};
                                   c.rightHasLines = true;
                                   c.rightModified = true;
                                   c.splitOpen = true;
                                   c.currentFile = "/a";
                                   c.lFilename = "/b";
                               }),
                               "---e--eh-- hhhhhhhh"},
                      FileCase{"LeftTextDoesNotCountForTheRightSide", ctx([](auto& c) {
                                   // Print waits for rightHasLines, so these two fields change
                                   // nothing and the row equals NothingLoaded's.
                                   c.hasLines = true;
                                   c.selLength = 4;
                               }),
                               "e--hehhhe- hhhhhhhh"},
                      FileCase{"SplitOnTheSameFile", ctx([](auto& c) {
                                   // The split is open, but FlipFiles still needs two different
                                   // names, so its letter, the seventh, stays 'h'.
                                   c.splitOpen = true;
                                   c.currentFile = "/a";
                                   c.lFilename = "/a";
                               }),
                               "e--hehhhe- hhhhhhhh"}),
    [](const auto& info) { return std::string(info.param.name); });

// New Open Save Close Print Cut Copy Paste Prev Next Indent Wrap Split B I U Left Centre Right
// Bullets.
std::string toolBar(const CommandContext& c) {
    using I = CommandId;
    // The Auto Indent button is one row among the Option commands, told apart by k. Looking that
    // number up through the option's member pointer keeps this row right when the settings table
    // is reordered.
    const Place b = Place::Button;
    return row({{I::New, b},
                {I::Open, b},
                {I::Save, b},
                {I::Close, b},
                {I::Print, b},
                {I::Cut, b},
                {I::Copy, b},
                {I::Paste, b},
                {I::SelectedPrev, b},
                {I::SelectedNext, b},
                {I::Option, b, optionCommand(&Options::AutoIndentOn).k},
                {I::Wordwrap, b},
                {I::Split, b},
                {I::Bold, b},
                {I::Italic, b},
                {I::Underline, b},
                {I::LeftJustify, b},
                {I::Center, b},
                {I::RightJustify, b},
                {I::Bullets, b}},
               c);
}

struct ToolBarCase {
    const char* name;
    CommandContext context;
    const char* row;
};

void PrintTo(const ToolBarCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolBarStates : public ::testing::TestWithParam<ToolBarCase> {};

TEST_P(ToolBarStates, FollowTheSidesTheModeAndWhatTheButtonsRemember) {
    EXPECT_EQ(toolBar(GetParam().context), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBarStates,
    ::testing::Values(ToolBarCase{"EmptyUntitledPad", ctx([](auto&) {}), "ee-e------eeehhhhhhh"},
                      ToolBarCase{"RichTextWithSelectionAfterCopy", ctx([](auto& c) {
                                      // The formatting buttons follow rightPlainMode, not
                                      // plainMode: they show as soon as the right side is rich.
                                      // LeftJustify is the checked one, the seventeenth letter,
                                      // since the default shown format is left-aligned.
                                      c.rightPlainMode = false;
                                      c.plainMode = false;
                                      c.selLength = 3;
                                      c.rightHasLines = true;
                                      c.hasLines = true;
                                      // Save and Paste are lit from memory here; clipboardHasText
                                      // and rightModified stay unset, and both buttons still read
                                      // 'e'.
                                      c.memory.saveLit = true;
                                      c.memory.pasteLit = true;
                                      c.options.AutoIndentOn = true;
                                  }),
                                  "eeeeeeeeeeceeeeeceee"},
                      ToolBarCase{"ClipboardFilledSinceTheLastLook", ctx([](auto& c) {
                                      // The button reads pasteLit, which nothing has refreshed, so
                                      // Paste, the eighth letter, stays '-' although the clipboard
                                      // has text. Print, the fifth, turns on from rightHasLines.
                                      c.clipboardHasText = true;
                                      c.rightHasLines = true;
                                  }),
                                  "ee-ee-----eeehhhhhhh"},
                      ToolBarCase{"LeftSideFocusDisablesTheRightSidesButtons", ctx([](auto& c) {
                                      // The formatting buttons are '-' and not 'h' because the
                                      // right side is still in rich mode: the mode shows them, the
                                      // active side disables them. Open, Copy, Previous, Next and
                                      // the checked Split remain usable.
                                      c.leftActive = true;
                                      c.splitOpen = true;
                                      c.rightPlainMode = false;
                                      c.selLength = 2;
                                      c.rightHasLines = true;
                                      c.memory.saveLit = true;
                                      c.memory.pasteLit = true;
                                      // The button is still down, but the row shows '-' for it
                                      // because letter() reports disabled before checked.
                                      c.options.AutoIndentOn = true;
                                  }),
                                  "-e----e-ee--c-------"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two places of one command whose rules differ.
struct TwinCase {
    const char* name;
    CommandContext context;
    // The two places normally share the command and differ in Place; the test itself doesn't check
    // that they do.
    PlaceRef first;
    PlaceRef second;
    const char* letters;
};

void PrintTo(const TwinCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacesOfOneCommand : public ::testing::TestWithParam<TwinCase> {};

// The letters come in the order first, second. "e-" therefore means the first place is enabled and
// the second is not under the very same snapshot.
TEST_P(PlacesOfOneCommand, FollowTheirOwnRules) {
    const TwinCase& c = GetParam();
    EXPECT_EQ(row({c.first, c.second}, c.context), c.letters);
}

using I = CommandId;

// Most cases set a single field, so a differing pair shows which place reads it. With
// rightModified alone the Save item is 'e' and the button '-'; with saveLit alone it is the
// reverse. The equal pairs, "cc" and "--", guard against a rule being given to one place and
// forgotten at the other.
INSTANTIATE_TEST_SUITE_P(Cases, PlacesOfOneCommand,
                         ::testing::Values(TwinCase{"SaveItemAsksForChangesButtonForItsLight",
                                                    ctx([](auto& c) { c.rightModified = true; }),
                                                    {I::Save, Place::Menu},
                                                    {I::Save, Place::Button},
                                                    "e-"},
                                           TwinCase{"SaveButtonStaysLitWhenChangesAreUndone",
                                                    ctx([](auto& c) { c.memory.saveLit = true; }),
                                                    {I::Save, Place::Menu},
                                                    {I::Save, Place::Button},
                                                    "-e"},
                                           TwinCase{"PopupFindAgainNeedsNoText",
                                                    ctx([](auto& c) { c.lastFindTextSet = true; }),
                                                    {I::FindNext, Place::Menu},
                                                    {I::FindNext, Place::Popup},
                                                    "-e"},
                                           TwinCase{
                                               "PasteItemsReadTheClipboardTheButtonItsLastLook",
                                               ctx([](auto& c) { c.clipboardHasText = true; }),
                                               {I::Paste, Place::Popup},
                                               {I::Paste, Place::Button},
                                               "e-"},
                                           TwinCase{"WordWrapItemAndButtonBothShowTheWrap",
                                                    ctx([](auto& c) { c.rightWraps = true; }),
                                                    {I::Wordwrap, Place::Menu},
                                                    {I::Wordwrap, Place::Button},
                                                    "cc"},
                                           TwinCase{"PrintNeedsTheRightSidesText",
                                                    ctx([](auto& c) { c.hasLines = true; }),
                                                    {I::Print, Place::Menu},
                                                    {I::Print, Place::Button},
                                                    "--"},
                                           TwinCase{"SplitIsCheckedEverywhereWhileOpen",
                                                    ctx([](auto& c) { c.splitOpen = true; }),
                                                    {I::Split, Place::Popup},
                                                    {I::Split, Place::Button},
                                                    "cc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pads menu then pop-up pad items, slots 1..10, and the separator before the pop-up's.
std::string padItems(const CommandContext& c) {
    std::string letters;
    // The blank is added after each place, so the result is ten letters, a blank, ten letters, a
    // blank and the separator: 23 characters.
    for (Place place : {Place::Menu, Place::Popup}) {
        for (int k = 1; k <= 10; ++k)
            letters += row({{I::ShowPad, place, k}}, c);
        letters += ' ';
    }
    // N12 reads 'e' in the cases where pads are loaded and 'h' when there are none.
    return letters + separator("N12", c);
}

TEST(PadItems, UsedSlotsShowAndTheRightSidesPadIsChecked) {
    EXPECT_EQ(padItems(ctx([](auto&) {})), "hhhhhhhhhh hhhhhhhhhh h");
    EXPECT_EQ(padItems(ctx([](auto& c) {
                  c.padFiles = {"/a", "/b", "/c"};
                  // The check comes from the remembered slot number, counted from 1, and not from
                  // comparing file names. Slot 2 gives "ece" in both places.
                  c.memory.checkedPad = 2;
              })),
              "ecehhhhhhh ecehhhhhhh e");
    EXPECT_EQ(padItems(ctx([](auto& c) {
                  // Filling the whole array shows all ten slots, and as checkedPad keeps its
                  // default, none of them reads 'c'.
                  c.padFiles.fill("/p");
                  c.leftActive = true;
              })),
              "eeeeeeeeee eeeeeeeeee e")
        << "untitled text on the right checks nothing, whichever side is active";
}

struct MarkCase {
    const char* name;
    // The light before the call matters, since unmodified text must leave it as it was; the last
    // two cases differ only in this value.
    bool litBefore;
    bool modified;
    bool empty;
    bool litAfter;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class ModifiedMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ModifiedMark, LightsTheSaveButtonOnlyForChangedText) {
    const MarkCase& c = GetParam();
    CommandMemory memory;
    memory.saveLit = c.litBefore;
    // Lit becomes true for modified text that isn't empty and false for modified but empty text.
    // Unmodified text doesn't touch it, so saving has to put the light out by another way.
    noteModifiedMark(memory, c.modified, c.empty);
    EXPECT_EQ(memory.saveLit, c.litAfter);
}

// Modified and empty starts from a lit button, as a start from false could not tell putting out
// from leaving alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedMark,
    ::testing::Values(MarkCase{"ModifiedTextLights", false, true, false, true},
                      MarkCase{"ModifiedButEmptyPutsOut", true, true, true, false},
                      MarkCase{"UnmodifiedLeavesItLit", true, false, false, true},
                      MarkCase{"UnmodifiedLeavesItOut", false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps share one memory and build on each other, so their order is part of the test.
TEST(SideEntered, LeftPutsSaveOutRightHasPasteLookAgain) {
    CommandMemory memory;
    memory.saveLit = true;
    memory.pasteLit = true;
    // The second argument tells whether the left side was entered. The third is false here, yet
    // pasteLit survives, so it is not used for Paste on the left.
    noteSideEntered(memory, true, false);
    EXPECT_FALSE(memory.saveLit);
    EXPECT_TRUE(memory.pasteLit) << "the left side's rule turns Paste off, its memory stays";
    // Entering the right side copies the third argument into pasteLit: false puts it out here, and
    // true lights it again in the last call. Save is not relit by this call.
    noteSideEntered(memory, false, false);
    EXPECT_FALSE(memory.pasteLit);
    EXPECT_FALSE(memory.saveLit) << "the right side's status refresh lights it again";
    noteSideEntered(memory, false, true);
    EXPECT_TRUE(memory.pasteLit);
}

} // namespace
