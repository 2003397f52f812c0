#include "views/syntaxcolours.h"

#include "editor/editor.h"
#include "views/syntaxlanguage.h"
#include "views/syntaxlines.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int longestColouredLine = 10000;
// Well under the 20 ms a slice may take: a key or a paint that comes meanwhile waits little.
constexpr qint64 sliceMilliseconds = 5;

// What a block knows: the state after it, and how its colours were made.
struct LineState : QTextBlockUserData {
    SyntaxState end;
    bool hasState = false;   // end was computed once
    bool exact = false;      // end was computed from the previous line's exact state
    bool coloured = false;   // the layout carries formats of ours
    bool shownExact = false; // they were made from the exact state before the line
    int round = 0;           // the palette round they were made in
    bool edited = false;     // its formats were moved along with an edit, to be made again
    SyntaxState shownEnd;    // the state after it as its colours were made
    // The walk's spans of the line, packed: made from the exact state before it.
    std::vector<quint32> spans;
};

// start, length (each under 2^14: lines over 10,000 characters have none) and role.
quint32 pack(const SyntaxSpan& span) {
    return quint32(span.start) | quint32(span.length) << 14 | quint32(span.role) << 28;
}

SyntaxSpan unpack(quint32 packed) {
    return {int(packed & 0x3fff), int(packed >> 14 & 0x3fff), SyntaxRole(int(packed >> 28))};
}

// The formats of a block moved along with an edit inside it: what lay after the edit moves
// with the text, what was removed goes.
QList<QTextLayout::FormatRange> moved(const QList<QTextLayout::FormatRange>& ranges, int at,
                                      int removed, int added) {
    QList<QTextLayout::FormatRange> result;
    for (QTextLayout::FormatRange r : ranges) {
        const int end = r.start + r.length;
        if (end <= at) {
            result.append(r);
        } else if (r.start >= at + removed) {
            r.start += added - removed;
            result.append(r);
        } else {
            // Overlaps the removed part: keeps what lies outside it.
            const int before = std::max(0, at - r.start);
            const int after = std::max(0, end - (at + removed));
            if (before > 0) {
                QTextLayout::FormatRange head = r;
                head.length = before;
                result.append(head);
            }
            if (after > 0) {
                QTextLayout::FormatRange tail = r;
                tail.start = at + added;
                tail.length = after;
                result.append(tail);
            }
        }
    }
    return result;
}

LineState* stateOf(const QTextBlock& block) {
    return static_cast<LineState*>(block.userData());
}

LineState& ensureState(QTextBlock& block) {
    if (!block.userData())
        block.setUserData(new LineState);
    return *stateOf(block);
}

} // namespace

SyntaxColours::SyntaxColours(Editor& editor, QString definitions)
    : QObject(&editor), editor_(editor),
      definitions_(definitions.isEmpty() ? defaultSyntaxDefinitions() : std::move(definitions)),
      timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &SyntaxColours::walk);
}

SyntaxColours::~SyntaxColours() {
    detach();
}

void SyntaxColours::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    refresh();
}

void SyntaxColours::setFileName(const QString& fileName) {
    fileName_ = fileName;
    refresh();
}

void SyntaxColours::setPaper(const QColor& paper) {
    if (syntaxPaletteFor(paper).colours == syntaxPaletteFor(paper_).colours) {
        paper_ = paper;
        return;
    }
    paper_ = paper;
    ++paletteRound_;
    if (lines_)
        colourShown(false);
}

QString SyntaxColours::language() const {
    return language_;
}

bool SyntaxColours::isFinished() const {
    return !lines_ || reported_;
}

void SyntaxColours::refresh() {
    QString language;
    if (enabled_ && editor_.plainTextMode() && editor_.fileFormat().encoding == TextEncoding::Utf8)
        language =
            syntaxLanguageFor(definitions_, fileName_, editor_.document()->firstBlock().text());
    if (lines_ && language == language_ && document_ == editor_.document() && !bad_)
        return;
    detach();
    bad_ = false;
    if (language.isEmpty())
        return;
    try {
        lines_ = std::make_unique<SyntaxLines>(definitions_, language);
    } catch (...) {
        // A definition that cannot be read or built colours nothing.
        return;
    }
    language_ = language;
    attach();
}

