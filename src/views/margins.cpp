// The Margins command: reading the paragraph's indents into the dialog and applying its answer.
#include "views/margins.h"

#include "dialogs/dialogprompts.h"
#include "dialogs/marginform.h"
#include "editor/editor.h"
#include "pads/padsview.h"

int inchesToPoints(float inches) {
    return truncateNear(double(inches) * kPointsPerInch);
}

float pointsToInches(double points) {
    return float(points / kPointsPerInch);
}

void Margins1Click(Editor& right, DialogPrompts& dialogs, PadsView& view) {
    const ParagraphIndents shown = right.paragraphIndents();
    const std::optional<Margins> answer =
        dialogs.editMargins({pointsToInches(shown.first), pointsToInches(shown.right)});
    if (!answer)
        return;
    const bool wasModified = right.modified();
    const qreal first = inchesToPoints(answer->left);
    const qreal rightIndent = inchesToPoints(answer->right);
    if (!right.plainTextMode()) {
        // A formatting change is an edit: Modified is the editor's, and the file keeps it.
        right.setParagraphIndents(first, 0, rightIndent);
        view.showRightStatus();
        return;
    }
    // Plain margins belong to the view and cover the whole text; the text keeps its caret and
    // the view its first line, even where narrower lines wrap anew.
    const int topLine = right.firstVisibleLine();
    right.setParagraphIndents(first, 0, rightIndent);
    if (right.firstVisibleLine() != topLine)
        right.lineScroll(topLine - right.firstVisibleLine());
    right.setFocus();
    right.setModified(wasModified);
    view.showRightStatus();
}
