// The right side's display font at start: the stored one, or the desktop's fixed-width font.
#include "views/displayfont.h"

#include "editor/editor.h"
#include "settings/options.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// One start: the name and size in the options, and whether they count as stored.
struct StartFontCase {
    const char* name;
    QString storedName;
    int storedSize;
    bool stored;
    bool fixedExpected; // else the stored name and size
};

class StartDisplayFont : public testing::TestWithParam<StartFontCase> {};

TEST_P(StartDisplayFont, SetsFamilyAndSizeKeepsTheRestAndTellsTheOptions) {
    const StartFontCase& c = GetParam();
    Editor right;
    QFont before = right.font();
    // Italic is the marker for the rest of the font. Replacing the font outright, instead of
    // changing its family and size, would lose it.
    before.setItalic(true);
    right.setFont(before);
    Options options;
    options.FontName = c.storedName;
    options.FontSize = c.storedSize;

    applyStartDisplayFont(right, options, c.stored);

    // Asked of the desktop at run time, since the fixed font differs between machines. QFontInfo
    // gives the family really matched, which can differ from the one requested.
    const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QString family = c.fixedExpected ? fixed.family() : c.storedName;
    // At least 1, because a QFont takes only point sizes above zero.
    const int size = c.fixedExpected ? qMax(1, fixed.pointSize()) : c.storedSize;
    EXPECT_EQ(right.font().family(), family);
    EXPECT_EQ(right.font().pointSize(), size);
    EXPECT_TRUE(right.font().italic()) << "only family and size change";
    EXPECT_EQ(options.FontName, family);
    EXPECT_EQ(options.FontSize, size);
}

// An empty stored name brings in the fixed font even with the stored flag set, and the stored size
// 9 is then given up along with it.
INSTANTIATE_TEST_SUITE_P(Cases, StartDisplayFont,
                         testing::Values(StartFontCase{"Stored", "DejaVu Sans", 13, true, false},
                                         StartFontCase{"NothingStored", "DejaVu Sans", 13, false,
                                                       true},
                                         StartFontCase{"StoredEmptyName", "", 9, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
