// The editor control: its two views, offsets, lines, selection, view position, edit
// transactions and the file round trip of the text. The searches' scans are in editorscan.cpp
// (reading the text through textwindows.h), the navigation commands' steps in
// editornavigation.cpp, what input may add in editorinput.cpp.
#include "editor/editor.h"

#include "editor/editorview.h"
#include "editor/linenumbers.h"
#include "editor/rtf.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <algorithm>
#include <cmath>

namespace {

// Room around the text of an editor that was given no format rectangle.
constexpr int kPlainMargin = 4;

} // namespace

Editor::Editor(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    plain_ = new PlainView(*this);
    stack_->addWidget(plain_);
    plainAids_ = new ViewAids(*plain_, this);
    connectView(plain_);
    applySettings(*plain_);
    setFocusPolicy(Qt::StrongFocus);
    showView(plain_);
}

Editor::~Editor() = default;

void Editor::connectView(TextView* view) {
    const auto ifShown = [this, view](auto work) {
        return [this, view, work](auto... args) {
            if (view_ == view && !emptying_)
                work(args...);
        };
    };
    const auto moved = ifShown([this] { emitSelectionMoved(); });
    if (view == plain_) {
        connect(plain_, &QPlainTextEdit::cursorPositionChanged, this, moved);
        connect(plain_, &QPlainTextEdit::selectionChanged, this, moved);
    } else {
        connect(rich_, &QTextEdit::cursorPositionChanged, this, moved);
        connect(rich_, &QTextEdit::selectionChanged, this, moved);
    }
    QTextDocument* doc = view->document();
    connect(doc, &QTextDocument::contentsChange, this,
            ifShown([this](int position, int, int added) {
                shownPosition_ = -1; // the same offset in a changed text is a new caret place
                keepEndingsAfterSplit(position, added);
            }));
    connect(doc, &QTextDocument::modificationChanged, this,
            ifShown([this](bool) { reportModified(); }));
    connect(doc, &QTextDocument::contentsChanged, this, ifShown([this] { emit textChanged(); }));
    connect(&aidsOf(view), &ViewAids::gutterRoomChanged, this, ifShown([this] {
                applyFormatRect();
            }));
    QAbstractScrollArea* area = view->widget();
    connect(area, &QWidget::customContextMenuRequested, this, ifShown([this, area](QPoint at) {
                emit contextMenuRequested(area->viewport()->mapToGlobal(at));
            }));
}

TextView* Editor::richView() {
    if (!rich_) {
        rich_ = new RichView(*this);
        stack_->addWidget(rich_);
        richAids_ = new ViewAids(*rich_, this);
        connectView(rich_);
        applySettings(*rich_);
    }
    return rich_;
}

void Editor::applySettings(TextView& view) const {
    const ViewSettings& s = settings_;
    view.setReadOnly(s.readOnly);
    view.setOverwriteMode(s.overwrite);
    view.setTabChangesFocus(s.tabChangesFocus);
    view.setWraps(s.wraps);
    view.widget()->setVerticalScrollBarPolicy(s.vertical);
    view.widget()->setHorizontalScrollBarPolicy(s.horizontal);
    // Qt reports every naming as a change of name, which a screen reader announces again on the
    // focused text area: name it only when the name is new.
    if (view.widget()->accessibleName() != s.sideName)
        view.widget()->setAccessibleName(s.sideName);
    if (s.textColor.isValid())
        view.setTextColor(s.textColor);
    aidsOf(&view).apply(s.aids, s.readOnly);
}

template <typename Change> void Editor::changeViews(Change change) {
    change(settings_);
    applySettings(*plain_);
    if (rich_)
        applySettings(*rich_);
}

void Editor::showView(TextView* view) {
    const bool focused = view_ && view_->widget()->hasFocus();
    view_ = view;
    stack_->setCurrentWidget(view->widget());
    setFocusProxy(view->widget());
    if (focused)
        view->widget()->setFocus();
    knownBlockCount_ = document()->blockCount();
    shownPosition_ = -1;
    applyFormatRect();
}

QAbstractScrollArea* Editor::view() const {
    return view_->widget();
}

QTextDocument* Editor::document() const {
    return view_->document();
}

QTextCursor Editor::textCursor() const {
    return editCursor();
}

void Editor::setTextCursor(const QTextCursor& cursor) {
    putCursor(cursor, true);
}

QWidget* Editor::viewport() const {
    return view_->widget()->viewport();
}

QScrollBar* Editor::verticalScrollBar() const {
    return view_->widget()->verticalScrollBar();
}

