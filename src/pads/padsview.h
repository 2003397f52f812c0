// What the pad operations tell the window around them. The window answers by updating its
// menus, tabs and status bar; tests record the calls.
#pragma once

class Editor;

class PadsView {
  public:
    virtual ~PadsView() = default;
    // The pad table changed: refresh the captions and hints of the pad menu items.
    virtual void padTableChanged() = 0;
    // The tab strip model changed (tabs added, removed, selected, shown or hidden).
    virtual void padTabsChanged() = 0;
    // The right side switched between plain and rich text (the formatting controls follow).
    virtual void fileModeChanged(bool rich) = 0;
    // The file commands' word on the Save button: false once the right side's text was written,
    // replaced or emptied; true when Save All leaves changed untitled text behind. The window
    // remembers it until a status refresh of a modified text or the next word.
    virtual void setSaveDue(bool due) = 0;
    virtual void showRightStatus() = 0;
    virtual void showLeftStatus() = 0;
    virtual void updateFormatRect() = 0;
    // Prepares an editor for a new text (display font, colour) as the display font rules say.
    virtual void resetEditor(Editor& editor) = 0;
    // The edited-file history changed: refresh the captions of its menu items.
    virtual void historyChanged() = 0;
    // The right side's caret moved under the program's hand: show its position.
    virtual void showCaretPos() = 0;
};
