#include "editor/viewaids.h"

#include "editor/editorview.h"
#include "editor/linenumbers.h"
#include "editor/viewcolours.h"
#include "editor/viewmarks.h"

#include <QTextDocument>
#include <QTextOption>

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
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(view.widget()))
        connect(plain, &QPlainTextEdit::cursorPositionChanged, this, moved);
    else if (auto* rich = qobject_cast<QTextEdit*>(view.widget()))
        connect(rich, &QTextEdit::cursorPositionChanged, this, moved);
}

void ViewAids::apply(const AidsShown& shown, bool readOnly) {
    const bool marksChange = shown.currentLine != shown_.currentLine ||
                             shown.bracketMarks != shown_.bracketMarks;
    const bool whitespaceChanges = shown.whitespace != shown_.whitespace;
    shown_ = shown;
    gutter_->setBoldCaretLine(!readOnly);
    gutter_->setShown(shown.lineNumbers);
    if (marksChange)
        refreshMarks();
    if (whitespaceChanges)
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
    if (!shown_.currentLine && !shown_.bracketMarks) {
        if (marked_)
            view_.setExtraSelections({});
        marked_ = false;
        return;
    }
    const QColor paper = view_.widget()->palette().color(QPalette::Base);
    const QList<QTextEdit::ExtraSelection> marks = caretMarks(
        view_.textCursor(), {shown_.currentLine, shown_.bracketMarks}, aidColours(paper));
    view_.setExtraSelections(marks);
    marked_ = !marks.isEmpty();
}

// A flag of the document's own default option, which Qt keeps when a new text goes in and when
// the wrap changes. Qt lays the text out again for it, once per switch.
void ViewAids::applyWhitespace() {
    QTextDocument* document = view_.document();
    QTextOption option = document->defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, shown_.whitespace);
    if (flags == option.flags())
        return;
    option.setFlags(flags);
    document->setDefaultTextOption(option);
}
