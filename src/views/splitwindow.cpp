// Opening, closing and rearranging the split window (see splitwindow.h).
#include "views/splitwindow.h"

#include "editor/editor.h"
#include "editor/rtf.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/filenames.h"

#include <QApplication>
#include <QPalette>
#include <QSplitter>
#include <algorithm>

namespace {
// The sides of the divider never get narrower than this.
constexpr int kSideMinimum = 40;
} // namespace

SplitWindow::SplitWindow(SplitParts parts) : p_(parts) {
    showSideColours(false);
}

bool SplitWindow::isOpen() const {
    return p_.pads.splitOpen();
}

int SplitWindow::leftWidth() const {
    return isOpen() ? p_.left.width() : p_.leftWidth;
}

bool SplitWindow::Split1Click() {
    if (isOpen())
        close();
    else
        open();
    p_.right.setFocus();
    p_.view.showCaretPos();
    p_.view.updateFormatRect();
    return !isOpen() && p_.pads.leftSideActive();
}

void SplitWindow::open() {
    Pads& pads = p_.pads;
    Editor& right = p_.right;
    Editor& left = p_.left;
    const int topLine = right.firstVisibleLine();
    const int caret = right.selStart();
    const bool modified = right.modified();

    // The left side is shown at its width while still empty, so that its text is laid out once,
    // at that width. It starts with the right side's text as it is now, unsaved changes
    // included; a rich pad's formatting travels through RTF in memory.
    const QString& shown = pads.currentFile();
    const bool rich = !shown.isEmpty() && isRichTextName(shown);
    left.setWordWrap(false);
    left.setPlainTextMode(!rich);
    p_.view.resetEditor(left);

    // The right side does not wrap while the split is open.
    right.setWordWrap(false);
    right.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    right.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    left.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    left.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    left.show();
    pads.splitOpened();
    // The divider learns of the shown side (and shows its handle) now, so the widths below are
    // taken as given rather than scaled.
    p_.divider.refresh();
    const int room = p_.divider.width() - p_.divider.handleWidth();
    const int width =
        std::clamp(p_.leftWidth, kSideMinimum, std::max(kSideMinimum, room - kSideMinimum));
    p_.divider.setSizes({width, std::max(room - width, kSideMinimum)});

    if (rich)
        left.loadBytes(writeRtf(*right.document()));
    else
        left.setText(right.text());
    left.setModified(false);
    Pads::restoreView(right, topLine, caret);
    right.setModified(modified);
    // The left side shows the right side's first line, its caret at the start of the text.
    left.lineScroll(topLine - left.firstVisibleLine());
}

void SplitWindow::close() {
    p_.pads.splitClosed(); // the left pad's view position is taken while it still shows
    p_.leftWidth = p_.left.width();
    p_.left.hide();
    // Only the shown pads' texts are held in memory.
    p_.left.clear();
}

void SplitWindow::FlipSizes1Click() {
    if (!isOpen())
        return;
    const int leftWidth = p_.left.width();
    p_.divider.setSizes({p_.right.width(), leftWidth});
    p_.view.updateFormatRect();
}

std::optional<QString> SplitWindow::FlipFiles1Click() {
    return switchSides(&Pads::switchFileSides);
}

std::optional<QString> SplitWindow::FlipLocations1Click() {
    return switchSides(&Pads::switchSideLocations);
}

std::optional<QString> SplitWindow::switchSides(bool (Pads::*exchange)()) {
    Pads& pads = p_.pads;
    const int leftTop = p_.left.firstVisibleLine();
    const int rightTop = p_.right.firstVisibleLine();
    if (!isOpen() || !(pads.*exchange)())
        return std::nullopt;
    const bool left = pads.leftSideActive();
    Editor& active = left ? p_.left : p_.right;
    active.setFocus();
    if (left)
        p_.view.showLeftStatus();
    else
        p_.view.showRightStatus();
    // The active side now shows the first line the other side showed.
    return QString::number((left ? rightTop : leftTop) + 1) + QStringLiteral(": 1");
}

void SplitWindow::sideEntered(bool left) {
    showSideColours(left);
    p_.pads.sideEntered(left);
}

void SplitWindow::showSideColours(bool leftActive) {
    QPalette paper = p_.left.palette();
    paper.setColor(QPalette::Base,
                   leftActive ? QColor(0xFF, 0xFF, 0x00) : QColor(0xC0, 0xC0, 0xC0));
    paper.setColor(QPalette::Text, Qt::black);
    p_.left.setPalette(paper);
    QPalette bar = p_.noteBar.palette();
    bar.setColor(QPalette::Window, leftActive ? QColor(0x00, 0xFF, 0xFF)
                                              : QApplication::palette().color(QPalette::Button));
    p_.noteBar.setPalette(bar);
}
