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
#include <functional>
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

// Typing and paging take turns, one side after another in each round, so that the machine's
// load falls on all of them alike.
struct ShownSides {
    BarePlainTextEdit bare;
    OurEditor noAids;
    EditorWithAids aids;
    BareShowingWhitespace bareWhitespace;
    ShownSides() {
        loadShown(bare);
        loadShown(noAids);
        loadShown(aids);
        loadShown(bareWhitespace);
    }
};

template <class Side> Turn turnOf(const char* name, Side& side, std::function<void(Side&)> prepare,
                                  std::function<void(Side&)> measured) {
    return {name, prepare ? std::function<void()>([&side, prepare] { prepare(side); }) : nullptr,
            [&side, measured] { measured(side); }};
}

// A key until the text area has painted it, as a screen gets it; what it leaves behind is
// handled off the clock, before the next.
template <class Side> void typeKey(Side& side) {
    untilPainted(*scrollAreaOf(side.widget),
                 [&side] { pressKey(side.widget, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });
}

template <class Side> void settleSide(Side&) {
    settle();
}

template <class Side> bool typedAll(Side& side, qint64 keys) {
    return side.caret() == keys && side.length() == decoded().size() + side.caret();
}

void BM_TypeAtStart(benchmark::State& state) {
    ShownSides s;
    takeTurns(state, "typing at the start",
              {turnOf<BarePlainTextEdit>("bare", s.bare, settleSide<BarePlainTextEdit>,
                                         typeKey<BarePlainTextEdit>),
               turnOf<OurEditor>("noaids", s.noAids, settleSide<OurEditor>, typeKey<OurEditor>),
               turnOf<EditorWithAids>("aids", s.aids, settleSide<EditorWithAids>,
                                      typeKey<EditorWithAids>)});
    const qint64 keys = state.iterations() + 1; // the warm-up round types too
    if (!typedAll(s.bare, keys) || !typedAll(s.noAids, keys) || !typedAll(s.aids, keys))
        state.SkipWithError("the typed characters did not all land at the start");
}

// One line of 5 MB, wrapped: the aids look only at what is in sight of it.
const QByteArray& singleLine() {
    static const QByteArray line = [] {
        QByteArray b = sourceBytes<TextBytes>();
        b.replace('\n', ' ');
        return b;
    }();
    return line;
}

void BM_TypeIntoOneLongLine(benchmark::State& state) {
    const QString text = QString::fromUtf8(singleLine());
    BarePlainTextEdit bare;
    EditorWithAids aids;
    showSide(bare);
    showSide(aids);
    bare.load(singleLine(), text);
    aids.load(singleLine(), text);
    paintView(bare.widget);
    paintView(aids.widget);
    QApplication::processEvents();
    takeTurns(state, "typing into one 5 MB line",
              {turnOf<BarePlainTextEdit>("bare", bare, settleSide<BarePlainTextEdit>,
                                         typeKey<BarePlainTextEdit>),
               turnOf<EditorWithAids>("aids", aids, settleSide<EditorWithAids>,
                                      typeKey<EditorWithAids>)});
    if (aids.lineCount() != 1 || aids.caret() != bare.caret() || aids.length() != bare.length())
        state.SkipWithError("the keys did not land alike");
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

template <class Side> void toTop(Side& side) {
    pressKey(side.widget, Qt::Key_Home, Qt::ControlModifier);
    paintView(side.widget);
}

template <class Side> void pageDown100(Side& side) {
    for (int i = 0; i < 100; ++i) {
        pressKey(side.widget, Qt::Key_PageDown);
        paintView(side.widget);
    }
}

void BM_PageDown100(benchmark::State& state) {
    ShownSides s;
    takeTurns(state, "100 PageDowns",
              {turnOf<BarePlainTextEdit>("bare", s.bare, toTop<BarePlainTextEdit>,
                                         pageDown100<BarePlainTextEdit>),
               turnOf<OurEditor>("noaids", s.noAids, toTop<OurEditor>, pageDown100<OurEditor>),
               turnOf<EditorWithAids>("aids", s.aids, toTop<EditorWithAids>,
                                      pageDown100<EditorWithAids>),
               turnOf<BareShowingWhitespace>("barewhitespace", s.bareWhitespace,
                                             toTop<BareShowingWhitespace>,
                                             pageDown100<BareShowingWhitespace>)});
    if (s.aids.caretLine() < 100 * 10 || s.bare.caretLine() < 100 * 10)
        state.SkipWithError("the pages did not go down");
}

void BM_BareLoad(benchmark::State& s) { loadToFirstPaint<BarePlainTextEdit>(s); }
void BM_NoAidsLoad(benchmark::State& s) { loadToFirstPaint<OurEditor>(s); }
void BM_AidsLoad(benchmark::State& s) { loadToFirstPaint<EditorWithAids>(s); }
void BM_BareCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<BarePlainTextEdit>(s); }
void BM_NoAidsCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<OurEditor>(s); }
void BM_AidsCtrlEndAfterLoad(benchmark::State& s) { ctrlEndAfterLoad<EditorWithAids>(s); }

BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_NoAidsLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AidsLoad)->Unit(benchmark::kMillisecond)->MinTime(2);
// The load before each jump is off the clock, so the count of runs is fixed.
BENCHMARK(BM_BareCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NoAidsCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AidsCtrlEndAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TypeAtStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_PageDown100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_TypeIntoOneLongLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv, [] { printTextSize("text", bytes()); },
        {{"every aid: load to first paint / bare", "BM_AidsLoad", "BM_BareLoad", "at most 1.2"},
         {"no aid: load to first paint / bare", "BM_NoAidsLoad", "BM_BareLoad",
          "for information"},
         {"every aid: typing at the start / bare", "typing at the start/aids", "typing at the start/bare",
          "at most 1.5"},
         {"no aid: typing at the start / bare", "typing at the start/noaids", "typing at the start/bare",
          "for information"},
         {"every aid: typing into one 5 MB line / bare", "typing into one 5 MB line/aids",
          "typing into one 5 MB line/bare", "at most 1.5"},
         {"every aid: Ctrl+End after load / bare", "BM_AidsCtrlEndAfterLoad",
          "BM_BareCtrlEndAfterLoad", "at most 2"},
         {"no aid: Ctrl+End after load / bare", "BM_NoAidsCtrlEndAfterLoad",
          "BM_BareCtrlEndAfterLoad", "for information"},
         {"every aid: 100 PageDowns / bare", "100 PageDowns/aids", "100 PageDowns/bare",
          "at most 1.5"},
         {"no aid: 100 PageDowns / bare", "100 PageDowns/noaids", "100 PageDowns/bare",
          "for information"},
         {"bare showing whitespace: 100 PageDowns / bare", "100 PageDowns/barewhitespace",
          "100 PageDowns/bare", "for information"},
         {"every aid: 100 PageDowns / bare showing whitespace", "100 PageDowns/aids",
          "100 PageDowns/barewhitespace", "for information"}});
}
