/*
 * Sorts element names into a few roles and picks one of two fixed colour sets by the paper's
 * lightness. Both sets are static, so the returned reference stays valid while the program runs.
 */
#include "views/syntaxpalette.h"

#include <map>

SyntaxRole syntaxRoleOf(const std::string& element) {
    static const std::map<std::string, SyntaxRole> roles = {
        {"keyword", SyntaxRole::Keyword},      {"type", SyntaxRole::Type},
        {"usertype", SyntaxRole::Type},        {"classname", SyntaxRole::Type},
        {"comment", SyntaxRole::Comment},      {"todo", SyntaxRole::Comment},
        {"string", SyntaxRole::String},        {"regexp", SyntaxRole::String},
        {"specialchar", SyntaxRole::String},   {"number", SyntaxRole::Number},
        {"preproc", SyntaxRole::Preprocessor},
    };
    // An unlisted name gives Plain, whose value -1 is no index into a palette, so callers must
    // sort it out before asking for a colour.
    const auto found = roles.find(element);
    return found == roles.end() ? SyntaxRole::Plain : found->second;
}

const SyntaxPalette& syntaxPaletteFor(const QColor& paper) {
    // Keyword, type, comment, string, number, preprocessor: dark tones with at least 4.5:1
    // against white, light ones with as much against a near-black paper.
    static const SyntaxPalette light{{QColor(0x00, 0x00, 0xa0), QColor(0x00, 0x6e, 0x6e),
                                      QColor(0x5f, 0x6b, 0x5f), QColor(0xa3, 0x15, 0x15),
                                      QColor(0x80, 0x40, 0x00), QColor(0x80, 0x00, 0x80)}};
    // The entries must keep the order of SyntaxRole, whose values index them.
    static const SyntaxPalette dark{{QColor(0x82, 0xaa, 0xff), QColor(0x4e, 0xc9, 0xb0),
                                     QColor(0x98, 0xa8, 0x98), QColor(0xf0, 0x8c, 0x78),
                                     QColor(0xe5, 0xc0, 0x7b), QColor(0xd0, 0x90, 0xe0)}};
    // Lightness is the HSL one: black gives 0, white 1, and pure yellow about 0.5, which still
    // takes the light set.
    return paper.lightnessF() < 0.5 ? dark : light;
}
