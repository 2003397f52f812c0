// The control words the RTF reader knows, and the lexing of a control word. Words not in the
// table are Word::Unknown and are ignored.
#pragma once

#include <cstdint>
#include <string_view>

namespace rtfread {

enum class Word : std::uint8_t {
    Unknown,
    // Document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    Uc,
    U,
    Bin,
    // Destinations and what is read inside them
    FontTable,
    ColorTable,
    ListTable,
    OverrideTable,
    List,
    ListLevel,
    ListOverride,
    ListId,
    LevelNfc,
    Pn,
    PnStyle,
    Pict,
    ShpPict,
    Object,
    Result,
    SkipDest,
    Font,
    Charset,
    Cpg,
    Red,
    Green,
    Blue,
    // Character formatting
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Plain,
    FontSize,
    Color,
    Background,
    VerticalAlign,
    // Paragraphs
    Pard,
    Par,
    Alignment,
    FirstIndent,
    LeftIndent,
    RightIndent,
    Ls,
    Ilvl,
    // Tables
    RowDefaults, // \trowd
    RowLeft,     // \trleft
    CellEdge,    // \cellx
    MergeAcross, // \clmgf, \clmrg: WordInfo::value is the CellMerge
    MergeDown,   // \clvmgf, \clvmrg
    InTable,     // \intbl
    TableDepth,  // \itap
    Cell,
    Row,
    NestCell,
    NestRow,
    NestTableProps,
    // A character, given in WordInfo::value
    Char
};

// PnStyle's value for \pnlvlcont: a paragraph that continues a list item without a label.
constexpr int kNoListStyle = 0;

struct WordInfo {
    Word word = Word::Unknown;
    int value = 0; // the list style, alignment, vertical alignment or character the word means;
                   // for SkipDest, the RtfNotKept kind its group counts as (0: none)
};

WordInfo lookupWord(std::string_view name);

struct ControlWord {
    std::string_view name;
    bool hasParam = false;
    int param = 0;
};

inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads a control word's name, its optional signed number (saturated to the int range) and the
// space that may end it; p is just after the backslash, on a letter, and is left after the word.
ControlWord lexWord(const char*& p, const char* end);

struct GroupEnd {
    const char* at;   // the closing brace, or the input's end
    int unclosed = 0; // braces the input owes when it ends first
};

// Where the group that is depth levels deep at p ends. Braces inside \bin data and escaped
// braces do not count.
GroupEnd groupEnd(const char* p, const char* end, int depth = 1);

} // namespace rtfread
