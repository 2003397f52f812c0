// A text put in is laid out once: the viewport has its final width before the text goes in,
// whether the text needs a vertical scroll bar or not, wrapped or not.
#include "editortesting.h"
#include "support/layoutcount.h"

#include <QScrollBar>

namespace {

QString linesOf(int count, int width) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString(width, u'x') + u'\n';
    return text;
}

struct LayoutCase {
    const char* name;
    QString text;
    bool wraps;
};

class OneLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OneLayout, WhenTheTextGoesIn) {
    Editor e;
    e.setWordWrap(GetParam().wraps);
    showLaidOut(e, QSize(1000, 700));
    for (const bool load : {false, true}) {
        e.clear();
        QApplication::processEvents();
        WholeTextLayouts layouts(*e.view(), *e.document());
        if (load)
            e.loadBytes(GetParam().text.toUtf8());
        else
            e.setText(GetParam().text);
        QApplication::processEvents();
        EXPECT_EQ(layouts.total(), 1) << layouts.widths.join(" ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OneLayout,
    ::testing::Values(LayoutCase{"ManyLines", linesOf(3000, 40), false},
                      LayoutCase{"ManyLinesWrapped", linesOf(3000, 40), true},
                      LayoutCase{"LongWrappedLine", QString(40'000, u'x'), true},
                      LayoutCase{"FewLines", linesOf(5, 40), false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
