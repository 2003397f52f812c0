// The RTF reader: bytes into a QTextDocument in one pass. This file is the parser: groups and
// their states, destinations, control words and text. The header tables are in
// rtfreadertables, the document is made by rtfreaderbuilder, the words are in rtfreaderwords,
// table rows are gathered in rtfreadertablerows.
//
// Paragraphs: each \par ends one; a final \par does not open an empty one after it. The labels
// a writer drew for other readers (\pntext, \listtext) are skipped; the paragraphs get real
// lists instead (\pn, \ls, and pandoc's hanging "\bullet\tab").
//
// Hostile input: groups nest on a vector, never on the call stack, and groups deeper than
// kMaxDepth are skipped whole; \bin and \uc counts are bounded by the input; tables are capped.
#include "editor/rtf.h"
#include "editor/rtfcodepage.h"
#include "editor/rtfreaderbuilder.h"
#include "editor/rtfreaderpictures.h"
#include "editor/rtfreadertablerows.h"
#include "editor/rtfreadertables.h"
#include "editor/rtfreaderwords.h"

#include <QTextDocument>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace rtfread;

constexpr int kMaxDepth = 1000;
constexpr int kMaxTwips = 31680;     // 22 inches, the widest page word processors allow
constexpr int kMaxHalfPoints = 3276; // 1638 points

// What the text of a group is for. Inner groups inherit their parent's.
enum class Dest : std::uint8_t {
    Text,
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    OverrideTable,
    Override,
    Pn
};

struct GroupState {
    Dest dest = Dest::Text;
    int uc = 1; // \ucN: characters of fallback after each \uN
    CharState chr;
    ParaState para;
};

// Bytes that end a stretch of plain text: the three RTF specials, and control characters, which
// are not text when they stand unescaped (line breaks in the file are layout of the file only).
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[std::size_t(c)] = c != '\t';
    t['\\'] = t['{'] = t['}'] = true;
    return t;
}();

bool endsText(char c) {
    return kEndsText[static_cast<unsigned char>(c)];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int clampTwips(int twips) {
    return std::clamp(twips, -kMaxTwips, kMaxTwips);
}

// A character as the document may hold it. Qt makes a new block of each of CR, LF, U+2029 and
// its frame markers, but paragraphs come from \par only (a list item split that way would also
// grow its list one block at a time, at a cost that grows with the list). Other control
// characters stay: an escape names them on purpose (a plain file in a rich-text pad keeps every
// byte through our writer and back).
char16_t storable(char16_t c) {
    if (c == '\n' || c == '\r' || c == 0x2029)
        return 0x2028;
    if (c == 0xFDD0 || c == 0xFDD1)
        return 0xFFFD;
    return c;
}

// The same for decoded text, with lone surrogates replaced.
void makeStorable(QString& s) {
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(d[i]) && i + 1 < n && QChar::isLowSurrogate(d[i + 1]))
            ++i;
        else
            d[i] = QChar::isSurrogate(d[i]) ? char16_t(0xFFFD) : storable(d[i]);
    }
}

class Reader {
  public:
    Reader(const QByteArray& bytes, QTextDocument& document, RtfNotKeptKinds& notKept)
        : p_(bytes.constData()), end_(bytes.constData() + bytes.size()), notKept_(notKept),
          tables_(decoder_),
          // Each list costs a few hundred bytes: at most one per 32 bytes of input.
          builder_(document, tables_, 1024 + std::size_t(bytes.size()) / 32,
                   // A table cell costs about as much as a paragraph.
                   4096 + std::size_t(bytes.size()) / 4),
          pictures_(bytes.size()) {}

    void run();

  private:
    GroupState& top() { return stack_.back(); }
    bool inText() const { return !stack_.empty() && stack_.back().dest == Dest::Text; }

    void openGroup();
    void closeGroup();
    const char* scanToGroupEnd(const char* p, int depth) const;
    void controlSymbol();
    void controlWord(const ControlWord& w);
    void formatWord(const WordInfo& info, const ControlWord& w);
    void destinationWord(Word word);
    void keepGroup(Word word);
    void tableWord(const WordInfo& info, const ControlWord& w);
    void text(const char* s, qsizetype n);
    void addChar(char16_t c);
    void dropLoneSurrogate();
    void flushBytes();
    void paragraph();

