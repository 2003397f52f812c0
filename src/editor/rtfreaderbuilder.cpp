// The RTF reader's document builder. A paragraph is held until its \par, since its formatting
// may come anywhere before that, then goes in as one block in its final format. Qt's cost is per
// call, so text goes in through as few insertions as it can: runs of one format, and following
// paragraphs of the same block format continue the same insertion after a paragraph separator
// (which gives the new block the format of the one before, as setPlainText does).
#include "editor/rtfreaderbuilder.h"
#include "editor/rtfreadertables.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>

namespace rtfread {

namespace {

constexpr std::size_t kFormatCacheSize = 32;
constexpr int kBulletChunk = 64;
constexpr int kNumberedChunk = 500;

bool sameBlockFormat(const ParaState& a, const ParaState& b) {
    return a.alignment == b.alignment && a.leftIndent == b.leftIndent &&
           a.firstIndent == b.firstIndent && a.rightIndent == b.rightIndent;
}

QTextBlockFormat blockFormatOf(const ParaState& para) {
    QTextBlockFormat format;
    if (para.alignment != Qt::AlignLeft)
        format.setAlignment(Qt::Alignment(para.alignment));
    if (para.leftIndent != 0)
        format.setLeftMargin(para.leftIndent / 20.0);
    if (para.firstIndent != 0)
        format.setTextIndent(para.firstIndent / 20.0);
    if (para.rightIndent != 0)
        format.setRightMargin(para.rightIndent / 20.0);
    return format;
}

} // namespace

Builder::Builder(QTextDocument& document, const Tables& tables, std::size_t maxLists)
    : tables_(tables), cursor_(&document), maxLists_(maxLists) {
    cursor_.beginEditBlock();
}

QString& Builder::textIn(const CharState& chr) {
    if (runs_.empty() || !(chr == runs_.back().state)) {
        if (!runs_.empty() && runs_.back().start == paraText_.size())
            runs_.back().state = chr; // the format before got no text
        else
            runs_.push_back({paraText_.size(), chr});
    }
    return paraText_;
}

void Builder::endParagraph(const ParaState& given, const CharState& chr) {
    ParaState para = given;
    if (para.list == ListKind::None && para.firstIndent < 0 && paraText_.startsWith(u"\u2022\t")) {
        // pandoc's bullets: a hanging paragraph starting with \bullet\tab is a list item.
        takeLabel(2);
        para.list = ListKind::Pn;
        para.pnStyle = QTextListFormat::ListDisc;
    }
    // An empty paragraph keeps the format it ended in, for its height and for typing into it.
    const CharState first = runs_.empty() ? chr : runs_.front().state;
    if (paragraphs_ > 0 && sameBlockFormat(para, lastPara_) && !lastInList_ &&
        para.list == ListKind::None && !pendingText_.isEmpty() && first == pendingState_) {
        pendingText_.append(QChar::ParagraphSeparator);
    } else {
        flushPending();
        if (paragraphs_ == 0) {
            cursor_.setBlockFormat(blockFormatOf(para));
            cursor_.setBlockCharFormat(formatOf(first));
        } else {
            cursor_.insertBlock(blockFormatOf(para), formatOf(first));
        }
        pendingState_ = first;
    }
    ++paragraphs_;
    lastPara_ = para;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const qsizetype start = runs_[i].start;
        const qsizetype end = i + 1 < runs_.size() ? runs_[i + 1].start : paraText_.size();
        if (end == start)
            continue;
        if (!(runs_[i].state == pendingState_)) {
            flushPending();
            pendingState_ = runs_[i].state;
        }
        pendingText_.append(QStringView(paraText_).sliced(start, end - start));
    }
    runs_.clear();
    paraText_.resize(0);
    lastInList_ = false;
    if (para.list != ListKind::None) {
        flushPending(); // the block must exist to join its list
        lastInList_ = joinList(para);
    }
}

void Builder::finish(const ParaState& para, const CharState& chr) {
    // A final \par ends the last paragraph rather than opening an empty one.
    if (!paraText_.isEmpty() || paragraphs_ == 0)
        endParagraph(para, chr);
    flushPending();
    cursor_.endEditBlock();
}

// Removes the paragraph's first n characters, with the runs that held only them.
void Builder::takeLabel(qsizetype n) {
    std::vector<Run> kept;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const qsizetype end = i + 1 < runs_.size() ? runs_[i + 1].start : paraText_.size();
        if (end > n)
            kept.push_back({std::max<qsizetype>(runs_[i].start - n, 0), runs_[i].state});
    }
    runs_ = std::move(kept);
    paraText_.remove(0, n);
}

void Builder::flushPending() {
    if (pendingText_.isEmpty())
        return;
    cursor_.insertText(pendingText_, formatOf(pendingState_));
    pendingText_.resize(0);
}

// Puts the paragraph into its list. \pn paragraphs in a row form one list; \ls paragraphs join
// the list of their \ls and level wherever they are.
//
// Qt revisits every block of a list each time one joins it, so a list of n items costs n * n.
// Long lists are therefore cut into several QTextLists of the same format: invisible for
// bullets; numbered lists start again at 1 after kNumberedChunk items.
bool Builder::joinList(const ParaState& para) {
    if (para.list != ListKind::Pn)
        pnList_ = OpenList();
    if (para.list == ListKind::None)
        return false;
    int style = para.pnStyle;
    OpenList* open = &pnList_;
    if (para.list == ListKind::Ls) {
        const std::optional<int> lsStyle = tables_.listStyle(para.ls, para.ilvl);
        if (!lsStyle)
            return false; // a level without labels
        style = *lsStyle;
        const std::pair<int, int> key(para.ls, para.ilvl);
        auto it = lsLists_.find(key);
        if (it == lsLists_.end()) {
            if (lsLists_.size() >= maxLists_)
                return false;
            it = lsLists_.emplace(key, OpenList()).first;
        }
        open = &it->second;
    }
    const int chunk = style == QTextListFormat::ListDisc ? kBulletChunk : kNumberedChunk;
    if (open->list && open->style == style && open->items < chunk) {
        open->list->add(cursor_.block());
        ++open->items;
        return true;
    }
    if (listCount_ >= maxLists_)
        return false;
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(style));
    format.setIndent(0);
    open->list = cursor_.createList(format); // the current block is its first item
    open->style = style;
    open->items = 1;
    ++listCount_;
    return true;
}

const QTextCharFormat& Builder::formatOf(const CharState& chr) {
    if (formatGeneration_ != tables_.generation()) {
        formatCache_.clear();
        formatGeneration_ = tables_.generation();
    }
    for (const auto& [state, format] : formatCache_) {
        if (state == chr)
            return format;
    }
    if (formatCache_.size() >= kFormatCacheSize)
        formatCache_.clear();
    QTextCharFormat f;
    if (chr.bold)
        f.setFontWeight(QFont::Bold);
    if (chr.italic)
        f.setFontItalic(true);
    if (chr.underline)
        f.setFontUnderline(true);
    if (chr.strike)
        f.setFontStrikeOut(true);
    if (chr.verticalAlign != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(QTextCharFormat::VerticalAlignment(chr.verticalAlign));
    const QString family = tables_.familyOf(chr.font);
    if (!family.isEmpty())
        f.setFontFamilies(QStringList(family));
    f.setFontPointSize(chr.halfPoints / 2.0);
    if (const QColor c = tables_.color(chr.color); c.isValid())
        f.setForeground(c);
    if (const QColor c = tables_.color(chr.background); c.isValid())
        f.setBackground(c);
    formatCache_.emplace_back(chr, f);
    return formatCache_.back().second;
}

} // namespace rtfread
