// The enabling rules of the Edit menu and the pop-up menu, for the right and the left side.
#include "ui/commandstate.h"

#include <gtest/gtest.h>

namespace {

// Letters for the items, in the order of the rows below: e = enabled, - = disabled,
// h = hidden, c = checked (shown and enabled).
std::string editRow(const EditMenuState& s) {
    // Visibility is tested first, so a hidden item reads h whatever its enabled flag says, and a
    // row does not tell the two hidden states apart.
    auto f = [](const ItemState& i) { return !i.visible ? 'h' : i.enabled ? 'e' : '-'; };
    // The braces build the string from a list of characters, one per item, so the order here has
    // to match the column legend on StateCase::edit. Swapping two items here would shift the
    // meaning of each expected row.
    return {f(s.Undo1), f(s.Cut1), f(s.Copy1), f(s.Paste1), f(s.SelectAll1), f(s.Find1),
            f(s.FindNext1), f(s.Replace1), f(s.SelectedPrev1), f(s.SelectedNext1),
            f(s.Matching1), f(s.Macro1), f(s.MacroRecord1), f(s.FlipLocations1)};
}

std::string popupRow(const PopupMenuState& s) {
    auto f = [](const ItemState& i) {
        // Checked is tested before enabled, so a c in a row says the item is visible and checked
        // but does not report its enabled flag separately.
        return !i.visible ? 'h' : i.checked ? 'c' : i.enabled ? 'e' : '-';
    };
    return {f(s.Undo2), f(s.Cut2), f(s.Copy2), f(s.Paste2), f(s.Previous2), f(s.Next2),
            f(s.FindNext2), f(s.Split2), f(s.FlipFiles2), f(s.FlipLocations2)};
}

// One context feeds both menus, so each case pins the two rows side by side. The name becomes part
// of the generated test name, which is why it is unique and made of letters only.
struct StateCase {
    const char* name;
    CommandContext context;
    const char* edit;  // Undo Cut Copy Paste SelAll Find Again Replace Prev Next Match Tmpl Rec FlipLoc
    const char* popup; // Undo Cut Copy Paste Prev Next Again Split FlipFiles FlipLoc
};

// The change is applied to a default context, so a case lists just the fields that differ from it.
// A new default in CommandContext therefore reaches all the cases that do not set that field.
CommandContext ctx(std::function<void(CommandContext&)> change) {
    CommandContext c;
    change(c);
    return c;
}

class MenuStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MenuStates, FollowTheActiveSide) {
    const StateCase& c = GetParam();
    // Both checks are non-fatal, so a wrong Edit row does not keep the pop-up row from being
    // compared as well.
    EXPECT_EQ(editRow(editMenuState(c.context)), c.edit);
    EXPECT_EQ(popupRow(popupMenuState(c.context)), c.popup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuStates,
    ::testing::Values(
        StateCase{"EmptyRightSide", ctx([](auto&) {}), "----e------eeh", "-------ehh"},
        StateCase{"ModifiedRightWithSelectionAndClipboard", ctx([](auto& c) {
                      // With undo, a selection, clipboard text, lines and a last search text all
                      // present, the first ten Edit letters turn to e. Matching stays disabled
                      // because three characters are selected, not a single bracket.
                      c.canUndo = true;
                      c.selLength = 3;
                      c.clipboardHasText = true;
                      c.hasLines = true;
                      c.lastFindTextSet = true;
                  }),
                  "eeeeeeeeee-eeh", "eeeeeeeehh"},
        StateCase{"OneBracketSelected", ctx([](auto& c) {
                      // The single '{' turns the eleventh letter, Matching, to e. Undo, Paste and
                      // Find Again stay disabled, since nothing in this context supplies an undo
                      // step, clipboard text or a last search text.
                      c.selLength = 1;
                      c.selectedChar = '{';
                      c.hasLines = true;
                  }),
                  "-ee-ee-eeeeeeh", "-ee-ee-ehh"},
        StateCase{"OneLetterSelected", ctx([](auto& c) {
                      // An 'x' leaves Matching disabled where a bracket enables it. hasLines is
                      // not set here, so Find and Replace are disabled too, while Previous and
                      // Next need just the selection.
                      c.selLength = 1;
                      c.selectedChar = 'x';
                  }),
                  "-ee-e---ee-eeh", "-ee-ee-ehh"},
        StateCase{"RichTextHidesMatching", ctx([](auto& c) {
                      // The selected '(' is a bracket, yet Matching reads h rather than e or -:
                      // outside plain mode the item is hidden, not merely disabled.
                      c.plainMode = false;
                      c.selLength = 1;
                      c.selectedChar = '(';
                  }),
                  "-ee-e---eeheeh", "-ee-ee-ehh"},
        StateCase{"RecordingDisablesTemplates", ctx([](auto& c) { c.recording = true; }),
                  "----e-------eh", "-------ehh"},
        StateCase{"LeftSideActive", ctx([](auto& c) {
                      // Undo, Paste and Cut stay disabled although their conditions hold, because
                      // the active left side offers no editing. Copy, Find, Find Again, Previous
                      // and Next still work on its selection and text. The differing names /a and
                      // /b show FlipFiles and hide FlipLocations.
                      c.leftActive = true;
                      c.canUndo = true;
                      c.selLength = 2;
                      c.clipboardHasText = true;
                      c.hasLines = true;
                      c.lastFindTextSet = true;
                      c.splitOpen = true;
                      c.currentFile = "/a";
                      c.lFilename = "/b";
                  }),
                  "--e--ee-ee---h", "--e-eeeceh"},
        StateCase{"SplitOnSameFile", ctx([](auto& c) {
                      // Equal names on both sides swap the two flip items: FlipFiles is hidden and
                      // FlipLocations is enabled, the reverse of the case with /a and /b. Split
                      // reads c because the split is open.
                      c.splitOpen = true;
                      c.currentFile = "/a";
                      c.lFilename = "/a";
                  }),
                  "----e------eee", "-------che"}),
    [](const auto& info) { return std::string(info.param.name); });

// New Save SaveAs SaveAll Close CloseAll FlipFiles N2 PrintSetup Print, then the 8 history items.
std::string fileRow(const FileMenuState& s) {
    auto f = [](const ItemState& i) { return !i.visible ? 'h' : i.enabled ? 'e' : '-'; };
    // The space after the ten command letters only makes the expected rows readable. The history
    // letters follow it, so a complete row has 19 characters.
    std::string row{f(s.New1), f(s.Save1),  f(s.SaveAs1),     f(s.SaveAll1), f(s.Close1),
                    f(s.CloseAll1), f(s.FlipFiles1), f(s.N2), f(s.PrintSetup1), f(s.Print1), ' '};
    for (const ItemState& item : s.MenuFile)
        row += f(item);
    return row;
}

struct FileCase {
    const char* name;
    FileMenuContext context;
    const char* row;
};

// Works like ctx, with the File menu's context: unset fields keep their defaults.
FileMenuContext fileCtx(std::function<void(FileMenuContext&)> change) {
    FileMenuContext c;
    change(c);
    return c;
}

class FileMenuStates : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileMenuStates, FollowPadsSidesAndHistory) {
    EXPECT_EQ(fileRow(fileMenuState(GetParam().context)), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMenuStates,
    ::testing::Values(
        FileCase{"NothingLoaded", fileCtx([](auto&) {}), "e--hehhhe- hhhhhhhh"},
        FileCase{"TwoPadsModifiedWithHistory", fileCtx([](auto& c) {
                     // Two pads bring in SaveAll and CloseAll, which are hidden in the
                     // NothingLoaded case, and the modified text with lines enables Save, SaveAs
                     // and Print.
                     c.twoPads = true;
                     c.hasLines = true;
                     c.modified = true;
                     // The first unused slot ends the list. Slots 1 to 3 show, slot 4 is unused,
                     // and slot 5 stays hidden although it is used, which gives "eeehhhhh".
                     c.historyUsed = {true, true, true, false, true};
                 }),
                 "eeeeeeheee eeehhhhh"},
        FileCase{"HistoryHiddenByOption", fileCtx([](auto& c) {
                     c.historyUsed = {true, true};
                     // The option overrides the two used slots, so all eight history letters are
                     // h.
                     c.showFileList = false;
                 }),
                 "e--hehhhe- hhhhhhhh"},
        FileCase{"LeftSideActive", fileCtx([](auto& c) {
                     // With the left side active, New, Save, Close and Print are disabled even
                     // though the text is modified. SaveAll stays enabled, and FlipFiles appears
                     // because the two names differ.
                     c.leftActive = true;
                     c.twoPads = true;
                     c.hasLines = true;
                     c.modified = true;
                     c.splitOpen = true;
                     c.currentFile = "/a";
                     c.lFilename = "/b";
                 }),
                 "---e--eh-- hhhhhhhh"},
        FileCase{"SplitOnTheSameFile", fileCtx([](auto& c) {
                     // An open split on one file gives the same row as nothing loaded: without a
                     // second file there is nothing to flip to, so FlipFiles stays hidden.
                     c.splitOpen = true;
                     c.currentFile = "/a";
                     c.lFilename = "/a";
                 }),
                 "e--hehhhe- hhhhhhhh"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
