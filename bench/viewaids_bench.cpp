// The programmer's aids on a 5 MB source text: the editor with every aid on (line numbers,
// the current line's band, bracket marks, whitespace marks, one step of zoom) and with none,
// each against a bare QPlainTextEdit holding the same text at the same size and font, in the
// same run: load to first paint, typing at the start, Ctrl+End right after a load, 100
// PageDowns. Each step paints the whole view, gutter included.
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewdriver.h"

#include <benchmark/benchmark.h>
#include <type_traits>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

struct EditorWithAids : OurEditor {
    EditorWithAids() {
        widget.setLineNumbersShown(true);
        widget.setCurrentLineShown(true);
        widget.setBracketMarksShown(true);
        widget.setWhitespaceShown(true);
    }
};

// Bare Qt drawing tabs and spaces as the editor's whitespace marks do, to tell Qt's own cost of
// them from the editor's.
struct BareShowingWhitespace : BarePlainTextEdit {
    BareShowingWhitespace() {
        QTextOption option = widget.document()->defaultTextOption();
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces);
        widget.document()->setDefaultTextOption(option);
    }
};

// The zoom is a step of the display font; the bare view is given the zoomed size itself, so
// both draw text of one size. Shown at the common size with the keyboard focus in the view.
template <class Side> void showSide(Side& side) {
    showFocused(side.widget);
    if constexpr (std::is_same_v<Side, EditorWithAids>) {
        side.widget.zoomIn();
    } else {
        QWidget* view = keyTarget(side.widget);
        QFont zoomed = view->font();
        zoomed.setPointSizeF(zoomed.pointSizeF() + 1);
        if constexpr (std::is_base_of_v<BarePlainTextEdit, Side>)
            view->setFont(zoomed);
        else
            side.widget.setDefaultFont(zoomed);
    }
    QApplication::processEvents();
}

// The whole view: its text area and what lies beside it.
void paintView(QWidget& w) {
    if (QAbstractScrollArea* area = scrollAreaOf(w))
        area->repaint();
}

template <class Side> void loadShown(Side& side) {
    showSide(side);
    side.load(bytes(), decoded());
    paintView(side.widget);
    QApplication::processEvents();
}

template <class Side> void loadToFirstPaint(benchmark::State& state) {
    Side side;
    showSide(side);
    for (auto _ : state) {
        side.load(bytes(), decoded());
        paintView(side.widget);
    }
    if (side.length() != decoded().size())
        state.SkipWithError("the text shown is not the one loaded");
}

// What the aids leave to the event loop (the marks after an edit) runs within each key.
template <class Side> void typeAtStart(benchmark::State& state) {
    Side side;
    loadShown(side);
    for (auto _ : state) {
        pressKey(side.widget, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::processEvents();
        paintView(side.widget);
    }
    if (side.caret() != state.iterations() || side.length() != decoded().size() + side.caret())
        state.SkipWithError("the typed characters did not all land at the start");
}

template <class Side> void ctrlEndAfterLoad(benchmark::State& state) {
    Side side;
    showSide(side);
    for (auto _ : state) {
        state.PauseTiming();
        side.load(bytes(), decoded());
        state.ResumeTiming();
        pressKey(side.widget, Qt::Key_End, Qt::ControlModifier);
        paintView(side.widget);
        QApplication::processEvents();
    }
    if (side.caret() != side.length() || side.topLine() < side.lineCount() - 50)
        state.SkipWithError("the view did not end at the text's end");
}

template <class Side> void pageDown100(benchmark::State& state) {
    Side side;
    loadShown(side);
    for (auto _ : state) {
        state.PauseTiming();
        pressKey(side.widget, Qt::Key_Home, Qt::ControlModifier);
        paintView(side.widget);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            pressKey(side.widget, Qt::Key_PageDown);
            paintView(side.widget);
        }
    }
    if (side.caretLine() < 100 * 10)
        state.SkipWithError("the pages did not go down");
}

void BM_BareLoad(benchmark::State& s) { loadToFirstPaint<BarePlainTextEdit>(s); }
void BM_NoAidsLoad(benchmark::State& s) { loadToFirstPaint<OurEditor>(s); }
void BM_AidsLoad(benchmark::State& s) { loadToFirstPaint<EditorWithAids>(s); }
void BM_BareTypeAtStart(benchmark::State& s) { typeAtStart<BarePlainTextEdit>(s); }
void BM_NoAidsTypeAtStart(benchmark::State& s) { typeAtStart<OurEditor>(s); }
void BM_AidsTypeAtStart(benchmark::State& s) { typeAtStart<EditorWithAids>(s); }
void BM_BareCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<BarePlainTextEdit>(s); }
void BM_NoAidsCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<OurEditor>(s); }
void BM_AidsCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<EditorWithAids>(s); }
void BM_BarePageDown100(benchmark::State& s) { pageDown100<BarePlainTextEdit>(s); }
void BM_NoAidsPageDown100(benchmark::State& s) { pageDown100<OurEditor>(s); }
void BM_AidsPageDown100(benchmark::State& s) { pageDown100<EditorWithAids>(s); }
void BM_BareWhitespacePageDown100(benchmark::State& s) { pageDown100<BareShowingWhitespace>(s); }

BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NoAidsLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AidsLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BareTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_NoAidsTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_AidsTypeAtStart)->Unit(benchmark::kMillisecond)->MinTime(1);
// The load before each jump is off the clock, so the count of runs is fixed.
BENCHMARK(BM_BareCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NoAidsCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AidsCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BarePageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_NoAidsPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_AidsPageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_BareWhitespacePageDown100)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv, [] { printTextSize("text", bytes()); },
        {{"every aid: load to first paint / bare", "BM_AidsLoad", "BM_BareLoad", "at most 1.2"},
         {"no aid: load to first paint / bare", "BM_NoAidsLoad", "BM_BareLoad",
          "for information"},
         {"every aid: typing at the start / bare", "BM_AidsTypeAtStart", "BM_BareTypeAtStart",
          "at most 1.5"},
         {"no aid: typing at the start / bare", "BM_NoAidsTypeAtStart", "BM_BareTypeAtStart",
          "for information"},
         {"every aid: Ctrl+End after load / bare", "BM_AidsCtrlEndAfterLoad",
          "BM_BareCtrlEndAfterLoad", "at most 2"},
         {"no aid: Ctrl+End after load / bare", "BM_NoAidsCtrlEndAfterLoad",
          "BM_BareCtrlEndAfterLoad", "for information"},
         {"every aid: 100 PageDowns / bare", "BM_AidsPageDown100", "BM_BarePageDown100",
          "at most 1.5"},
         {"no aid: 100 PageDowns / bare", "BM_NoAidsPageDown100", "BM_BarePageDown100",
          "for information"},
         {"bare showing whitespace: 100 PageDowns / bare", "BM_BareWhitespacePageDown100",
          "BM_BarePageDown100", "for information"},
         {"every aid: 100 PageDowns / bare showing whitespace", "BM_AidsPageDown100",
          "BM_BareWhitespacePageDown100", "for information"}});
}
