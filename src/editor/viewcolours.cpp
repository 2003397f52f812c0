/*
 * Derives the colours of the editor's visual aids from the paper colour alone, by laying a share
 * of white, black or a hue over it, with separate hues and shares for dark paper.
 */
#include "editor/viewcolours.h"

namespace {

// share of tint laid over paper, 0 to 1.
QColor over(const QColor& paper, const QColor& tint, qreal share) {
    // Adding 0.5 before the cut rounds to nearest: 255 toward 0 at 0.05 is 242.25, giving 242.
    const auto mix = [share](int p, int t) { return int(p + (t - p) * share + 0.5); };
    return QColor(mix(paper.red(), tint.red()), mix(paper.green(), tint.green()),
                  mix(paper.blue(), tint.blue()));
}

} // namespace

AidColours aidColours(const QColor& paper) {
    const bool dark = paper.lightnessF() < 0.5;
    const QColor ink = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    AidColours c;
    c.gutterPaper = over(paper, ink, 0.05);
    c.gutterText = over(paper, ink, 0.45);
    c.caretNumber = over(paper, ink, 0.9);
    c.gutterEdge = over(paper, ink, 0.18);
    c.currentLine = dark ? over(paper, QColor(120, 170, 255), 0.16)
                         : over(paper, QColor(0, 100, 255), 0.08);
    c.bracket = dark ? over(paper, QColor(90, 210, 90), 0.38) : over(paper, QColor(0, 190, 0), 0.3);
    c.whitespace = over(paper, ink, 0.35);
    return c;
}
