// The editor control: offsets, lines, selection, search, view position, the length limit on
// user input and the file round trip of the text.
#include "editor/editor.h"

#include "editor/rtf.h"
#include "platform/commanderror.h"
#include "platform/filesystem.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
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

Editor::Editor(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    // The text area's margins are the viewport's (see applyFormatRect); the document's own would
    // be a change of its root frame, which Qt records as an edit that can be undone.
    document()->setDocumentMargin(0);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
    applyFormatRect();
    // The margins around a format rectangle belong to the text area, not to the window.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { emitSelectionMoved(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { emitSelectionMoved(); });
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        shownPosition_ = -1; // the same offset in a changed text is a new caret place
        keepEndingsAfterSplit(position, added);
    });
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
    setPlainText(text);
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
        // One fill: the document splits the text into blocks in one edit and lays it out once.
        setPlainText(decoded.text);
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
    if (textCursor().position() != 0 || textCursor().hasSelection())
        setSelStart(0);
}

QByteArray Editor::saveBytes() const {
    return plainTextMode_ ? encodeDocument(*document(), format_) : writeRtf(*document());
}

void Editor::setPlainTextMode(bool plain) {
    plainTextMode_ = plain;
    setAcceptRichText(!plain);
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
        return textCursor().block().position();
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
    return textCursor().selectionStart();
}

void Editor::setSelStart(int offset) {
    if (offset < 0 || offset > length())
        offset = length();
    QTextCursor cursor = textCursor();
    cursor.setPosition(offset);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int Editor::selLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void Editor::setSelLength(int length) {
    const int start = selStart();
    const int end =
        length < 0 ? this->length() : int(std::min<qint64>(qint64(start) + length, this->length()));
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString Editor::selText() const {
    QString selected = textCursor().selectedText();
    for (QChar& c : selected) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return selected;
}

void Editor::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

void Editor::selectAllText() {
    selectAll();
}

// Qt signals a move both as a selection change and as a cursor move; one report is enough.
void Editor::emitSelectionMoved() {
    const QTextCursor cursor = textCursor();
    if (cursor.position() == shownPosition_ && cursor.anchor() == shownAnchor_)
        return;
    shownPosition_ = cursor.position();
    shownAnchor_ = cursor.anchor();
    emit selectionMoved();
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

// ---- length limit --------------------------------------------------------------------------

int Editor::roomLeft() const {
    return std::max(maxLength_ - length() + selLength(), 0);
}

void Editor::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plainTextMode_ && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would insert U+2028, a break that a plain file does not have.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), event->count());
        QTextEdit::keyPressEvent(&plain);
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
        const QTextCursor cursor = textCursor();
        const int freed = overwriteMode() && !cursor.hasSelection() && !cursor.atBlockEnd() ? 1 : 0;
        if (adding > roomLeft() + freed) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void Editor::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const int room = roomLeft() + std::max(event->replacementLength(), 0);
    if (isReadOnly() || commit.isEmpty() || positionsOf(commit) <= room) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(fitText(commit, room), event->replacementStart(),
                           event->replacementLength());
    QTextEdit::inputMethodEvent(&fitted);
    event->setAccepted(fitted.isAccepted());
}

void Editor::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source)
        return;
    const int room = roomLeft();
    if (acceptRichText() && (source->hasHtml() || source->hasImage())) {
        const int needed =
            source->hasHtml()
                ? int(QTextDocumentFragment::fromHtml(source->html()).toPlainText().size())
                : 1;
        if (needed <= room) {
            QTextEdit::insertFromMimeData(source);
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
    QTextCursor cursor = textCursor();
    cursor.insertText(fitted);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// ---- events --------------------------------------------------------------------------------

void Editor::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit entered();
}

// Also runs when the viewport changes size, e.g. when a scroll bar comes or goes.
void Editor::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    applyFormatRect();
}

// ---- view ----------------------------------------------------------------------------------