QRect Editor::cursorRect(const QTextCursor& cursor) const {
    return view_->cursorRect(cursor);
}

QTextCursor Editor::cursorForPosition(QPoint at) const {
    return view_->cursorForPosition(at);
}

QTextCursor Editor::editCursor() const {
    return transactionDepth_ > 0 ? transactionCursor_ : view_->textCursor();
}

// Inside a transaction the view is left alone until the end; outside, the view takes the cursor
// (which keeps it in view) at once.
void Editor::putCursor(const QTextCursor& cursor, bool scroll) {
    if (transactionDepth_ > 0) {
        transactionCursor_ = cursor;
        return;
    }
    view_->setTextCursor(cursor);
    if (scroll)
        view_->ensureCursorVisible();
}

// ---- text ----------------------------------------------------------------------------------

QString Editor::text() const {
    // The raw text, not toPlainText(), which would turn NBSP into a space and U+2028 into a
    // line feed; only the block separators become '\n'.
    QString all = document()->toRawText();
    for (QChar& c : all) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return all;
}

namespace {

// How many lines and columns a viewport of that size shows in the font.
QSize linesAndColumns(QSize viewport, const QFont& font) {
    const QFontMetrics metrics(font);
    return QSize(viewport.width() / std::max(metrics.averageCharWidth(), 1) + 1,
                 viewport.height() / std::max(metrics.lineSpacing(), 1) + 1);
}

// Whether a text of that many lines (counted up to what the viewport shows) and characters
// needs the vertical scroll bar: more lines than fit, or, wrapped, more characters than the
// lines that fit could hold. Guessing wrong costs one more layout, nothing else.
bool needsVerticalBar(qsizetype lines, qsizetype chars, QSize shown, bool wraps) {
    return lines >= shown.height() || (wraps && chars > qsizetype(shown.height()) * shown.width());
}

bool needsVerticalBar(const QString& text, QSize shown, bool wraps) {
    qsizetype lines = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0 && lines < shown.height();
         at = text.indexOf(u'\n', at + 1))
        ++lines;
    return needsVerticalBar(lines, text.size(), shown, wraps);
}

} // namespace

void Editor::fillView(const QString& text) {
    fillShaped(
        blockCountOf(text),
        [&text](QSize shown, bool wraps) { return needsVerticalBar(text, shown, wraps); },
        [this, &text] { view_->setPlainText(text); });
}

// The view lays out the whole text again whenever its viewport's width changes. A vertical bar
// that appears once the text is in narrows it, and the format rectangle's margins move with it:
// shown before the text goes in, the bar leaves the width as it will stay. So does the gutter,
// given the new text's count of lines; the old text goes first when the gutter's width changes,
// so that it is not laid out again on its way out.
void Editor::fillShaped(int lines, const std::function<bool(QSize, bool)>& needsBar,
                        const std::function<void()>& put) {
    ViewAids& aids = aidsOf(view_);
    aids.holdLineCount(true);
    if (aids.gutter().shown()) {
        if (aids.gutterRoomFor(lines) != aids.gutterRoom() && !isEmpty())
            emptyViewQuietly();
        aids.setLineCount(lines);
    }
    QAbstractScrollArea* area = view_->widget();
    const bool barAhead =
        settings_.vertical == Qt::ScrollBarAsNeeded &&
        needsBar(linesAndColumns(area->viewport()->size(), document()->defaultFont()),
                 view_->wraps());
    if (barAhead)
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    put();
    if (barAhead)
        area->setVerticalScrollBarPolicy(settings_.vertical);
    aids.holdLineCount(false);
    aids.setLineCount(document()->blockCount());
    aids.refreshMarks();
}

// RTF says little of its shape before it is read: its paragraphs are counted, and its bytes
// stand in for its characters.
bool Editor::fillRich(const QByteArray& bytes) {
    const int paragraphs = rtfParagraphEstimate(bytes);
    bool read = false;
    fillShaped(
        paragraphs,
        [&](QSize shown, bool wraps) {
            return needsVerticalBar(paragraphs, bytes.size() / 2, shown, wraps);
        },
        [&] { read = readRtf(bytes, *document(), nullptr, &notKept_); });
    return read;
}

void Editor::emptyViewQuietly() {
    emptying_ = true;
    view_->setPlainText(QString());
    emptying_ = false;
}

void Editor::setText(const QString& text) {
    endingMarkers_ = false;
    notKept_ = {};
    fillView(text);
    knownBlockCount_ = document()->blockCount();
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    reportModified();
}

