/*
 * Works out the state of the Edit, pop-up and File menu items from a snapshot of the window,
 * without touching a widget. Each of the three functions fills a fresh state struct and returns
 * it, so calls share nothing and may come in any order. Commands that change the text need the
 * right side active, while copying and searching by selection work on either side.
 */
#include "ui/commandstate.h"

namespace {
// Sets enabled alone and leaves the other fields at their defaults.
ItemState enabledWhen(bool on) {
    ItemState s;
    s.enabled = on;
    return s;
}
ItemState shownWhen(bool on) {
    ItemState s;
    s.visible = on;
    return s;
}
bool bothNamed(const CommandContext& c) {
    return !c.currentFile.isEmpty() && !c.lFilename.isEmpty();
}
} // namespace

bool isBracket(QChar c) {
    return QStringLiteral("()[]{}").contains(c);
}

EditMenuState editMenuState(const CommandContext& c) {
    const bool right = !c.leftActive;
    const bool selected = c.selLength != 0;
    EditMenuState s;
    s.Undo1 = enabledWhen(right && c.canUndo);
    s.Cut1 = enabledWhen(right && selected);
    s.Copy1 = enabledWhen(selected);
    s.Paste1 = enabledWhen(right && c.clipboardHasText);
    s.SelectAll1 = enabledWhen(right);
    s.Find1 = enabledWhen(c.hasLines);
    s.FindNext1 = enabledWhen(c.hasLines && c.lastFindTextSet);
    s.Replace1 = enabledWhen(right && c.hasLines);
    s.SelectedPrev1 = enabledWhen(selected);
    s.SelectedNext1 = enabledWhen(selected);
    // Shown in plain mode only, and enabled there when exactly one bracket is selected: "("
    // enables it, "()" does not.
    s.Matching1.visible = c.plainMode;
    s.Matching1.enabled = c.plainMode && c.selLength == 1 && isBracket(c.selectedChar);
    s.Macro1 = enabledWhen(right && !c.recording);
    s.MacroRecord1 = enabledWhen(right);
    // Flipping locations needs the same file on both sides; flipping files, in the other menus,
    // needs two different ones, so the two items never show together.
    s.FlipLocations1 = shownWhen(c.splitOpen && bothNamed(c) && c.currentFile == c.lFilename);
    return s;
}

PopupMenuState popupMenuState(const CommandContext& c) {
    const bool right = !c.leftActive;
    const bool selected = c.selLength != 0;
    PopupMenuState s;
    s.Undo2 = enabledWhen(right && c.canUndo);
    s.Cut2 = enabledWhen(right && selected);
    s.Copy2 = enabledWhen(selected);
    s.Paste2 = enabledWhen(right && c.clipboardHasText);
    s.Previous2 = enabledWhen(selected);
    s.Next2 = enabledWhen(selected);
    s.FindNext2 = enabledWhen(c.lastFindTextSet);
    s.Split2.checked = c.splitOpen;
    s.FlipFiles2 = shownWhen(c.splitOpen && bothNamed(c) && c.currentFile != c.lFilename);
    s.FlipLocations2 = shownWhen(c.splitOpen && bothNamed(c) && c.currentFile == c.lFilename);
    return s;
}

FileMenuState fileMenuState(const FileMenuContext& c) {
    const bool right = !c.leftActive;
    FileMenuState s;
    // enabledWhen replaces the whole item, so visible has to be set after it or it would be lost.
    s.CloseAll1 = enabledWhen(right);
    s.CloseAll1.visible = c.twoPads;
    s.SaveAll1 = shownWhen(c.twoPads);
    s.Close1 = enabledWhen(right);
    s.SaveAs1 = enabledWhen(right && c.hasLines);
    s.Print1 = enabledWhen(right && c.hasLines);
    s.Save1 = enabledWhen(right && c.modified);
    s.FlipFiles1 = shownWhen(c.splitOpen && !c.currentFile.isEmpty() && !c.lFilename.isEmpty() &&
                             c.currentFile != c.lFilename);
    s.New1 = enabledWhen(right);
    s.PrintSetup1 = enabledWhen(right);
    // The history shows from entry 1 up to the first free entry.
    const bool listed = c.historyUsed[0] && c.showFileList;
    s.N2 = shownWhen(listed);
    // Once more turns false it stays false, so a gap hides all later entries: with entries 1, 2
    // and 4 used, only 1 and 2 show. With the file list switched off none do.
    bool more = listed;
    for (std::size_t k = 0; k < s.MenuFile.size(); ++k) {
        more = more && c.historyUsed[k];
        s.MenuFile[k] = shownWhen(more);
    }
    return s;
}
