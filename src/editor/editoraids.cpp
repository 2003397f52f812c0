// The programmer's aids of an Editor, each kept in the views' settings so that a view made later
// shows them too (the views' own parts are in viewaids.cpp), and the zoom of plain pads.
#include "editor/editor.h"

#include "editor/editorview.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace {

// A wheel's notch, in eighths of a degree.
constexpr int kNotch = 120;

} // namespace

ViewAids& Editor::aidsOf(const TextView* view) const {
    return view == rich_ ? *richAids_ : *plainAids_;
}

void Editor::applyAids() {
    plainAids_->apply(settings_.aids, settings_.readOnly);
    if (richAids_)
        richAids_->apply(settings_.aids, settings_.readOnly);
}

void Editor::setLineNumbersShown(bool on) {
    settings_.aids.lineNumbers = on;
    applyAids();
}

void Editor::setCurrentLineShown(bool on) {
    settings_.aids.currentLine = on;
    applyAids();
}

void Editor::setBracketMarksShown(bool on) {
    settings_.aids.bracketMarks = on;
    applyAids();
}

void Editor::setWhitespaceShown(bool on) {
    settings_.aids.whitespace = on;
    applyAids();
}

void Editor::setZoomSteps(int steps) {
    // The smallest size shown is 1, as the display font's own unit counts.
    const QFont base = font();
    const qreal size = base.pointSizeF() > 0 ? base.pointSizeF() : qreal(base.pixelSize());
    steps = std::max(steps, int(std::ceil(1 - size)));
    if (steps == zoomSteps_)
        return;
    zoomSteps_ = steps;
    applyZoom();
    emit zoomChanged(steps);
}

// Only the plain view is zoomed: it shows the whole text in the display font. Unzoomed, it
// takes the editor's font as it always does.
void Editor::applyZoom() {
    if (zoomSteps_ == 0) {
        plain_->setFont(QFont());
        return;
    }
    QFont zoomed = font();
    if (zoomed.pointSizeF() > 0)
        zoomed.setPointSizeF(std::max(zoomed.pointSizeF() + zoomSteps_, 1.0));
    else
        zoomed.setPixelSize(std::max(zoomed.pixelSize() + zoomSteps_, 1));
    // Every property its own, so that a new display font reaches the view only through here.
    zoomed.setResolveMask(QFont::AllPropertiesResolved);
    plain_->setFont(zoomed);
}

void Editor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && zoomSteps_ != 0)
        applyZoom();
}

// A notch is a step; a touchpad's smaller turns add up to one.
void Editor::viewWheelZoom(int angle) {
    wheelAngle_ += angle;
    const int notches = wheelAngle_ / kNotch;
    wheelAngle_ -= notches * kNotch;
    if (notches != 0)
        setZoomSteps(zoomSteps_ + notches);
}
