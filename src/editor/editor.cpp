// The editor control: offsets, lines, selection, search, view position, the length limit on
// user input, edit transactions and the file round trip of the text.
#include "editor/editor.h"

#include "editor/editorview.h"
#include "editor/rtf.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>

namespace {

// Room around the text of an editor that was given no format rectangle.
constexpr int kPlainMargin = 4;

// Document positions a text takes once inserted: CR LF becomes one break.
int positionsOf(QStringView text) {
    int n = int(text.size());
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            --n;
    }
    return n;
}

// The longest start of text that takes at most room positions, not cutting a CR LF pair or a
// surrogate pair apart.
QString fitText(const QString& text, int room) {
    qsizetype i = 0;
    int used = 0;
    while (i < text.size() && used < room) {
        qsizetype step = 1;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            step = 2;
        else if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            step = 2;
        const int takes = text[i] == u'\r' ? 1 : int(step);
        if (used + takes > room)
            break;
        used += takes;
        i += step;
    }
    return text.left(i);
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The search text as document lines: any kind of line break splits it.
QStringList needleLines(const QString& needle) {
    QString n = needle;
    n.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    n.replace(u'\r', u'\n');
    n.replace(QChar::ParagraphSeparator, u'\n');
    return n.split(u'\n');
}

} // namespace

Editor::Editor(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    plain_ = new PlainView(*this);
    rich_ = new RichView(*this);
    stack_->addWidget(plain_);
    stack_->addWidget(rich_);
    connectView(plain_);
    connectView(rich_);
    setFocusPolicy(Qt::StrongFocus);
    showView(plain_);
}

Editor::~Editor() = default;

