#include "editor/viewaids.h"

#include "editor/editorview.h"
#include "editor/linenumbers.h"
#include "editor/viewcolours.h"
#include "editor/viewmarks.h"
#include "editor/whitespacemarks.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

ViewAids::ViewAids(TextView& view, QObject* parent)
    : QObject(parent), view_(view), gutter_(new LineNumbers(view, view.widget())) {
    QTextDocument* document = view.document();
    gutter_->setLineCount(document->blockCount());
    connect(gutter_, &LineNumbers::roomChanged, this, &ViewAids::gutterRoomChanged);
    // Qt reports a change from inside it too, while the document is being emptied: what follows
    // a change (the gutter's width, and so the view's margins; new marks, whose cursors Qt then
    // holds apart) waits until the document is whole again.
    connect(document, &QTextDocument::blockCountChanged, this, [this] { catchUpLater(); });
    // An edit may take a bracket away from beside a caret that stays where it was.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        marksDue_ = true;
        catchUpLater();
    });
    const auto moved = [this] {
        gutter_->caretMoved();
        refreshMarks();
        followCaretLine();
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(view.widget()))
        connect(plain, &QPlainTextEdit::cursorPositionChanged, this, moved);
    else if (auto* rich = qobject_cast<QTextEdit*>(view.widget()))
        connect(rich, &QTextEdit::cursorPositionChanged, this, moved);
}

void ViewAids::apply(const AidsShown& shown, bool readOnly) {
    const AidsShown was = shown_;
    shown_ = shown;
    gutter_->setBoldCaretLine(!readOnly);
    gutter_->setShown(shown.lineNumbers);
    if (shown.bracketMarks != was.bracketMarks)
        refreshMarks();
    if (shown.currentLine != was.currentLine)
        applyBand();
    if (shown.whitespace != was.whitespace)
        applyWhitespace();
}

int ViewAids::gutterRoom() const {
    return gutter_->roomTaken();
}

int ViewAids::gutterRoomFor(int lines) const {
    return gutter_->shown() ? gutter_->widthFor(lines) : 0;
}

void ViewAids::setLineCount(int lines) {
    gutter_->setLineCount(lines);
}

void ViewAids::placeGutter(const QRect& textArea, int left) {
    if (gutter_->shown())
        gutter_->setGeometry(left, textArea.top(), gutterRoom(), textArea.height());
}

void ViewAids::catchUpLater() {
    if (catchUpPosted_)
        return;
    catchUpPosted_ = true;
    QMetaObject::invokeMethod(this, &ViewAids::catchUp, Qt::QueuedConnection);
}

void ViewAids::catchUp() {
    catchUpPosted_ = false;
    if (!holding_)
        gutter_->setLineCount(view_.document()->blockCount());
    if (marksDue_)
        refreshMarks();
}

void ViewAids::refreshMarks() {
    marksDue_ = false;
    if (!shown_.bracketMarks) {
        if (marked_)
            view_.setExtraSelections({});
        marked_ = false;
        return;
    }
    const QColor paper = view_.widget()->palette().color(QPalette::Base);
    const QList<QTextEdit::ExtraSelection> marks =
        bracketMarks(view_.textCursor(), aidColours(paper));
    if (!marks.isEmpty() || marked_)
        view_.setExtraSelections(marks);
    marked_ = !marks.isEmpty();
}

// The band is painted on the paper beneath the text: as an extra selection Qt would draw the
// caret's whole line a second time at every paint.
void ViewAids::applyBand() {
    if (!shown_.currentLine) {
        view_.setPaintUnder({});
        return;
    }
    bandLine_ = view_.textCursor().block();
    view_.setPaintUnder([this](QPainter& painter, const QRect& area) {
        const QColor paper = view_.widget()->palette().color(QPalette::Base);
        bandLine_ = view_.textCursor().block();
        const QRectF line = view_.lineArea(bandLine_);
        const QRectF band(area.left(), line.top(), area.width(), line.height());
        painter.fillRect(band.intersected(area), aidColours(paper).currentLine);
    });
}

// An edit repaints its own lines; a caret gone to another line repaints the two bands.
void ViewAids::followCaretLine() {
    if (!shown_.currentLine)
        return;
    const QTextBlock now = view_.textCursor().block();
    if (now == bandLine_)
        return;
    repaintLine(bandLine_);
    repaintLine(now);
    bandLine_ = now;
}

void ViewAids::repaintLine(const QTextBlock& line) {
    if (!line.isValid())
        return;
    QWidget* viewport = view_.widget()->viewport();
    const QRectF at = view_.lineArea(line);
    viewport->update(QRect(0, int(std::floor(at.top())), viewport->width(),
                           int(std::ceil(at.height())) + 1));
}

// Drawn by us over the shown lines rather than through Qt's ShowTabsAndSpaces option, which
// lays the whole text out again at each switch and then costs every paint nearly three times
// what the text alone does.
void ViewAids::applyWhitespace() {
    if (!shown_.whitespace) {
        view_.setPaintOver({});
        return;
    }
    view_.setPaintOver([this](QPainter& painter, const QRect& area) {
        const QColor paper = view_.widget()->palette().color(QPalette::Base);
        const QColor colour = aidColours(paper).whitespace;
        view_.forEachShownLine([&](const QTextBlock& block, qreal top, QPointF origin) {
            if (top < area.bottom() + 1)
                paintWhitespaceMarks(painter, block, origin, area, colour);
        });
    });
}
