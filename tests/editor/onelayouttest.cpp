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

// Every aid of the view on, the zoom too: the gutter's width is known before the text goes in.
void showEveryAid(Editor& e) {
    e.setLineNumbersShown(true);
    e.setCurrentLineShown(true);
    e.setBracketMarksShown(true);
    e.setWhitespaceShown(true);
    e.zoomIn();
}

class OneLayout : public ::testing::TestWithParam<std::tuple<LayoutCase, bool>> {};

TEST_P(OneLayout, WhenTheTextGoesIn) {
    const auto& [layoutCase, aids] = GetParam();
    Editor e;
    e.setWordWrap(layoutCase.wraps);
    showLaidOut(e, QSize(1000, 700));
    if (aids)
        showEveryAid(e);
    for (const bool load : {false, true}) {
        e.clear();
        QApplication::processEvents();
        WholeTextLayouts layouts(*e.view(), *e.document());
        if (load)
            e.loadBytes(layoutCase.text.toUtf8());
        else
            e.setText(layoutCase.text);
        QApplication::processEvents();
        EXPECT_EQ(layouts.total(), 1) << layouts.widths.join(" ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OneLayout,
    ::testing::Combine(
        ::testing::Values(LayoutCase{"ManyLines", linesOf(3000, 40), false},
                          LayoutCase{"ManyLinesWrapped", linesOf(3000, 40), true},
                          LayoutCase{"LongWrappedLine", QString(40'000, u'x'), true},
                          LayoutCase{"FewLines", linesOf(5, 40), false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "EveryAid" : "");
    });

// A text replacing one whose count of lines has other digits: the gutter changes width, and
// the text going out is not laid out again for it. Those who follow the text hear of the new
// one only.
TEST(OneLayoutWithGutter, WhenTheGutterWidensOrNarrows) {
    for (const bool wraps : {false, true}) {
        Editor e;
        e.setWordWrap(wraps);
        showLaidOut(e, QSize(1000, 700));
        showEveryAid(e);
        e.setText(linesOf(50, 40));
        QApplication::processEvents();
        for (const int lines : {3000, 5, 12000, 50}) {
            WholeTextLayouts layouts(*e.view(), *e.document());
            int changes = 0;
            QObject listening;
            QObject::connect(&e, &Editor::textChanged, &listening, [&changes] { ++changes; });
            e.loadBytes(linesOf(lines, 40).toUtf8());
            QApplication::processEvents();
            EXPECT_EQ(layouts.total(), 1) << wraps << " " << lines << " "
                                          << layouts.widths.join(" ").toStdString();
            EXPECT_EQ(changes, 1) << wraps << " " << lines;
            EXPECT_EQ(e.lineCount(), lines + 1);
        }
    }
}

QByteArray rtfParagraphs(int count) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int i = 0; i < count; ++i)
        rtf += "line\\par\n";
    return rtf + "}";
}

// A rich pad's gutter takes the width of the RTF's count of paragraphs before the document is
// laid out, as a plain pad's does.
TEST(OneLayoutWithGutter, WhenRichTextGoesIn) {
    Editor e;
    e.setPlainTextMode(false);
    showLaidOut(e, QSize(1000, 700));
    showEveryAid(e);
    e.loadBytes(rtfParagraphs(50));
    QApplication::processEvents();
    for (const int paragraphs : {3000, 5, 120, 50}) {
        WholeTextLayouts layouts(*e.view(), *e.document());
        e.loadBytes(rtfParagraphs(paragraphs));
        QApplication::processEvents();
        EXPECT_EQ(layouts.total(), 1) << paragraphs << " " << layouts.widthTrail().toStdString();
        EXPECT_EQ(e.lineCount(), paragraphs);
    }
}

} // namespace