void Editor::connectView(TextView* view) {
    const auto ifShown = [this, view](auto work) {
        return [this, view, work](auto... args) {
            if (view_ == view)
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
            ifShown([this](bool on) { emit modificationChanged(on); }));
    QAbstractScrollArea* area = view->widget();
    connect(area, &QWidget::customContextMenuRequested, this, ifShown([this, area](QPoint at) {
                emit contextMenuRequested(area->viewport()->mapToGlobal(at));
            }));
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

void Editor::setText(const QString& text) {
    endingMarkers_ = false;
    view_->setPlainText(text);
    knownBlockCount_ = document()->blockCount();
    document()->clearUndoRedoStacks();
    document()->setModified(false);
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
    // A rich-text pad reads RTF; a file that is not RTF (or that the reader refuses) shows as
    // plain text, every byte of it.
    if (plainTextMode_ || !looksLikeRtf(bytes) || !readRtf(bytes, *document())) {
        DecodedText decoded = decodeText(bytes);
        format_ = decoded.format;
        // One fill: the document splits the text into blocks in one edit.
        view_->setPlainText(decoded.text);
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
    showView(plain ? static_cast<TextView*>(plain_) : rich_);
    setText(carried);
    setModified(wasModified);
    if (caret != 0)
        setSelStart(caret);
    from->setPlainText(QString());
    from->document()->clearUndoRedoStacks();
    from->document()->setModified(false);
}

bool Editor::modified() const {
    return document()->isModified();
}

void Editor::setModified(bool modified) {
    document()->setModified(modified);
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

int Editor::linesCount() const {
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

// ---- search --------------------------------------------------------------------------------

int Editor::findText(const QString& needle, int start, int length, FindOptions options) const {
    if (needle.isEmpty())
        return -1;
    const int total = this->length();
    start = std::max(start, 0);
    const qint64 end = length < 0 ? total : std::min<qint64>(qint64(start) + length, total);
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QStringList parts = needleLines(needle);
    qint64 size = parts.size() - 1;
    for (const QString& part : parts)
        size += part.size();
    if (start > end - size)
        return -1;

    // Scans block texts: characterAt() is far slower on long texts.
    QTextBlock block = document()->findBlock(start);
    if (parts.size() == 1) {
        for (; block.isValid() && block.position() <= end - size; block = block.next()) {
            const QString text = block.text();
            const int base = block.position();
            qsizetype from = std::max(start - base, 0);
            for (;;) {
                const qsizetype i = text.indexOf(parts.first(), from, cs);
                if (i < 0)
                    break;
                if (base + i + size > end)
                    return -1;
                const bool whole = (i == 0 || !isWordChar(text[i - 1])) &&
                                   (i + size == text.size() || !isWordChar(text[i + size]));
                if (!options.wholeWord || whole)
                    return base + int(i);
                from = i + 1;
            }
        }
        return -1;
    }

    // A search text holding line breaks: its first part ends a block, the middle ones are whole
    // blocks and the last starts a block.
    const QString& head = parts.first();
    const QString& tail = parts.last();
    for (; block.isValid(); block = block.next()) {
        const QString text = block.text();
        const qsizetype i = text.size() - head.size();
        const qint64 at = block.position() + i;
        if (at > end - size)
            return -1;
        if (i < 0 || at < start || QStringView(text).sliced(i).compare(head, cs) != 0)
            continue;
        if (options.wholeWord && i > 0 && isWordChar(text[i - 1]))
            continue;
        QTextBlock next = block.next();
        bool matched = true;
        for (qsizetype k = 1; matched && k + 1 < parts.size(); ++k, next = next.next())
            matched = next.isValid() && next.text().compare(parts[k], cs) == 0;
        if (!matched || !next.isValid())
            continue;
        const QString lastText = next.text();
        if (!QStringView(lastText).startsWith(tail, cs))
            continue;
        if (options.wholeWord && tail.size() < lastText.size() && isWordChar(lastText[tail.size()]))
            continue;
        return int(at);
    }
    return -1;
}

// ---- length limit and typing ---------------------------------------------------------------

int Editor::roomLeft() const {
    return std::max(maxLength_ - length() + selLength(), 0);
}

void Editor::viewKeyPress(QKeyEvent* event, const std::function<void(QKeyEvent*)>& control) {
    if (keyHook_ && keyHook_->keyPressed(*this, *event)) {
        event->accept();
        return;
    }
    if (readOnly_) {
        control(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plainTextMode_ && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would insert U+2028, a break that a plain file does not have.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        control(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }

    int adding = 0;
    const QString typed = event->text();
    if (enter)
        adding = 1;
    else if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == u'\t'))
        adding = positionsOf(typed);
    if (adding > 0) {
        const QTextCursor cursor = view_->textCursor();
        const int freed =
            view_->overwriteMode() && !cursor.hasSelection() && !cursor.atBlockEnd() ? 1 : 0;
        if (adding > roomLeft() + freed) {
            event->accept();
            return;
        }
    }
    control(event);
}

void Editor::viewInputMethod(QInputMethodEvent* event,
                             const std::function<void(QInputMethodEvent*)>& control) {
    const QString commit = event->commitString();
    const int room = roomLeft() + std::max(event->replacementLength(), 0);
    if (readOnly_ || commit.isEmpty() || positionsOf(commit) <= room) {
        control(event);
        return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(fitText(commit, room), event->replacementStart(),
                           event->replacementLength());
    control(&fitted);
    event->setAccepted(fitted.isAccepted());
}

void Editor::viewInsertMime(const QMimeData* source,
                            const std::function<void(const QMimeData*)>& control) {
    if (readOnly_ || !source)
        return;
    const int room = roomLeft();
    if (!plainTextMode_ && (source->hasHtml() || source->hasImage())) {
        const int needed =
            source->hasHtml()
                ? int(QTextDocumentFragment::fromHtml(source->html()).toPlainText().size())
                : 1;
        if (needed <= room) {
            control(source);
            return;
        }
    }
    // Plain text, cut to what still fits.
    const QString text = source->text();
    if (text.isEmpty())
        return;
    const QString fitted = fitText(text, room);
    if (fitted.isEmpty())
        return;
    QTextCursor cursor = view_->textCursor();
    cursor.insertText(fitted);
    view_->setTextCursor(cursor);
    view_->ensureCursorVisible();
}

// ---- clipboard, undo, widget settings ------------------------------------------------------

bool Editor::canUndo() const {
    return document()->isUndoAvailable();
}

void Editor::undo() {
    view_->undo();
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
    readOnly_ = on;
    plain_->setReadOnly(on);
    rich_->setReadOnly(on);
}

bool Editor::overwriteMode() const {
    return view_->overwriteMode();
}

void Editor::setOverwriteMode(bool on) {
    plain_->setOverwriteMode(on);
    rich_->setOverwriteMode(on);
}

void Editor::setTabChangesFocus(bool on) {
    tabChangesFocus_ = on;
    plain_->setTabChangesFocus(on);
    rich_->setTabChangesFocus(on);
}

void Editor::setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy) {
    plain_->setVerticalScrollBarPolicy(policy);
    rich_->setVerticalScrollBarPolicy(policy);
}

void Editor::setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy) {
    plain_->setHorizontalScrollBarPolicy(policy);
    rich_->setHorizontalScrollBarPolicy(policy);
}

void Editor::setSideName(const QString& name) {
    plain_->setAccessibleName(name);
    rich_->setAccessibleName(name);
}

// The plain view draws unformatted text in its palette's text colour; the rich view gives the
// colour to what is typed next.
void Editor::setTextColor(const QColor& color) {
    QPalette palette = plain_->palette();
    palette.setColor(QPalette::Text, color);
    plain_->setPalette(palette);
    rich_->setTextColor(color);
}

void Editor::setCurrentCharFormat(const QTextCharFormat& format) {
    view_->setCurrentCharFormat(format);
}

// ---- view ----------------------------------------------------------------------------------

bool Editor::wordWrap() const {
    return view_->wraps();
}

void Editor::setWordWrap(bool on) {
    plain_->setWraps(on);
    rich_->setWraps(on);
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

void Editor::setFormatRect(const QRect& r) {
    formatRect_ = r;
    applyFormatRect();
}

// The text area is the view's viewport: its margins place it on the format rectangle, inside
// the area left by the frame and the scroll bars, and in plain-text mode inset further by the
// margins of setParagraphIndents.
void Editor::applyFormatRect() {
    if (applyingFormatRect_ || !view_)
        return;
    applyingFormatRect_ = true;
    QAbstractScrollArea* area = view_->widget();
    const QMargins indents = plainTextMode_ ? plainIndentPixels_ : QMargins();
    for (int round = 0; round < 3; ++round) {
        QMargins wanted(kPlainMargin, kPlainMargin, kPlainMargin, kPlainMargin);
        const QMargins now = view_->textMargins();
        if (!formatRect_.isNull()) {
            const QRect natural = area->viewport()->geometry().marginsAdded(now);
            wanted = QMargins(std::max(formatRect_.left() - natural.left(), 0),
                              std::max(formatRect_.top() - natural.top(), 0),
                              std::max(natural.right() - formatRect_.right(), 0),
                              std::max(natural.bottom() - formatRect_.bottom(), 0));
        }
        wanted += indents;
        if (wanted == now)
            break;
        view_->setTextMargins(wanted);
    }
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
