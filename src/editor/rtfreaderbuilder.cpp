// The RTF reader's document builder. A paragraph is held until its \par, since its formatting
// may come anywhere before that, then goes in as one block in its final format.
//
// Qt's cost is per insertion, and through QTextCursor each one also pays for the cursor: the
// format is copied and looked up again, the block format fetched, every cursor of the document
// visited. A rich file easily holds a format change every few words, so the runs go straight
// into the document's text store (Qt's private QTextDocumentPrivate, from qt6-base-private-dev,
// the same Qt build as the library): each format is looked up once, each run is one insertion
// at a position we keep ourselves. Only the first block and new lists go through a cursor.
// Should that private API change, this file is the only one to follow it.
#include "editor/rtfreaderbuilder.h"
#include "editor/rtflistlabel.h"
#include "editor/rtfreadertablerows.h"
#include "editor/rtfreadertables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <QtGui/private/qtextdocument_p.h>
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

// A list item's hanging first line is the room of its label (see rtflistlabel.h).
QTextBlockFormat blockFormatOf(const ParaState& para, bool listItem) {
    QTextBlockFormat format;
    if (para.alignment != Qt::AlignLeft)
        format.setAlignment(Qt::Alignment(para.alignment));
    if (para.leftIndent != 0)
        format.setLeftMargin(para.leftIndent / 20.0);
    int first = para.firstIndent;
    if (listItem) {
        const int room = std::max(0, -first);
        format.setProperty(rtflist::LabelRoomProperty, room);
        first += room;
    }
    if (first != 0)
        format.setTextIndent(first / 20.0);
    if (para.rightIndent != 0)
        format.setRightMargin(para.rightIndent / 20.0);
    return format;
}

} // namespace

Builder::Builder(QTextDocument& document, const Tables& tables, std::size_t maxLists,
                 std::size_t maxCells)
    : document_(document), text_(*QTextDocumentPrivate::get(&document)), tables_(tables),
      maxLists_(maxLists), rows_(std::make_unique<TableRows>()), cellsLeft_(maxCells),
      mergesLeft_(kMaxMerges) {
    text_.beginEditBlock();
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

void Builder::appendObject(const CharState& chr, const QTextImageFormat& format,
                           const QImage& image) {
    CharState state = chr;
    state.object = -1;
    QTextCharFormat merged = formatOf(state).format; // text typed after it goes on in this one
    merged.merge(format);
    document_.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
    state.object = int(objects_.size());
    objects_.push_back(merged);
    textIn(state).append(QChar::ObjectReplacementCharacter);
}

void Builder::endParagraph(const ParaState& given, const CharState& chr) {
    if (given.inTable) {
        holdParagraph(given, chr);
        return;
    }
    if (!rows_->empty())
        putTables();
    ParaState para = given;
    if (para.list == ListKind::None && para.firstIndent < 0 && paraText_.startsWith(u"\u2022\t")) {
        // pandoc's bullets: a hanging paragraph starting with \bullet\tab is a list item.
        takeLabel(2);
        para.list = ListKind::Pn;
        para.pnStyle = QTextListFormat::ListDisc;
    }
    // An empty paragraph keeps the format it ended in, for its height and for typing into it.
    CharState firstState = runs_.empty() ? chr : runs_.front().state;
    firstState.object = -1; // a picture's format is its own character's only
    const CachedFormat first = formatOf(firstState);
    const ListSlot list = listSlotFor(para);
    const bool listItem = list.open != nullptr;
    if (paragraphs_ == 0 || afterTable_) {
        // The document's first block, or the one Qt keeps after a table: already there.
        QTextCursor cursor(&document_);
        cursor.setPosition(end_);
        cursor.setBlockFormat(blockFormatOf(para, listItem));
        cursor.setBlockCharFormat(first.format);
        afterTable_ = false;
    } else {
        // The separator carries the new block's format and its character format.
        text_.insertBlock(end_, blockFormatIndex(para, listItem), first.index);
        ++end_;
    }
    ++paragraphs_;
    lastParagraphEmpty_ = paraText_.isEmpty();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const qsizetype start = runs_[i].start;
        const qsizetype end = runEnd(i);
        if (end > start)
            append(QStringView(paraText_).sliced(start, end - start),
                   formatOf(runs_[i].state).index);
    }
    runs_.clear();
    paraText_.resize(0);
    if (listItem)
        addToList(list, document_.lastBlock());
}

