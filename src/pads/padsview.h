// What the pad operations ask of the window around them. The window answers by updating its
// menus, tabs, buttons and status bar; tests record the calls.
#pragma once

class Editor;

class PadsView {
public:
    virtual ~PadsView() = default;
    // The pad table changed: refresh the captions and hints of the pad menu items.
    virtual void padTableChanged() = 0;
    // The tab strip model changed (tabs added, removed, selected, shown or hidden).
    virtual void padTabsChanged() = 0;
    // The right side switched between plain and rich text: show or hide the formatting buttons.
    virtual void fileModeChanged(bool rich) = 0;
    // The Save button's enabled state, set by the file commands themselves.
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual void setPrintEnabled(bool enabled) = 0;
    virtual void showRightStatus() = 0;
    virtual void showLeftStatus() = 0;
    virtual void updateFormatRect() = 0;
    // Prepares an editor for a new text (display font, colour) as the display font rules say.
    virtual void resetEditor(Editor& editor) = 0;
    // A name was saved: put it at the top of the edited-file history.
    virtual void addToHistory(const QString& name) = 0;
};