void SyntaxColours::attach() {
    document_ = editor_.document();
    viewport_ = editor_.viewport();
    connect(document_.data(), &QTextDocument::contentsChange, this,
            &SyntaxColours::contentsChanged);
    viewport_->installEventFilter(this);
    frontier_ = std::make_unique<SyntaxState>(lines_->initial());
    firstUnknown_ = 0;
    walked_ = false;
    reported_ = false;
    viewport_->update();
    scheduleWalk();
}

void SyntaxColours::detach() {
    timer_->stop();
    if (viewport_)
        viewport_->removeEventFilter(this);
    if (document_) {
        disconnect(document_.data(), nullptr, this, nullptr);
        for (QTextBlock block = document_->firstBlock(); block.isValid(); block = block.next()) {
            const LineState* state = stateOf(block);
            if (!state)
                continue;
            if (state->coloured) {
                block.layout()->setFormats({});
                document_->markContentsDirty(block.position(), block.length());
            }
            block.setUserData(nullptr);
        }
    }
    document_ = nullptr;
    viewport_ = nullptr;
    lines_.reset();
    frontier_.reset();
    language_.clear();
    walked_ = false;
    reported_ = false;
}

bool SyntaxColours::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Paint && lines_)
        colourShown(true);
    return false;
}

void SyntaxColours::contentsChanged(int position, int removed, int added) {
    if (!lines_)
        return;
    QTextBlock first = document_->findBlock(position);
    QTextBlock last = document_->findBlock(position + added);
    if (!last.isValid())
        last = document_->lastBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (LineState* state = stateOf(block)) {
            state->exact = false;
            state->shownExact = false;
            state->spans.clear();
            state->round = 0; // its formats no longer fit its text
        }
        if (block == last)
            break;
    }
    // Typing is not held up by the library: a keystroke's line keeps its colours, moved with
    // the text, until the idle-time walk makes them again.
    if (first == last) {
        if (LineState* state = stateOf(first); state && state->coloured) {
            first.layout()->setFormats(
                moved(first.layout()->formats(), position - first.position(), removed, added));
            document_->markContentsDirty(first.position(), first.length());
            state->edited = true;
        }
    }
    // A new text as a whole (a load): the old text's states are known for none of it.
    if (position == 0 && added >= document_->characterCount() - 1)
        *frontier_ = lines_->initial();
    firstUnknown_ = std::min(firstUnknown_, first.blockNumber());
    walked_ = false;
    reported_ = false;
    scheduleWalk();
}

void SyntaxColours::scheduleWalk() {
    if (!timer_->isActive())
        timer_->start();
}

namespace {

// The blocks that may be on screen, from the one at the top: a wrapped block takes more than
// one row, so this never falls short.
int shownRows(const Editor& editor, const QTextDocument& document) {
    const int spacing = std::max(1, QFontMetrics(document.defaultFont()).lineSpacing());
    return editor.viewport()->height() / spacing + 2;
}

} // namespace

SyntaxState SyntaxColours::startOf(const QTextBlock& block, bool* exact) const {
    const QTextBlock previous = block.previous();
    if (!previous.isValid()) {
        *exact = true;
        return lines_->initial();
    }
    if (const LineState* state = stateOf(previous); state && state->hasState) {
        *exact = state->exact;
        return state->end;
    }
    *exact = false;
    return *frontier_;
}

void SyntaxColours::colourShown(bool inPaint) {
    if (!lines_ || !document_)
        return;
    QTextBlock block = document_->findBlockByNumber(editor_.firstVisibleLine());
    const int rows = shownRows(editor_, *document_);
    SyntaxState carried;
    bool haveCarried = false;
    for (int row = 0; row < rows && block.isValid(); ++row, block = block.next()) {
        bool exact = false;
        SyntaxState from = startOf(block, &exact);
        if (!exact && haveCarried)
            from = carried;
        LineState* state = stateOf(block);
        // A paint leaves an edited line's moved colours to the walk that follows.
        const bool waits = inPaint && state && state->edited;
        const bool stale = !state || state->round != paletteRound_ || state->edited ||
                           (exact && !state->shownExact);
        if (stale && !waits) {
            carried = colourBlock(block, from, exact, inPaint);
        } else {
            carried = state->hasState ? state->end : state->shownEnd;
        }
        haveCarried = true;
    }
    if (bad_)
        scheduleWalk();
}

