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
constexpr qint64 sliceMilliseconds = 15; // under the 20 ms an input may wait

// What a block knows: the state after it, and how its colours were made.
struct LineState : QTextBlockUserData {
    SyntaxState end;
    bool hasState = false;   // end was computed once
    bool exact = false;      // end was computed from the previous line's exact state
    bool coloured = false;   // the layout carries formats of ours
    bool shownExact = false; // they were made from the exact state before the line
    int round = 0;           // the palette round they were made in
};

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
        language = syntaxLanguageFor(definitions_, fileName_, editor_.document()->firstBlock().text());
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

void SyntaxColours::contentsChanged(int position, int /*removed*/, int added) {
    if (!lines_)
        return;
    const QTextBlock first = document_->findBlock(position);
    QTextBlock last = document_->findBlock(position + added);
    if (!last.isValid())
        last = document_->lastBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (LineState* state = stateOf(block)) {
            state->exact = false;
            state->shownExact = false;
            state->round = 0; // its formats no longer fit its text
        }
        if (block == last)
            break;
    }
    firstUnknown_ = std::min(firstUnknown_, first.blockNumber());
    walked_ = false;
    reported_ = false;
    // A keystroke's line is coloured before it is painted; a load's lines when shown.
    if (last.blockNumber() - first.blockNumber() < 8)
        colourShown(false);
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
        const LineState* state = stateOf(block);
        const bool stale =
            !state || state->round != paletteRound_ || (exact && !state->shownExact);
        if (stale) {
            carried = colourBlock(block, from, exact, inPaint);
        } else if (state->hasState) {
            carried = state->end;
        } else {
            const QString text = block.text();
            carried = text.size() > longestColouredLine ? from : lines_->pass(text, from, nullptr);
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
    if (text.size() <= longestColouredLine)
        end = lines_->pass(text, from, &spans);
    LineState& state = ensureState(block);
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
    for (int count = 1; block.isValid(); ++count, block = block.next()) {
        if (count % 32 == 0 && clock.elapsed() >= sliceMilliseconds)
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
            text.size() > longestColouredLine ? from : lines_->pass(text, from, nullptr);
        LineState& line = ensureState(block);
        if (!line.hasState || !(line.end == end)) {
            // The next line starts elsewhere now: its state and colours are to be made again.
            if (LineState* next = stateOf(block.next())) {
                next->exact = false;
                next->shownExact = false;
            }
        }
        line.end = end;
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
