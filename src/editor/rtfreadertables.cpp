// The RTF reader's header tables.
#include "editor/rtfreadertables.h"

#include <QTextListFormat>
#include <algorithm>

namespace rtfread {

namespace {

// Collects the header tables piece by piece as the reader meets their words, then answers lookups
// by number. A font goes into its map when it opens and is filled in place, a colour is appended
// at each semicolon, and lists and overrides gather in members until their finish call stores
// them. A list style resolves in two steps, from \ls to a list id and from that to the numbering
// of a level. Finished fonts, new colours and a new default font raise the generation counter;
// list changes do not.
constexpr std::size_t kMaxEntries = 16384; // per table
constexpr std::size_t kMaxLevels = 9;      // list levels, as word processors have

// Numbers without a case of their own, 0 among them, come out as decimal.
QTextListFormat::Style styleOfNumbering(int nfc) {
    switch (nfc) {
    case 23:
        return QTextListFormat::ListDisc;
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDecimal;
    }
}

} // namespace

void Tables::setDocumentCodePage(int codePage) {
    if (codePage > 0)
        documentCodePage_ = codePage;
}

void Tables::setDefaultFont(int font) {
    defaultFont_ = font;
    ++generation_;
}

int Tables::codePageOf(int font) const {
    const auto it = fonts_.find(font >= 0 ? font : defaultFont_);
    // An entry's code page stays 0 until finishFont sets it, so an unfinished font reads as the
    // document's.
    if (it != fonts_.end() && it->second.codePage != 0)
        return it->second.codePage;
    return documentCodePage_;
}

QString Tables::familyOf(int font) const {
    const auto it = fonts_.find(font >= 0 ? font : defaultFont_);
    return it == fonts_.end() ? QString() : it->second.family;
}

QColor Tables::color(int index) const {
    return index >= 0 && std::size_t(index) < colors_.size() ? colors_[std::size_t(index)]
                                                             : QColor();
}

void Tables::beginFont(int number) {
    font_ = number;
    // When the table is full a known number can still start afresh, but a new one is refused.
    // font_ names it all the same, so the calls that follow find no entry and do not touch the
    // font before it.
    if (fonts_.size() < kMaxEntries || fonts_.count(number))
        fonts_[number] = Font();
}

void Tables::setCharset(int charset) {
    const auto it = fonts_.find(font_);
    if (it != fonts_.end())
        it->second.charset = charset;
}

void Tables::setFontCodePage(int codePage) {
    const auto it = fonts_.find(font_);
    if (it != fonts_.end())
        it->second.cpg = codePage;
}

void Tables::fontName(const char* s, qsizetype n) {
    const auto it = fonts_.find(font_);
    if (it == fonts_.end() || it->second.finished)
        return;
    const char* end = s + n;
    const char* semicolon = std::find(s, end, ';');
    // A name may arrive in several pieces, so its bytes pile up undecoded; whatever follows the
    // semicolon is dropped.
    it->second.nameBytes.append(s, semicolon - s);
    if (semicolon != end)
        finishFont();
}

void Tables::fontNameChar(char16_t c) {
    const auto it = fonts_.find(font_);
    if (it == fonts_.end() || it->second.finished)
        return;
    if (c == u';') {
        finishFont();
        return;
    }
    // Bytes waiting from before this character are decoded first, or the name would come out in
    // the wrong order.
    decodeFontName(it->second);
    it->second.nameText += QChar(c);
}

// The bytes read so far in the font's code page, known by now: \fcharset and \cpg come first.
void Tables::decodeFontName(Font& font) {
    if (font.nameBytes.isEmpty())
        return;
    // \cpg wins over \fcharset, and a result of 0 means the document's code page.
    int codePage = font.cpg;
    if (codePage <= 0 && font.charset >= 0)
        codePage = rtfcodepage::fromCharset(font.charset, 0);
    decoder_.append(font.nameBytes, codePage != 0 ? codePage : documentCodePage_, font.nameText);
    font.nameBytes.clear();
}

void Tables::finishFont() {
    const auto it = fonts_.find(font_);
    if (it == fonts_.end() || it->second.finished)
        return;
    Font& font = it->second;
    // Guards against finishing twice, at the semicolon and again at the end of the group.
    font.finished = true;
    if (font.cpg > 0)
        font.codePage = font.cpg;
    else if (font.charset >= 0)
        font.codePage = rtfcodepage::fromCharset(font.charset, 0);
    decodeFontName(font);
    font.family = font.nameText.trimmed();
    font.nameText.clear();
    // The name overrules \cpg and \fcharset here, so this has to follow the decoding.
    if (font.family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        font.codePage = rtfcodepage::kSymbol;
    ++generation_;
}

void Tables::setComponent(char which, int value) {
    value = std::clamp(value, 0, 255);
    (which == 'r' ? red_ : which == 'g' ? green_ : blue_) = value;
    colorGiven_ = true;
}

void Tables::colorText(const char* s, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] != ';')
            continue;
        if (colors_.size() < kMaxEntries)
            colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
        // Components do not carry over: after "\red255;;" the second entry is automatic, not red.
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
        ++generation_;
    }
}

void Tables::finishColorTable() {
    // Supplies the semicolon a last entry lacks; without components nothing is pending and no
    // entry is added.
    if (colorGiven_)
        colorText(";", 1);
}

void Tables::beginList() {
    levels_.clear();
    listId_ = 0;
}

void Tables::beginLevel() {
    if (levels_.size() < kMaxLevels)
        levels_.push_back(0);
}

void Tables::setLevelNumbering(int nfc) {
    if (!levels_.empty())
        levels_.back() = nfc;
}

void Tables::setListId(int id) {
    listId_ = id;
}

void Tables::finishList() {
    // The list is stored only now because its id may come after its levels.
    if (listLevels_.size() < kMaxEntries || listLevels_.count(listId_))
        listLevels_[listId_] = std::move(levels_);
    levels_.clear();
}

void Tables::beginOverride() {
    overrideLs_ = overrideListId_ = 0;
}

void Tables::setOverrideListId(int id) {
    overrideListId_ = id;
}

void Tables::setOverrideLs(int ls) {
    overrideLs_ = ls;
}

void Tables::finishOverride() {
    if (overrides_.size() < kMaxEntries || overrides_.count(overrideLs_))
        overrides_[overrideLs_] = overrideListId_;
}

std::optional<int> Tables::listStyle(int ls, int ilvl) const {
    const auto o = overrides_.find(ls);
    // An unknown \ls, list id or level falls back to bullets. With \ls1 mapped to list 7, whose
    // levels are {0, 23}, level 0 gives decimal, level 1 a disc and level 2 the fallback.
    if (o == overrides_.end())
        return QTextListFormat::ListDisc;
    const auto l = listLevels_.find(o->second);
    if (l == listLevels_.end() || ilvl < 0 || std::size_t(ilvl) >= l->second.size())
        return QTextListFormat::ListDisc;
    const int nfc = l->second[std::size_t(ilvl)];
    if (nfc == 255)
        return std::nullopt;
    return styleOfNumbering(nfc);
}

} // namespace rtfread
