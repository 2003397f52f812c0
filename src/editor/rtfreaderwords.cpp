// The RTF reader's table of control words.
#include "editor/rtfreaderwords.h"

#include "editor/rtfnotkept.h"

#include <QTextCharFormat>
#include <QTextListFormat>
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <unordered_map>

namespace rtfread {

namespace {

using Table = std::unordered_map<std::string_view, WordInfo>;

// Builds the table in an order that matters: the literal list first, then emplace, which leaves a
// name already there alone, then insert_or_assign, which replaces it. So "header" enters as a
// plain skipped destination with value 0 and ends up carrying its RtfNotKept kind. A name that
// must keep its own word must not be passed to counted, which would overwrite it.
Table makeTable() {
    using W = Word;
    using L = QTextListFormat;
    // The keys are views, not copies. They stay valid because they point at string literals, which
    // live as long as the program; a name put together at run time would dangle.
    Table t = {
        {"ansi", {W::Ansi}},
        {"mac", {W::Mac}},
        {"pc", {W::Pc}},
        {"pca", {W::Pca}},
        {"ansicpg", {W::AnsiCpg}},
        {"deff", {W::Deff}},
        {"uc", {W::Uc}},
        {"u", {W::U}},
        {"bin", {W::Bin}},
        {"fonttbl", {W::FontTable}},
        {"colortbl", {W::ColorTable}},
        {"listtable", {W::ListTable}},
        {"listoverridetable", {W::OverrideTable}},
        {"list", {W::List}},
        {"listlevel", {W::ListLevel}},
        {"listoverride", {W::ListOverride}},
        {"listid", {W::ListId}},
        {"levelnfc", {W::LevelNfc}},
        {"levelnfcn", {W::LevelNfc}},
        {"pn", {W::Pn}},
        // Kept whole as one character (rtfreaderpictures); these entries come before the same
        // names among the skipped destinations below, which then leave them as they are.
        {"pict", {W::Pict}},
        {"shppict", {W::ShpPict}},
        {"object", {W::Object}},
        {"result", {W::Result}},
        {"pnlvlblt", {W::PnStyle, L::ListDisc}},
        {"pnlvlbody", {W::PnStyle, L::ListDecimal}},
        {"pnlvlcont", {W::PnStyle, kNoListStyle}},
        {"pnlvl", {W::PnStyle, L::ListDecimal}},
        {"pndec", {W::PnStyle, L::ListDecimal}},
        {"pnord", {W::PnStyle, L::ListDecimal}},
        {"pncard", {W::PnStyle, L::ListDecimal}},
        {"pnucltr", {W::PnStyle, L::ListUpperAlpha}},
        {"pnlcltr", {W::PnStyle, L::ListLowerAlpha}},
        {"pnucrm", {W::PnStyle, L::ListUpperRoman}},
        {"pnlcrm", {W::PnStyle, L::ListLowerRoman}},
        {"f", {W::Font}},
        {"fcharset", {W::Charset}},
        {"cpg", {W::Cpg}},
        {"red", {W::Red}},
        {"green", {W::Green}},
        {"blue", {W::Blue}},
        {"b", {W::Bold}},
        {"i", {W::Italic}},
        {"ulnone", {W::UnderlineNone}},
        {"strike", {W::Strike}},
        {"striked", {W::Strike}},
        {"plain", {W::Plain}},
        {"fs", {W::FontSize}},
        {"cf", {W::Color}},
        {"cb", {W::Background}},
        {"highlight", {W::Background}},
        {"super", {W::VerticalAlign, QTextCharFormat::AlignSuperScript}},
        {"sub", {W::VerticalAlign, QTextCharFormat::AlignSubScript}},
        {"nosupersub", {W::VerticalAlign, QTextCharFormat::AlignNormal}},
        {"pard", {W::Pard}},
        {"par", {W::Par}},
        {"page", {W::Par}},
        {"row", {W::Row}},
        {"nestrow", {W::NestRow}},
        {"trowd", {W::RowDefaults}},
        {"trleft", {W::RowLeft}},
        {"cellx", {W::CellEdge}},
        {"clmgf", {W::MergeAcross, 1}},
        {"clmrg", {W::MergeAcross, 2}},
        {"clvmgf", {W::MergeDown, 1}},
        {"clvmrg", {W::MergeDown, 2}},
        {"intbl", {W::InTable}},
        {"itap", {W::TableDepth}},
        {"nesttableprops", {W::NestTableProps}},
        {"ql", {W::Alignment, Qt::AlignLeft}},
        {"qc", {W::Alignment, Qt::AlignHCenter}},
        {"qr", {W::Alignment, Qt::AlignRight}},
        {"qj", {W::Alignment, Qt::AlignJustify}},
        {"qd", {W::Alignment, Qt::AlignJustify}},
        {"fi", {W::FirstIndent}},
        {"li", {W::LeftIndent}},
        {"lin", {W::LeftIndent}},
        {"ri", {W::RightIndent}},
        {"rin", {W::RightIndent}},
        {"ls", {W::Ls}},
        {"ilvl", {W::Ilvl}},
        {"tab", {W::Char, '\t'}},
        {"cell", {W::Cell}},
        {"nestcell", {W::NestCell}},
        {"line", {W::Char, 0x2028}},
        {"emdash", {W::Char, 0x2014}},
        {"endash", {W::Char, 0x2013}},
        {"lquote", {W::Char, 0x2018}},
        {"rquote", {W::Char, 0x2019}},
        {"ldblquote", {W::Char, 0x201C}},
        {"rdblquote", {W::Char, 0x201D}},
        {"bullet", {W::Char, 0x2022}},
        {"emspace", {W::Char, 0x2003}},
        {"enspace", {W::Char, 0x2002}},
        {"qmspace", {W::Char, 0x2005}},
        {"zwj", {W::Char, 0x200D}},
        {"zwnj", {W::Char, 0x200C}},
        {"zwbo", {W::Char, 0x200B}},
        {"ltrmark", {W::Char, 0x200E}},
        {"rtlmark", {W::Char, 0x200F}},
    };
    // Every underline style reads as underlined.
    for (std::string_view ul : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                "ulthldash", "ululdbwave", "ulw", "ulwave"})
        t.emplace(ul, WordInfo{W::Underline});
    // Destinations whose text is not part of the document: tables we do not use, pictures,
    // field instructions, headers, notes, the list labels a writer drew, and the paragraph
    // ends a writer gives readers that know no table inside a cell (\nonesttables).
    for (std::string_view dest :
         {"info",         "stylesheet",  "pict",         "fldinst",
          "pntext",       "listtext",    "header",       "headerl",
          "headerr",      "headerf",     "footer",       "footerl",
          "footerr",      "footerf",     "footnote",     "annotation",
          "atnid",        "atnauthor",   "atrfstart",    "atrfend",
          "xe",           "tc",          "txe",          "rxe",
          "bkmkstart",    "bkmkend",     "shp",          "shpinst",
          "shppict",      "nonshppict",  "do",           "revtbl",
          "rsidtbl",      "generator",   "themedata",    "colorschememapping",
          "latentstyles", "datastore",   "xmlnstbl",     "filetbl",
          "mmathPr",      "pgdsctbl",    "template",     "userprops",
          "docvar",       "listpicture", "fchars",       "lchars",
          "pnseclvl",     "leveltext",   "levelnumbers", "listname",
          "falt",         "panose",      "fname",        "nonesttables"})
        t.emplace(dest, WordInfo{W::SkipDest});
    // Of those, the ones that hold content: skipped the same, and counted for the question
    // before a save over the file. A header without text still counts: the page had one.
    const auto counted = [&t](RtfNotKept kind, std::initializer_list<std::string_view> names) {
        // Most of these names are in the table by now with value 0, and emplace would leave them
        // uncounted. Those not listed before, such as "shpgrp" and "atndate", are added here.
        for (std::string_view name : names)
            t.insert_or_assign(name, WordInfo{W::SkipDest, int(kind)});
    };
    counted(RtfNotKept::HeadersFooters,
            {"header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf"});
    counted(RtfNotKept::Footnotes, {"footnote"});
    counted(RtfNotKept::Annotations, {"annotation", "atnid", "atnauthor", "atndate", "atntime",
                                      "atnref", "atnicn", "atnparent", "atrfstart", "atrfend"});
    counted(RtfNotKept::Shapes, {"shp", "shpgrp", "shpinst", "do"});
    // A field's result is read as text; what made it (a link's target, a page number's rule)
    // is not kept.
    counted(RtfNotKept::Fields, {"fldinst"});
    // The notes' separators and continuation marks: layout, not content, starred or not.
    for (std::string_view dest : {"ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn"})
        t.emplace(dest, WordInfo{W::SkipDest});
    return t;
}

// Compares plain ASCII, so bytes above 127 are fine even where char is signed, which std::isdigit
// does not allow for.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The table is built on the first call and then shared by later ones; C++ makes that
// initialization thread-safe. Names match whole and by case, so "B" is not "b". A name without an
// entry gives the default WordInfo, Word::Unknown with value 0.
WordInfo lookupWord(std::string_view name) {
    static const Table table = makeTable();
    const auto it = table.find(name);
    return it == table.end() ? WordInfo() : it->second;
}

// The name returned is a view into the input, so it is good only while that buffer lives. For
// "fi-360 x" the result is the name "fi" with parameter -360, and p is left on the "x".
ControlWord lexWord(const char*& p, const char* end) {
    ControlWord w;
    const char* start = p;
    while (p < end && isLetter(*p))
        ++p;
    w.name = std::string_view(start, std::size_t(p - start));
    if (p < end && (*p == '-' || isDigit(*p))) {
        const bool negative = *p == '-';
        const char* q = p + (negative ? 1 : 0);
        // A minus sign belongs to the word only when a digit follows. In "b-x" p stays on the
        // minus, which is then read as text, and hasParam stays false.
        if (q < end && isDigit(*q)) {
            long long value = 0;
            while (q < end && isDigit(*q)) {
                // Capping at every digit keeps the sum small: at most 2147483647 * 10 + 9, which
                // long long holds. A longer number is still read to its last digit, so none of it
                // leaks into the text. Negating the capped value cannot overflow int either; the
                // lowest result is -2147483647.
                value = std::min<long long>(value * 10 + (*q - '0'), INT_MAX);
                ++q;
            }
            p = q;
            w.hasParam = true;
            w.param = int(negative ? -value : value);
        }
    }
    // Just one space is taken as the delimiter; a second one is text.
    if (p < end && *p == ' ')
        ++p;
    return w;
}

// Scans without interpreting the content, counting braces until depth falls to 0. In "a{b}c}" with
// depth 1 the count goes to 2, back to 1 and reaches 0 at the last brace. Depth must start at 1 or
// more, since only a closing brace that brings it to exactly 0 ends the scan.
GroupEnd groupEnd(const char* p, const char* end, int depth) {
    while (p < end) {
        switch (*p) {
        case '{':
            ++depth;
            ++p;
            break;
        case '}':
            // The result points at the brace itself, so the caller still has it to read.
            if (--depth == 0)
                return {p, 0};
            ++p;
            break;
        case '\\':
            ++p;
            if (p < end && isLetter(*p)) {
                // lexWord moves p past the word, its number and the delimiting space, so p is then
                // on the first byte of any \bin data.
                const ControlWord w = lexWord(p, end);
                // The data is raw and may hold braces or backslashes, so it is jumped over by its
                // count. In "\bin3 }{}}" three bytes are skipped and the fourth ends the group.
                // The count is cut to what is left of the input, which keeps p from passing end;
                // without a number it is 0 and nothing is skipped.
                if (w.name == "bin" && w.param > 0)
                    p += std::min<qsizetype>(w.param, end - p);
            } else if (p < end) {
                // Takes the one character after the backslash, so \{ and \} do not count, and in
                // "\\}" the second backslash is used up and the brace does count. A backslash as
                // the last byte of the input just ends the scan.
                ++p;
            }
            break;
        default:
            ++p;
        }
    }
    // The input ran out first: "a{b" with depth 1 comes back with 2 braces owed.
    return {end, depth};
}

} // namespace rtfread