    const char* p_;
    const char* end_;
    RtfNotKeptKinds& notKept_; // what was read past without a place in the document
    std::vector<GroupState> stack_;
    const char* openedAt_ = nullptr; // the '{' of the group opened last, at depth openedDepth_
    std::size_t openedDepth_ = 0;
    bool star_ = false;          // the group began with \*: unknown destinations in it are skipped
    int skipCount_ = 0;          // characters of a \u fallback still to drop
    char16_t highSurrogate_ = 0; // a \u high surrogate waiting for its low half
    bool done_ = false;
    std::string bytes_; // text bytes not yet decoded, all in the current code page and format
    rtfcodepage::Decoder decoder_;
    Tables tables_;
    Builder builder_;
    PictureImages pictures_;
    RowDefinition row_; // the last \trowd and its cells' edges
};

void Reader::run() {
    while (p_ < end_ && *p_ != '{')
        ++p_;
    while (p_ < end_ && !done_) {
        switch (*p_) {
        case '{':
            ++p_;
            openGroup();
            break;
        case '}':
            ++p_;
            closeGroup();
            break;
        case '\\':
            ++p_;
            if (p_ == end_)
                break;
            if (isLetter(*p_))
                controlWord(lexWord(p_, end_));
            else
                controlSymbol();
            break;
        default: {
            if (endsText(*p_)) {
                ++p_;
                break;
            }
            if (skipCount_ > 0) {
                --skipCount_;
                ++p_;
                break;
            }
            const char* s = p_;
            while (p_ < end_ && !endsText(*p_))
                ++p_;
            text(s, p_ - s);
        }
        }
    }
    // The end of the root group, or of a truncated file.
    flushBytes();
    dropLoneSurrogate();
    const GroupState last = stack_.empty() ? GroupState() : top();
    builder_.finish(last.para, last.chr);
    notKept_.add(builder_.notKept());
}

void Reader::openGroup() {
    flushBytes();
    skipCount_ = 0;
    star_ = false;
    if (stack_.size() >= std::size_t(kMaxDepth)) {
        p_ = scanToGroupEnd(p_, 1);
        if (p_ < end_)
            ++p_;
        return;
    }
    stack_.push_back(stack_.empty() ? GroupState() : stack_.back());
    openedAt_ = p_ - 1;
    openedDepth_ = stack_.size();
}

void Reader::closeGroup() {
    flushBytes();
    skipCount_ = 0;
    star_ = false;
    if (stack_.size() <= 1) {
        done_ = true; // text after the root group is not part of the document
        return;
    }
    const GroupState popped = stack_.back();
    stack_.pop_back();
    GroupState& parent = top();
    if (popped.dest == parent.dest)
        return; // an inner group of the same destination
    switch (popped.dest) {
    case Dest::FontTable:
        tables_.finishFont();
        break;
    case Dest::ColorTable:
        tables_.finishColorTable();
        break;
    case Dest::List:
        tables_.finishList();
        break;
    case Dest::Override:
        tables_.finishOverride();
        break;
    case Dest::Pn:
        // The \pn group describes the paragraph it stands in.
        parent.para.list = popped.para.list;
        parent.para.pnStyle = popped.para.pnStyle;
        break;
    default:
        break;
    }
}

// Where the group that is depth levels deep at p ends: at its closing brace, or at the end of the
// input. Braces inside \bin data and escaped braces do not count.
const char* Reader::scanToGroupEnd(const char* p, int depth) const {
    return groupEnd(p, end_, depth).at;
}

void Reader::controlSymbol() {
    const char c = *p_++;
    if (c == '\'') {
        int value = 0, digits = 0;
        while (digits < 2 && p_ < end_ && hexValue(*p_) >= 0) {
            value = value * 16 + hexValue(*p_++);
            ++digits;
        }
        if (skipCount_ > 0) {
            --skipCount_;
        } else if (digits > 0) {
            const char byte = char(value);
            if (top().dest == Dest::FontTable)
                tables_.fontName(&byte, 1);
            else if (byte == '\n' || byte == '\r')
                addChar(char16_t(value)); // the same in every code page, and not storable as is
            else if (inText())
                bytes_.push_back(byte);
        }
        return;
    }
    if (c == '*') {
        star_ = true;
        return;
    }
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        text(&c, 1);
        break;
    case '~':
        addChar(0x00A0);
        break;
    case '-':
        addChar(0x00AD);
        break;
    case '_':
        addChar(0x2011);
        break;
    case '\r':
    case '\n':
        paragraph();
        break;
    default:
        break; // \: \| and anything else
    }
}

