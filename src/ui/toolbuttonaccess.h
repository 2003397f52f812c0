// Screen readers work a checkable tool button through its accessible "Toggle" action, which Qt's
// own accessible button carries out by flipping the button alone, without the click that
// triggers its action: the command would not run and the button would show a state nothing
// has. The tool bar's checkable buttons get an accessible face of ours whose action is a click.
#pragma once

class QToolButton;

// Registers our accessible face for the button; call before the button is first shown.
void giveClickingAccess(QToolButton* button);
