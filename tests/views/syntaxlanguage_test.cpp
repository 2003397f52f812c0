// Which definition a file's name or #! line picks, and the palette's contrast on both papers.
#include "views/syntaxlanguage.h"
#include "views/syntaxpalette.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Two groups of table-like checks. Each LanguageCase row goes through one parameterised body that
// asks syntaxLanguageFor for a definition and compares the name it gives back, where an empty
// language means that nothing was picked. The palette tests check how element names become roles,
// then measure every colour of the palette chosen for each paper; there luminance feeds contrast,
// and contrast feeds the last test.
struct LanguageCase {
    const char* fileName;
    const char* firstLine;
    const char* language;
};

class SyntaxLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(SyntaxLanguageTest, NameOrInterpreterPicksTheDefinition) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(syntaxLanguageFor(defaultSyntaxDefinitions(), QString::fromUtf8(c.fileName),
                                QString::fromUtf8(c.firstLine)),
              QString::fromUtf8(c.language))
        << c.fileName << " / " << c.firstLine;
}

// The #! line outranks the extension: odd.py with #!/bin/bash gives sh.lang. A first line that is
// no #! line leaves the choice to the name, as widget.h shows. The env rows expect the lookup to
// step over env and its -S option and to drop the version, so python3.11 still gives python.lang.
INSTANTIATE_TEST_SUITE_P(
    Files, SyntaxLanguageTest,
    testing::Values(
        LanguageCase{"/home/u/main.c", "", "c.lang"}, LanguageCase{"widget.cpp", "", "cpp.lang"},
        LanguageCase{"widget.h", "#include <x>", "cpp.lang"},
        LanguageCase{"tool.py", "", "python.lang"}, LanguageCase{"build.sh", "", "sh.lang"},
        LanguageCase{"run", "#!/bin/sh", "sh.lang"},
        LanguageCase{"run", "#!/usr/bin/env python3", "python.lang"},
        LanguageCase{"run", "#!/usr/bin/env -S python3.11 -u", "python.lang"},
        LanguageCase{"odd.py", "#!/bin/bash", "sh.lang"},
        LanguageCase{"run", "#!/usr/bin/nosuchshell", ""}, LanguageCase{"notes.txt", "", ""},
        LanguageCase{"README", "", ""}, LanguageCase{"", "", ""}));

// A fresh temporary folder holds no map, so even main.c, a kind of name the default definitions
// resolve to c.lang, must come back empty.
TEST(SyntaxLanguage, UnreadableMapPicksNothing) {
    QTemporaryDir empty;
    EXPECT_EQ(syntaxLanguageFor(empty.path(), QStringLiteral("main.c"), QString()), QString());
}

TEST(SyntaxPalette, ElementNamesMapOntoTheRoles) {
    EXPECT_EQ(syntaxRoleOf("keyword"), SyntaxRole::Keyword);
    EXPECT_EQ(syntaxRoleOf("usertype"), SyntaxRole::Type);
    EXPECT_EQ(syntaxRoleOf("comment"), SyntaxRole::Comment);
    EXPECT_EQ(syntaxRoleOf("string"), SyntaxRole::String);
    EXPECT_EQ(syntaxRoleOf("number"), SyntaxRole::Number);
    EXPECT_EQ(syntaxRoleOf("preproc"), SyntaxRole::Preprocessor);
    EXPECT_EQ(syntaxRoleOf("symbol"), SyntaxRole::Plain);
    EXPECT_EQ(syntaxRoleOf("normal"), SyntaxRole::Plain);
}

// Relative luminance as WCAG defines it: each channel is made linear first, then weighted by how
// bright the eye finds it. White gives 1 and black 0.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Taking max and min makes the order of the arguments irrelevant. White against black gives 1.05 /
// 0.05 = 21, the highest possible ratio.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SyntaxPalette, EveryColourReadsOnItsPaper) {
    // The greys are the harder papers: on white a colour's luminance may reach about 0.183, on
    // 0xf0 grey only about 0.155. The 4.5 is the WCAG AA minimum for normal text.
    for (const QColor& paper : {QColor(Qt::white), QColor(0xf0, 0xf0, 0xf0),
                                QColor(0x1e, 0x1e, 0x1e), QColor(Qt::black)}) {
        const SyntaxPalette& palette = syntaxPaletteFor(paper);
        for (const QColor& colour : palette.colours)
            EXPECT_GE(contrast(colour, paper), 4.5)
                << qPrintable(paper.name()) << " " << qPrintable(colour.name());
    }
    EXPECT_NE(syntaxPaletteFor(Qt::white).colours, syntaxPaletteFor(Qt::black).colours);
}

} // namespace
