// The window's side of the pads in a benchmark, without a window: only the editor preparation
// does work, the same as the main window's.
#pragma once

#include "pads/padsview.h"
#include "settings/options.h"
#include "views/displayfont.h"

struct QuietView : PadsView {
    DisplayFont font;
    Options& options;
    explicit QuietView(Options& o) : options(o) {}
    void padTableChanged() override {}
    void padTabsChanged() override {}
    void fileModeChanged(bool) override {}
    void setSaveDue(bool) override {}
    void showRightStatus() override {}
    void showLeftStatus() override {}
    void updateFormatRect() override {}
    void resetEditor(Editor& editor) override { ResetEditor(editor, font, options); }
    void historyChanged() override {}
    void showCaretPos() override {}
};