void Builder::finish(const ParaState& para, const CharState& chr) {
    // A final \par ends the last paragraph rather than opening an empty one.
    if (!paraText_.isEmpty() || (paragraphs_ == 0 && rows_->empty()))
        endParagraph(para, chr);
    if (!rows_->empty())
        putTables();
    text_.endEditBlock();
}

// Text without block separators (the parser turns them into line separators), in one format.
void Builder::append(QStringView text, int format) {
    piece_.resize(0);
    piece_.append(text);
    text_.insert(end_, piece_, format);
    end_ += int(text.size());
}

// Where run i's text ends in paraText_: where the next run starts.
qsizetype Builder::runEnd(std::size_t i) const {
    return i + 1 < runs_.size() ? runs_[i + 1].start : paraText_.size();
}

// Removes the paragraph's first n characters, with the runs that held only them.
void Builder::takeLabel(qsizetype n) {
    std::vector<Run> kept;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runEnd(i) > n)
            kept.push_back({std::max<qsizetype>(runs_[i].start - n, 0), runs_[i].state});
    }
    runs_ = std::move(kept);
    paraText_.remove(0, n);
}

// Where the paragraph goes as a list item: \pn paragraphs in a row form one list; \ls
// paragraphs join the list of their \ls and level wherever they are. No list when the level
// draws no label or the document has as many lists as it may.
//
// Qt revisits every block of a list each time one joins it, so a list of n items costs n * n.
// Long lists are therefore cut into several QTextLists of the same format: invisible for
// bullets; numbered lists start again at 1 after kNumberedChunk items.
Builder::ListSlot Builder::listSlotFor(const ParaState& para) {
    if (para.list != ListKind::Pn)
        pnList_ = OpenList();
    if (para.list == ListKind::None)
        return {};
    int style = para.pnStyle;
    OpenList* open = &pnList_;
    if (para.list == ListKind::Ls) {
        const std::optional<int> lsStyle = tables_.listStyle(para.ls, para.ilvl);
        if (!lsStyle)
            return {};
        style = *lsStyle;
        const std::pair<int, int> key(para.ls, para.ilvl);
        auto it = lsLists_.find(key);
        if (it == lsLists_.end()) {
            if (lsLists_.size() >= maxLists_)
                return {};
            it = lsLists_.emplace(key, OpenList()).first;
        }
        open = &it->second;
    }
    const int chunk = style == QTextListFormat::ListDisc ? kBulletChunk : kNumberedChunk;
    const bool joins = open->list && open->style == style && open->items < chunk;
    if (!joins && listCount_ >= maxLists_)
        return {};
    return {open, style, !joins};
}

void Builder::addToList(const ListSlot& slot, const QTextBlock& block) {
    OpenList& open = *slot.open;
    if (!slot.startsList) {
        open.list->add(block);
        ++open.items;
        return;
    }
    QTextListFormat format;
    format.setStyle(QTextListFormat::Style(slot.style));
    format.setIndent(0);
    open.list = QTextCursor(block).createList(format); // the block is its first item
    open.style = slot.style;
    open.items = 1;
    ++listCount_;
}

const Builder::CachedFormat& Builder::formatOf(const CharState& chr) {
    if (formatGeneration_ != tables_.generation()) {
        formatCache_.clear();
        formatGeneration_ = tables_.generation();
    }
    for (const CachedFormat& cached : formatCache_) {
        if (cached.state == chr)
            return cached;
    }
    if (formatCache_.size() >= kFormatCacheSize)
        formatCache_.clear();
    if (chr.object >= 0) {
        const QTextCharFormat& object = objects_[std::size_t(chr.object)];
        formatCache_.push_back({chr, object, text_.formatCollection()->indexForFormat(object)});
        return formatCache_.back();
    }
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
    const int index = text_.formatCollection()->indexForFormat(f);
    formatCache_.push_back({chr, f, index});
    return formatCache_.back();
}

int Builder::blockFormatIndex(const ParaState& para, bool listItem) {
    if (lastBlockIndex_ < 0 || !sameBlockFormat(para, lastBlock_) || listItem != lastListItem_) {
        lastBlock_ = para;
        lastListItem_ = listItem;
        lastBlockIndex_ = text_.formatCollection()->indexForFormat(blockFormatOf(para, listItem));
    }
    return lastBlockIndex_;
}

} // namespace rtfread