void Reader::controlWord(const ControlWord& w) {
    flushBytes();
    const WordInfo info = lookupWord(w.name);
    if (info.word == Word::Bin) {
        // Binary data belongs to a picture or an object: never text.
        if (w.param > 0)
            p_ += std::min<qsizetype>(w.param, end_ - p_);
        if (skipCount_ > 0)
            --skipCount_;
        return;
    }
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    if (info.word == Word::SkipDest && info.value != 0 && stack_.size() > 1)
        notKept_.add(RtfNotKept(info.value)); // read past below, starred or not
    if (star_) {
        star_ = false;
        const bool known = info.word == Word::Pn || info.word == Word::ListTable ||
                           info.word == Word::OverrideTable || info.word == Word::FontTable ||
                           info.word == Word::ColorTable || info.word == Word::ShpPict ||
                           info.word == Word::Pict || info.word == Word::Object ||
                           info.word == Word::NestTableProps;
        if (!known && stack_.size() > 1) {
            p_ = scanToGroupEnd(p_, 1); // its closing brace pops it as usual
            return;
        }
    }
    GroupState& g = top();
    const int param = w.param;
    switch (info.word) {
    case Word::Ansi:
        tables_.setDocumentCodePage(1252);
        break;
    case Word::Mac:
        tables_.setDocumentCodePage(10000);
        break;
    case Word::Pc:
        tables_.setDocumentCodePage(437);
        break;
    case Word::Pca:
        tables_.setDocumentCodePage(850);
        break;
    case Word::AnsiCpg:
        tables_.setDocumentCodePage(param);
        break;
    case Word::Deff:
        tables_.setDefaultFont(param);
        break;
    case Word::Uc:
        g.uc = std::max(0, param);
        break;
    case Word::U: {
        const int unit = param < 0 ? param + 65536 : param;
        const char16_t c = unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : char16_t(0xFFFD);
        if (g.dest == Dest::FontTable)
            tables_.fontNameChar(c);
        else
            addChar(c);
        skipCount_ = g.uc;
        break;
    }
    case Word::FontTable:
    case Word::ColorTable:
    case Word::ListTable:
    case Word::OverrideTable:
    case Word::List:
    case Word::ListLevel:
    case Word::ListOverride:
    case Word::Pn:
    case Word::Pict:
    case Word::ShpPict:
    case Word::Object:
    case Word::Result:
    case Word::SkipDest:
        destinationWord(info.word);
        break;
    case Word::ListId:
        if (g.dest == Dest::List)
            tables_.setListId(param);
        else if (g.dest == Dest::Override)
            tables_.setOverrideListId(param);
        break;
    case Word::LevelNfc:
        if (g.dest == Dest::ListLevel)
            tables_.setLevelNumbering(param);
        break;
    case Word::PnStyle:
        if (g.dest == Dest::Pn) {
            g.para.list = info.value == kNoListStyle ? ListKind::None : ListKind::Pn;
            g.para.pnStyle = info.value;
        }
        break;
    case Word::Font:
        if (g.dest == Dest::FontTable) {
            tables_.finishFont();
            tables_.beginFont(param);
        } else {
            g.chr.font = param;
        }
        break;
    case Word::Charset:
        if (g.dest == Dest::FontTable)
            tables_.setCharset(param);
        break;
    case Word::Cpg:
        if (g.dest == Dest::FontTable)
            tables_.setFontCodePage(param);
        break;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
        if (g.dest == Dest::ColorTable)
            tables_.setComponent(w.name.front(), param);
        break;
    case Word::Par:
        paragraph();
        break;
    case Word::Char:
        addChar(char16_t(info.value));
        break;
    case Word::RowDefaults:
    case Word::RowLeft:
    case Word::CellEdge:
    case Word::MergeAcross:
    case Word::MergeDown:
    case Word::InTable:
    case Word::TableDepth:
    case Word::Cell:
    case Word::Row:
    case Word::NestCell:
    case Word::NestRow:
    case Word::NestTableProps:
        tableWord(info, w);
        break;
    default:
        formatWord(info, w);
    }
}

