// What an RTF file's header tells the reader: the document's code page and default font, the
// font table (families and code pages), the colour table, and the list table with its overrides
// (the list style each \ls and level stands for). Each table is capped, so that hostile input
// cannot grow them beyond a few hundred kilobytes.
#pragma once

#include "editor/rtfcodepage.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <climits>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rtfread {

class Tables {
  public:
    explicit Tables(rtfcodepage::Decoder& decoder) : decoder_(decoder) {}

    void setDocumentCodePage(int codePage);
    void setDefaultFont(int font);
    // The code page of \'hh and 8-bit text in this font (-1: the default font).
    int codePageOf(int font) const;
    QString familyOf(int font) const; // empty when the table does not name it
    QColor color(int index) const;    // invalid: the automatic colour
    // Changes whenever a family or colour may have changed, for caches of made formats.
    int generation() const { return generation_; }

    // \fonttbl: \fN starts an entry, its name runs to ';' or to the end of the entry's group.
    void beginFont(int number);
    void setCharset(int charset);
    void setFontCodePage(int codePage);
    void fontName(const char* s, qsizetype n);
    // A character of the name given as \uN.
    void fontNameChar(char16_t c);
    void finishFont();

    // \colortbl: \red \green \blue, then ';' ends an entry; an entry without them is "auto".
    void setComponent(char which, int value);
    void colorText(const char* s, qsizetype n);
    void finishColorTable();

    // \listtable: \list groups of \listlevel groups; \listoverridetable maps \ls to \listid.
    void beginList();
    void beginLevel();
    void setLevelNumbering(int nfc);
    void setListId(int id);
    void finishList();
    void beginOverride();
    void setOverrideListId(int id);
    void setOverrideLs(int ls);
    void finishOverride();
    // The QTextListFormat style of an \ls paragraph at level ilvl: bullets unless the tables say
    // otherwise; nothing for a level drawn without labels.
    std::optional<int> listStyle(int ls, int ilvl) const;

  private:
    struct Font {
        QByteArray nameBytes; // not yet decoded
        QString nameText;     // decoded so far
        QString family;
        int charset = -1;
        int cpg = 0;
        int codePage = 0; // 0: the document's
        bool finished = false;
    };

    void decodeFontName(Font& font);

    rtfcodepage::Decoder& decoder_; // for names in the font's code page
    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    int generation_ = 0;
    std::map<int, Font> fonts_;
    int font_ = INT_MIN; // the entry being read
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;
    std::unordered_map<int, std::vector<int>> listLevels_; // \listid -> \levelnfc per level
    std::unordered_map<int, int> overrides_;               // \ls -> \listid
    std::vector<int> levels_;
    int listId_ = 0;
    int overrideLs_ = 0;
    int overrideListId_ = 0;
};

} // namespace rtfread