// QTextDocument clears its flag silently when its text is replaced; whoever follows Modified
// hears of every change, once.
void Editor::reportModified() {
    if (carrying_)
        return;
    const bool now = modified();
    if (now == reportedModified_)
        return;
    reportedModified_ = now;
    emit modificationChanged(now);
}

bool Editor::isEmpty() const {
    return document()->isEmpty();
}

int Editor::length() const {
    return document()->characterCount() - 1;
}

// ---- files ---------------------------------------------------------------------------------

void Editor::loadFromFile(FileSystem& fs, const QString& path) {
    loadBytes(fs.readFile(path));
}

void Editor::saveToFile(FileSystem& fs, const QString& path) const {
    fs.writeFile(path, saveBytes());
}

void Editor::loadBytes(const QByteArray& bytes) {
    endingMarkers_ = false;
    notKept_ = {};
    // A rich-text pad reads RTF; a file that is not RTF (or that the reader refuses) shows as
    // plain text, every byte of it.
    if (plainTextMode_ || !looksLikeRtf(bytes) || !fillRich(bytes)) {
        DecodedText decoded = decodeText(bytes);
        format_ = decoded.format;
        // One fill: the document splits the text into blocks in one edit.
        fillView(decoded.text);
        if (decoded.mixedEndings) {
            markLineEndings(*document(), decoded);
            endingMarkers_ = true;
        }
    } else {
        format_ = TextFormat{};
    }
    knownBlockCount_ = document()->blockCount();
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    reportModified();
    const QTextCursor cursor = view_->textCursor();
    if (cursor.position() != 0 || cursor.hasSelection())
        setSelStart(0);
}

QByteArray Editor::saveBytes() const {
    return plainTextMode_ ? encodeDocument(*document(), format_) : writeRtf(*document());
}

// Each mode has its own view and document: the text moves across as plain text, with its
// Modified flag and caret; the view left behind is emptied so it holds no second copy.
void Editor::setPlainTextMode(bool plain) {
    if (plain == plainTextMode_)
        return;
    TextView* from = view_;
    const bool wasModified = modified();
    const int caret = selStart();
    const QString carried = isEmpty() ? QString() : text();
    plainTextMode_ = plain;
    carrying_ = true; // Modified does not change on the way
    showView(plain ? plain_ : richView());
    setText(carried);
    setModified(wasModified);
    if (caret != 0)
        setSelStart(caret);
    from->setPlainText(QString());
    from->document()->clearUndoRedoStacks();
    from->document()->setModified(false);
    carrying_ = false;
    reportModified();
}

bool Editor::modified() const {
    return document()->isModified();
}

void Editor::setModified(bool modified) {
    document()->setModified(modified);
    reportModified();
}

// QTextDocument keeps a block's data with the first part when a break is inserted into it, so
// the block's own ending would move to the new break. It belongs to the last part: move it
// there, leaving the new breaks with the default ending. Only plain insertions (the region holds
// all the new blocks) are corrected; anything else keeps what the document did.
void Editor::keepEndingsAfterSplit(int position, int added) {
    const int count = document()->blockCount();
    const int grown = count - knownBlockCount_;
    knownBlockCount_ = count;
    if (!endingMarkers_ || grown <= 0 || added <= 0)
        return;
    QTextBlock first = document()->findBlock(position);
    QTextBlock last = document()->findBlock(position + added);
    if (!first.isValid() || !last.isValid() || last.blockNumber() - first.blockNumber() != grown)
        return;
    last.setUserState(first.userState());
    first.setUserState(-1);
}

// ---- lines ---------------------------------------------------------------------------------

int Editor::lineCount() const {
    return document()->blockCount();
}

int Editor::writtenLineCount() const {
    if (isEmpty())
        return 0;
    const int count = document()->blockCount();
    return document()->lastBlock().length() == 1 ? count - 1 : count;
}

int Editor::lineIndex(int n) const {
    if (n == -1)
        return editCursor().block().position();
    if (n < 0 || n >= lineCount())
        return -1;
    return document()->findBlockByNumber(n).position();
}

int Editor::lineFromChar(int offset) const {
    if (offset < 0)
        offset = selStart();
    return document()->findBlock(std::min(offset, length())).blockNumber();
}

int Editor::lineLength(int offset) const {
    if (offset < 0)
        offset = selStart();
    return document()->findBlock(std::min(offset, length())).length() - 1;
}

QString Editor::line(int n) const {
    if (n < 0 || n >= lineCount())
        return {};
    return document()->findBlockByNumber(n).text();
}