// Character and paragraph formatting: changes to the current group's state.
void Reader::formatWord(const WordInfo& info, const ControlWord& w) {
    GroupState& g = top();
    const int param = w.param;
    const bool on = !w.hasParam || param != 0;
    switch (info.word) {
    case Word::Bold:
        g.chr.bold = on;
        break;
    case Word::Italic:
        g.chr.italic = on;
        break;
    case Word::Underline:
        g.chr.underline = on;
        break;
    case Word::UnderlineNone:
        g.chr.underline = false;
        break;
    case Word::Strike:
        g.chr.strike = on;
        break;
    case Word::Plain:
        g.chr = CharState();
        break;
    case Word::FontSize:
        g.chr.halfPoints = param > 0 ? std::min(param, kMaxHalfPoints) : 24;
        break;
    case Word::Color:
        g.chr.color = param;
        break;
    case Word::Background:
        g.chr.background = param;
        break;
    case Word::VerticalAlign:
        g.chr.verticalAlign = std::uint8_t(info.value);
        break;
    case Word::Pard:
        g.para = ParaState();
        break;
    case Word::Alignment:
        g.para.alignment = info.value;
        break;
    case Word::FirstIndent:
        g.para.firstIndent = clampTwips(param);
        break;
    case Word::LeftIndent:
        g.para.leftIndent = clampTwips(param);
        break;
    case Word::RightIndent:
        g.para.rightIndent = clampTwips(param);
        break;
    case Word::Ls:
        if (g.dest == Dest::Override) {
            tables_.setOverrideLs(param);
        } else {
            g.para.list = param > 0 ? ListKind::Ls : ListKind::None;
            g.para.ls = param;
        }
        break;
    case Word::Ilvl:
        g.para.ilvl = std::clamp(param, 0, 8);
        break;
    default:
        break; // unknown words are ignored
    }
}

// A word that opens a destination: the rest of its group is a table, a list description, or
// not part of the document. The root group is the document itself and never changes.
void Reader::destinationWord(Word word) {
    if (stack_.size() <= 1)
        return;
    GroupState& g = top();
    switch (word) {
    case Word::SkipDest:
        p_ = scanToGroupEnd(p_, 1);
        break;
    case Word::FontTable:
        g.dest = Dest::FontTable;
        break;
    case Word::ColorTable:
        g.dest = Dest::ColorTable;
        break;
    case Word::ListTable:
        g.dest = Dest::ListTable;
        break;
    case Word::OverrideTable:
        g.dest = Dest::OverrideTable;
        break;
    case Word::List:
        if (g.dest == Dest::ListTable) {
            g.dest = Dest::List;
            tables_.beginList();
        }
        break;
    case Word::ListLevel:
        if (g.dest == Dest::List) {
            g.dest = Dest::ListLevel;
            tables_.beginLevel();
        }
        break;
    case Word::ListOverride:
        if (g.dest == Dest::OverrideTable) {
            g.dest = Dest::Override;
            tables_.beginOverride();
        }
        break;
    case Word::Pn:
        if (g.dest == Dest::Text) {
            g.dest = Dest::Pn;
            g.para.list = ListKind::Pn;
            g.para.pnStyle = QTextListFormat::ListDisc;
        }
        break;
    case Word::Pict:
    case Word::ShpPict:
    case Word::Object:
        keepGroup(word);
        break;
    default:
        break;
    }
}

// A picture or an object in the text is one character that keeps the whole group (see
// rtfreaderpictures.h); anywhere else the group is skipped. An object of the text that does not
// open its group is skipped too, and is content not kept.
void Reader::keepGroup(Word word) {
    std::optional<KeptGroup> kept;
    if (inText() && openedDepth_ == stack_.size())
        kept = readKeptGroup(openedAt_, end_, pictures_);
    if (!kept) {
        if (inText() && word == Word::Object)
            notKept_.add(RtfNotKept::Objects);
        p_ = scanToGroupEnd(p_, 1);
        return;
    }
    dropLoneSurrogate();
    builder_.appendObject(top().chr, kept->format, kept->image);
    p_ = kept->last; // its closing brace pops the group as usual
}