bool Editor::wordWrap() const {
    return lineWrapMode() != QTextEdit::NoWrap;
}

void Editor::setWordWrap(bool on) {
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

int Editor::firstVisibleLine() const {
    // The layout's hit test gives a first guess (at the very corner of the margin it can be far
    // off); block positions then settle it. Blocks near the view are laid out already.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const qreal top = verticalScrollBar()->value();
    const qreal margin = document()->documentMargin();
    const int guess = layout->hitTest(QPointF(margin + 0.5, std::max(top, margin)), Qt::FuzzyHit);
    QTextBlock block = document()->findBlock(std::max(guess, 0));
    if (!block.isValid())
        block = document()->lastBlock();
    while (block.previous().isValid() && layout->blockBoundingRect(block).top() > top)
        block = block.previous();
    while (block.next().isValid() && layout->blockBoundingRect(block).bottom() <= top)
        block = block.next();
    return block.blockNumber();
}

void Editor::lineScroll(int lines) {
    const qint64 wanted = qint64(firstVisibleLine()) + lines;
    const int target = int(std::clamp<qint64>(wanted, 0, lineCount() - 1));
    const QTextBlock block = document()->findBlockByNumber(target);
    // Lays the text out up to the block, so its position is known.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int y = int(std::ceil(layout->blockBoundingRect(block).top()));
    QScrollBar* bar = verticalScrollBar();
    // The scroll range follows lazy layout only later, from the event loop; a same-size resize
    // makes QTextEdit take the size laid out so far now, and the full size if that is short.
    refreshScrollRange();
    if (y > bar->maximum()) {
        layout->documentSize(); // finishes the layout
        refreshScrollRange();
    }
    bar->setValue(y);
}

void Editor::refreshScrollRange() {
    const QSize size = viewport()->size();
    QResizeEvent same(size, size);
    QTextEdit::resizeEvent(&same);
}

void Editor::moveCaretDown() {
    // A wrapped line takes several Down steps; the program counts lines as paragraphs.
    const int startLine = textCursor().blockNumber();
    for (;;) {
        const int before = textCursor().position();
        moveCursor(QTextCursor::Down);
        if (textCursor().blockNumber() != startLine || textCursor().position() == before)
            return;
    }
}

void Editor::setFormatRect(const QRect& r) {
    formatRect_ = r;
    applyFormatRect();
}

// The text area is the viewport: its margins place it on the format rectangle, inside the area
// left by the frame and the scroll bars.
void Editor::applyFormatRect() {
    if (applyingFormatRect_)
        return;
    applyingFormatRect_ = true;
    for (int round = 0; round < 3; ++round) {
        QMargins wanted(kPlainMargin, kPlainMargin, kPlainMargin, kPlainMargin);
        if (!formatRect_.isNull()) {
            const QMargins now = viewportMargins();
            const QRect natural = viewport()->geometry().marginsAdded(now);
            wanted = QMargins(std::max(formatRect_.left() - natural.left(), 0),
                              std::max(formatRect_.top() - natural.top(), 0),
                              std::max(natural.right() - formatRect_.right(), 0),
                              std::max(natural.bottom() - formatRect_.bottom(), 0));
        }
        if (wanted == viewportMargins())
            break;
        setViewportMargins(wanted);
    }
    applyingFormatRect_ = false;
}

void Editor::setParagraphIndents(qreal first, qreal left, qreal right) {
    // Qt indents every line by the left margin and the first line further by the text indent.
    QTextBlockFormat format;
    format.setLeftMargin(first + left);
    format.setTextIndent(-left);
    format.setRightMargin(right);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

ParagraphIndents Editor::paragraphIndents() const {
    const QTextBlockFormat format = document()->findBlock(selStart()).blockFormat();
    return {format.leftMargin() + format.textIndent(), -format.textIndent(), format.rightMargin()};
}

bool Editor::canUndo() const {
    return document()->isUndoAvailable();
}