// ---- selection -----------------------------------------------------------------------------

int Editor::selStart() const {
    return editCursor().selectionStart();
}

void Editor::setSelStart(int offset) {
    if (offset < 0 || offset > length())
        offset = length();
    QTextCursor cursor = editCursor();
    cursor.setPosition(offset);
    putCursor(cursor, true);
}

int Editor::selLength() const {
    const QTextCursor cursor = editCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void Editor::setSelLength(int length) {
    const int start = selStart();
    const int end =
        length < 0 ? this->length() : int(std::min<qint64>(qint64(start) + length, this->length()));
    QTextCursor cursor = editCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    putCursor(cursor, false);
}

QString Editor::selText() const {
    QString selected = editCursor().selectedText();
    for (QChar& c : selected) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return selected;
}

void Editor::setSelText(const QString& text) {
    QTextCursor cursor = editCursor();
    cursor.insertText(text);
    putCursor(cursor, false);
}

void Editor::selectAllText() {
    QTextCursor cursor = editCursor();
    cursor.select(QTextCursor::Document);
    putCursor(cursor, false);
}

// Qt signals a move both as a selection change and as a cursor move; one report is enough.
void Editor::emitSelectionMoved() {
    const QTextCursor cursor = view_->textCursor();
    if (cursor.position() == shownPosition_ && cursor.anchor() == shownAnchor_)
        return;
    shownPosition_ = cursor.position();
    shownAnchor_ = cursor.anchor();
    emit selectionMoved();
}

// ---- edit transactions ---------------------------------------------------------------------

EditTransaction::EditTransaction(Editor& editor) : editor_(editor) {
    if (editor_.transactionDepth_++ == 0) {
        editor_.transactionCursor_ = editor_.view_->textCursor();
        editor_.transactionCursor_.beginEditBlock();
    }
}

EditTransaction::~EditTransaction() {
    if (--editor_.transactionDepth_ > 0)
        return;
    // The document lays out what changed and reports it once, here.
    editor_.transactionCursor_.endEditBlock();
    editor_.putCursor(editor_.transactionCursor_, true);
    editor_.transactionCursor_ = QTextCursor();
}

// ---- clipboard, undo, widget settings ------------------------------------------------------

bool Editor::canUndo() const {
    return document()->isUndoAvailable();
}

void Editor::undo() {
    stepHistory(true);
}

// Qt leaves the caret at the end of what a step changed and, when the caret stood there already,
// drops the selection without a word. A step that keeps the text's length (a format given or
// taken back) keeps the selection, so that the next format command covers the same text; either
// way whoever follows the selection hears where it is now.
void Editor::stepHistory(bool back) {
    const QTextCursor before = view_->textCursor(); // follows the step's edits, if any
    const int lengthBefore = length();
    if (back)
        view_->undo();
    else
        view_->redo();
    if (before.hasSelection() && length() == lengthBefore) {
        view_->setTextCursor(before);
        view_->ensureCursorVisible();
    }
    emitSelectionMoved();
}

void Editor::cut() {
    view_->cut();
}

void Editor::copy() {
    view_->copy();
}

void Editor::paste() {
    view_->paste();
}

void Editor::setReadOnly(bool on) {
    changeViews([on](ViewSettings& s) { s.readOnly = on; });
}

bool Editor::overwriteMode() const {
    return view_->overwriteMode();
}

void Editor::setOverwriteMode(bool on) {
    changeViews([on](ViewSettings& s) { s.overwrite = on; });
}

void Editor::setTabChangesFocus(bool on) {
    changeViews([on](ViewSettings& s) { s.tabChangesFocus = on; });
}

void Editor::setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy) {
    changeViews([policy](ViewSettings& s) { s.vertical = policy; });
}

void Editor::setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy) {
    changeViews([policy](ViewSettings& s) { s.horizontal = policy; });
}

void Editor::setSideName(const QString& name) {
    changeViews([&name](ViewSettings& s) { s.sideName = name; });
}

void Editor::setTextColor(const QColor& color) {
    changeViews([&color](ViewSettings& s) { s.textColor = color; });
}

void Editor::setCurrentCharFormat(const QTextCharFormat& format) {
    view_->setCurrentCharFormat(format);
}

// ---- view ----------------------------------------------------------------------------------

bool Editor::wordWrap() const {
    return view_->wraps();
}

void Editor::setWordWrap(bool on) {
    changeViews([on](ViewSettings& s) { s.wraps = on; });
}