// Rows and cells (rtfreadertablerows.h). A table inside a cell is kept as its text: its cells
// as tabs, its rows as the cell's paragraphs.
void Reader::tableWord(const WordInfo& info, const ControlWord& w) {
    GroupState& g = top();
    switch (info.word) {
    case Word::RowDefaults:
        row_.reset();
        break;
    case Word::RowLeft:
        row_.setLeft(w.param);
        break;
    case Word::CellEdge:
        row_.addEdge(w.param);
        break;
    case Word::MergeAcross:
        row_.mergeAcross(CellMerge(info.value));
        break;
    case Word::MergeDown:
        row_.mergeDown(CellMerge(info.value));
        break;
    case Word::InTable:
        g.para.inTable = true;
        break;
    case Word::TableDepth:
        g.para.inTable = w.param > 0;
        if (w.param > 1)
            notKept_.add(RtfNotKept::NestedTables);
        break;
    case Word::Cell:
    case Word::Row:
        if (!inText())
            break;
        dropLoneSurrogate();
        if (info.word == Word::Cell)
            builder_.endCell(g.para, g.chr);
        else
            builder_.endRow(g.para, g.chr, row_);
        break;
    case Word::NestCell:
        notKept_.add(RtfNotKept::NestedTables);
        addChar(u'\t');
        break;
    case Word::NestRow:
        notKept_.add(RtfNotKept::NestedTables);
        paragraph();
        break;
    default: // {\*\nesttableprops ...\nestrow}: the inner row's definition and its end
        notKept_.add(RtfNotKept::NestedTables);
        paragraph();
        if (stack_.size() > 1)
            p_ = scanToGroupEnd(p_, 1);
        break;
    }
}

void Reader::text(const char* s, qsizetype n) {
    switch (top().dest) {
    case Dest::Text:
        bytes_.append(s, std::size_t(n));
        break;
    case Dest::FontTable:
        tables_.fontName(s, n);
        break;
    case Dest::ColorTable:
        tables_.colorText(s, n);
        break;
    default:
        break;
    }
}

void Reader::addChar(char16_t c) {
    flushBytes();
    if (!inText())
        return;
    if (QChar::isLowSurrogate(c) && highSurrogate_) {
        QString& text = builder_.textIn(top().chr);
        text.append(QChar(highSurrogate_));
        text.append(QChar(c));
        highSurrogate_ = 0;
        return;
    }
    dropLoneSurrogate();
    if (QChar::isHighSurrogate(c))
        highSurrogate_ = c;
    else
        builder_.textIn(top().chr).append(QChar(QChar::isSurrogate(c) ? u'\uFFFD' : storable(c)));
}

// A high surrogate not followed by its low half stands for a character we cannot know.
void Reader::dropLoneSurrogate() {
    if (!highSurrogate_ || stack_.empty())
        return;
    highSurrogate_ = 0;
    builder_.textIn(top().chr).append(QChar(0xFFFD));
}

// Decodes the text bytes gathered since the last control word, all in the current font.
void Reader::flushBytes() {
    if (bytes_.empty())
        return;
    dropLoneSurrogate();
    QString& out = builder_.textIn(top().chr);
    const int codePage = tables_.codePageOf(top().chr.font);
    const QByteArrayView bytes(bytes_.data(), qsizetype(bytes_.size()));
    if (codePage == 1252 || codePage == rtfcodepage::kSymbol) {
        // By table, from bytes that hold no line feed or carriage return: all storable.
        decoder_.append(bytes, codePage, out);
    } else {
        QString decoded;
        decoder_.append(bytes, codePage, decoded);
        makeStorable(decoded);
        out += decoded;
    }
    bytes_.clear();
}

void Reader::paragraph() {
    flushBytes();
    if (!inText())
        return;
    dropLoneSurrogate();
    builder_.endParagraph(top().para, top().chr);
}

} // namespace

bool looksLikeRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

bool readRtf(const QByteArray& bytes, QTextDocument& document, QString* error,
             RtfNotKeptKinds* notKept) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false); // loading is not an edit
    document.clear();
    const bool rtf = looksLikeRtf(bytes);
    if (rtf) {
        RtfNotKeptKinds found;
        Reader(bytes, document, found).run();
        if (notKept)
            notKept->add(found);
    }
    else if (error)
        *error = QStringLiteral("not Rich Text Format: no {\\rtf at the start");
    document.setUndoRedoEnabled(undo);
    return rtf;
}

int rtfParagraphEstimate(const QByteArray& bytes) {
    const auto endsWord = [&bytes](qsizetype at) {
        return at >= bytes.size() || !rtfread::isLetter(bytes.at(at));
    };
    qsizetype count = 0;
    for (qsizetype at = bytes.indexOf('\\'); at >= 0; at = bytes.indexOf('\\', at + 1)) {
        const QByteArrayView word = QByteArrayView(bytes).sliced(at + 1).first(
            std::min<qsizetype>(4, bytes.size() - at - 1));
        if ((word.startsWith("par") && endsWord(at + 4)) ||
            (word.startsWith("cell") && endsWord(at + 5)))
            ++count;
    }
    return int(std::clamp<qsizetype>(count, 1, INT_MAX));
}