SyntaxState SyntaxColours::colourBlock(QTextBlock block, const SyntaxState& from, bool exact,
                                       bool inPaint) {
    const QString text = block.text();
    std::vector<SyntaxSpan> spans;
    SyntaxState end = from;
    if (text.contains(QChar(0))) {
        bad_ = true;
        return end;
    }
    LineState& state = ensureState(block);
    if (exact && state.exact && !state.spans.empty()) {
        for (quint32 packed : state.spans)
            spans.push_back(unpack(packed));
        end = state.end;
    } else if (exact && state.exact) {
        end = state.end; // the walk found nothing to colour
    } else if (text.size() <= longestColouredLine) {
        end = lines_->pass(text, from, &spans);
    }
    if (!spans.empty() || state.coloured) {
        const SyntaxPalette& palette = syntaxPaletteFor(paper_);
        QList<QTextLayout::FormatRange> ranges;
        ranges.reserve(qsizetype(spans.size()));
        for (const SyntaxSpan& span : spans) {
            QTextLayout::FormatRange range;
            range.start = span.start;
            range.length = span.length;
            range.format.setForeground(palette.colour(span.role));
            ranges.append(range);
        }
        block.layout()->setFormats(ranges);
        // A paint lays the block out anew anyway; elsewhere the layout must hear of it.
        if (!inPaint)
            document_->markContentsDirty(block.position(), block.length());
    }
    state.coloured = !spans.empty();
    state.edited = false;
    state.shownEnd = end;
    state.shownExact = exact;
    state.round = paletteRound_;
    return end;
}

void SyntaxColours::walk() {
    if (!lines_ || !document_)
        return;
    if (bad_) {
        dropBadText();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = document_->findBlockByNumber(firstUnknown_);
    std::vector<SyntaxSpan> spans;
    for (int count = 1; block.isValid(); ++count, block = block.next()) {
        if (count % 8 == 0 && clock.elapsed() >= sliceMilliseconds)
            break;
        LineState* state = stateOf(block);
        if (state && state->exact)
            continue;
        const QTextBlock previous = block.previous();
        const LineState* before = previous.isValid() ? stateOf(previous) : nullptr;
        const SyntaxState from = before && before->hasState ? before->end : lines_->initial();
        const QString text = block.text();
        if (text.contains(QChar(0))) {
            dropBadText();
            return;
        }
        const SyntaxState end =
            text.size() > longestColouredLine ? from : lines_->pass(text, from, &spans);
        if (text.size() > longestColouredLine)
            spans.clear();
        LineState& line = ensureState(block);
        if (!line.hasState || !(line.end == end)) {
            // The next line starts elsewhere now: its state and colours are to be made again.
            if (LineState* next = stateOf(block.next())) {
                next->exact = false;
                next->shownExact = false;
            }
        }
        line.end = end;
        line.spans.clear();
        for (const SyntaxSpan& span : spans)
            line.spans.push_back(pack(span));
        line.spans.shrink_to_fit();
        line.hasState = true;
        line.exact = true;
        *frontier_ = end;
    }
    firstUnknown_ = block.isValid() ? block.blockNumber() : document_->blockCount();
    walked_ = !block.isValid();
    colourShown(false);
    if (bad_) {
        dropBadText();
        return;
    }
    if (walked_)
        reportIfFinished();
    else
        scheduleWalk();
}

void SyntaxColours::dropBadText() {
    detach();
    bad_ = true; // until refresh() looks at the editor again
}

void SyntaxColours::reportIfFinished() {
    if (reported_ || !walked_)
        return;
    reported_ = true;
    emit finished();
}