// The width changes while the text is unwrapped; switching the wrap lays it out once, at the
// final width. The vertical bar the text will have wrapped or not is held shown or hidden
// meanwhile, so that its coming or going does not change the width again.
void Editor::setWordWrap(bool on, const QRect& r) {
    QAbstractScrollArea* area = view_->widget();
    const bool held = settings_.vertical == Qt::ScrollBarAsNeeded;
    if (!on)
        setWordWrap(false);
    holdUnwrappedLayout_ = true;
    if (held) {
        const QSize shown = linesAndColumns(area->viewport()->size(), document()->defaultFont());
        const bool bar = needsVerticalBar(document()->blockCount(), length(), shown, on);
        area->setVerticalScrollBarPolicy(bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    setFormatRect(r);
    holdUnwrappedLayout_ = false;
    if (on)
        setWordWrap(true);
    if (held)
        area->setVerticalScrollBarPolicy(settings_.vertical);
}

int Editor::firstVisibleLine() const {
    return view_->firstVisibleLine();
}

void Editor::lineScroll(int lines) {
    const qint64 wanted = qint64(firstVisibleLine()) + lines;
    view_->scrollLineToTop(int(std::clamp<qint64>(wanted, 0, lineCount() - 1)));
}

void Editor::moveCaretDown() {
    // A wrapped line takes several Down steps; the program counts lines as paragraphs.
    const int startLine = view_->textCursor().blockNumber();
    for (;;) {
        const int before = view_->textCursor().position();
        view_->moveCursor(QTextCursor::Down);
        const QTextCursor now = view_->textCursor();
        if (now.blockNumber() != startLine || now.position() == before)
            return;
    }
}

void Editor::ensureCaretVisible() {
    view_->ensureCursorVisible();
}

void Editor::setFormatRect(const QRect& r) {
    formatRect_ = r;
    applyFormatRect();
}

// The text area is the view's viewport: its margins place it on the format rectangle, inside
// the area left by the frame and the scroll bars, and in plain-text mode inset further by the
// margins of setParagraphIndents, which always leave a column of text to see.
void Editor::applyFormatRect() {
    if (applyingFormatRect_ || !view_)
        return;
    applyingFormatRect_ = true;
    QAbstractScrollArea* area = view_->widget();
    for (int round = 0; round < 3; ++round) {
        const QRect natural = view_->naturalTextArea();
        QMargins wanted(kPlainMargin, kPlainMargin, kPlainMargin, kPlainMargin);
        if (!formatRect_.isNull()) {
            wanted = QMargins(std::max(formatRect_.left() - natural.left(), 0),
                              std::max(formatRect_.top() - natural.top(), 0),
                              std::max(natural.right() - formatRect_.right(), 0),
                              std::max(natural.bottom() - formatRect_.bottom(), 0));
        }
        wanted.setLeft(wanted.left() + aidsOf(view_).gutterRoom());
        if (plainTextMode_) {
            const int column = area->fontMetrics().horizontalAdvance(u'W');
            const int room = std::max(natural.width() - wanted.left() - wanted.right() - column, 0);
            const int left = std::min(plainIndentPixels_.left(), room);
            wanted += QMargins(left, 0, std::min(plainIndentPixels_.right(), room - left), 0);
        }
        if (wanted == view_->textMargins())
            break;
        view_->setTextMargins(wanted);
    }
    aidsOf(view_).placeGutter(view_->widget()->viewport()->geometry(),
                              view_->naturalTextArea().left());
    applyingFormatRect_ = false;
}

void Editor::setParagraphIndents(qreal first, qreal left, qreal right) {
    if (plainTextMode_) {
        // Points at the screen's logical resolution: 72 points are an inch.
        const qreal perPoint = logicalDpiX() / 72.0;
        plainIndents_ = {first, left, right};
        plainIndentPixels_ =
            QMargins(int(std::lround(first * perPoint)), 0, int(std::lround(right * perPoint)), 0);
        applyFormatRect();
        return;
    }
    // Qt indents every line by the left margin and the first line further by the text indent.
    QTextBlockFormat format;
    format.setLeftMargin(first + left);
    format.setTextIndent(-left);
    format.setRightMargin(right);
    EditTransaction edit(*this);
    edit.cursor().mergeBlockFormat(format);
}

ParagraphIndents Editor::paragraphIndents() const {
    if (plainTextMode_)
        return plainIndents_;
    const QTextBlockFormat format = document()->findBlock(selStart()).blockFormat();
    return {format.leftMargin() + format.textIndent(), -format.textIndent(), format.rightMargin()};
}
