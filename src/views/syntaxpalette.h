// The few colours syntax colouring uses, one set for light paper and one for dark, and which of
// them each of Source-highlight's element names takes. Knows no widget.
#pragma once

#include <QColor>
#include <array>
#include <string>

enum class SyntaxRole { Plain = -1, Keyword, Type, Comment, String, Number, Preprocessor };
inline constexpr int syntaxRoleCount = 6;

struct SyntaxPalette {
    std::array<QColor, syntaxRoleCount> colours;
    QColor colour(SyntaxRole role) const { return colours[static_cast<int>(role)]; }
};

// The role of a definition's element ("keyword", "usertype", "todo", ...); Plain for those left
// in the text's own colour (symbols, brackets, function names).
SyntaxRole syntaxRoleOf(const std::string& element);

// The set that reads well on paper of this colour: the dark one when the paper is dark.
const SyntaxPalette& syntaxPaletteFor(const QColor& paper);
