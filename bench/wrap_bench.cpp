// Cost of switching word wrap on and off on a 5 MB plain pad through the Word Wrap command
// (Wordwrap1Click with the window's refreshes: caret position text and format rectangle),
// against a bare QPlainTextEdit doing the same in the same run: its wrap mode and horizontal
// scroll bar switched, the caret put at the start, painted after each switch. And in the real
// window, in turns with a bare QPlainTextEdit window of the same size and font: the Word Wrap
// command on a file of one 4 MB line, on and then off, each to its first paint, against the bare
// control switching its wrap mode.
#include "editor/caretpos.h"
#include "editor/editor.h"
#include "pads/padsview.h"
#include "views/formatrect.h"
#include "views/wordwrap.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include "windowsides.h"
#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TextBytes = 5'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// What the window does after a switch: the caret position text and the format rectangles.
struct WindowRefreshes : PadsView {
    Editor& right;
    Editor& left;
    QString caretText;
    WindowRefreshes(Editor& r, Editor& l) : right(r), left(l) {}
    void padTableChanged() override {}
    void padTabsChanged() override {}
    void fileModeChanged(bool) override {}
    void setSaveDue(bool) override {}
    void showRightStatus() override {}
    void showLeftStatus() override {}
    void updateFormatRect() override { UpdateFormatRect(right, left, false); }
    void resetEditor(Editor&) override {}
    void historyChanged() override {}
    void showCaretPos() override { caretText = caretPositionText(right); }
};

void BM_PlainTextEditSwitchWrap(benchmark::State& state) {
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(decoded());
    showFocused(edit);
    for (auto _ : state) {
        for (bool wrap : {true, false}) {
            edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            edit.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
            edit.moveCursor(QTextCursor::Start);
            paintNow(edit);
        }
    }
}

void BM_Wordwrap1ClickOnAndOff(benchmark::State& state) {
    Editor right;
    Editor left;
    right.setWordWrap(false);
    right.loadBytes(bytes());
    showFocused(right);
    WindowRefreshes view(right, left);
    right.setSelStart(int(right.length() / 2));
    Wordwrap1Click(right, view);
    if (!right.wordWrap() || right.selStart() != 0 || right.length() != decoded().size() ||
        right.modified()) {
        state.SkipWithError("the switch did not keep the text at the caret's start");
        return;
    }
    Wordwrap1Click(right, view);
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Wordwrap1Click(right, view);
            paintNow(right);
        }
    }
    if (right.wordWrap() || view.caretText.isEmpty())
        state.SkipWithError("the switches did not end unwrapped");
}

// The same characters with every line break a space: one line, no break at its end.
const QByteArray& oneLine4MB() {
    static const QByteArray line = [] {
        QByteArray b = sourceText(4'000'000);
        b.replace('\n', ' ');
        return b;
    }();
    return line;
}

void BM_WindowWordWrapOneLine(benchmark::State& state) {
    BenchWindow window;
    window.open(benchFile(QStringLiteral("oneline.txt"), oneLine4MB()));
    settle();
    QAction& wordWrap = *window.form.ui().Wordwrap1;
    BareWindow bare(window.view().font());
    bare.edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.edit.setPlainText(QString::fromUtf8(oneLine4MB()));
    settle();
    if (window.right.wordWrap() || window.right.lineCount() != 1 ||
        window.right.length() != oneLine4MB().size()) {
        state.SkipWithError("the window did not open the line unwrapped");
        return;
    }
    // Each switch counts until its view has settled and is painted as it stays: a scroll bar
    // that comes or goes once events run, and the layout at the width it leaves, are the
    // switch's too.
    const auto settled = [](QAbstractScrollArea& area, const std::function<void()>& step) {
        untilPainted(area, step);
        settle();
        area.viewport()->repaint();
    };
    const auto bareWrap = [&](bool on) {
        settled(bare.edit, [&] {
            bare.edit.setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        });
    };
    const auto windowWrap = [&] { settled(window.view(), [&] { wordWrap.trigger(); }); };
    takeTurns(state, "wrap 4 MB line",
              {{"window on", settle, windowWrap},
               {"bare on", settle, [&] { bareWrap(true); }},
               {"window off", settle, windowWrap},
               {"bare off", settle, [&] { bareWrap(false); }}},
              0); // seconds of layout a switch: first-use costs are lost in it
    if (window.right.wordWrap() || window.right.modified() || window.prompter.asked ||
        window.right.length() != oneLine4MB().size())
        state.SkipWithError("the switches did not end unwrapped with the text as it was");
}

void medianOfFive(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PlainTextEditSwitchWrap)->Apply(medianOfFive);
BENCHMARK(BM_Wordwrap1ClickOnAndOff)->Apply(medianOfFive);
// Seconds a switch: a fixed count of rounds.
BENCHMARK(BM_WindowWordWrapOneLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         [] {
                             printTextSize("plain pad", bytes());
                             printTextSize("one-line file", oneLine4MB());
                         },
                         {{"word wrap on and off / QPlainTextEdit", "BM_Wordwrap1ClickOnAndOff",
                           "BM_PlainTextEditSwitchWrap", "at most 1.5"},
                          {"window: word wrap on, 4 MB line / QPlainTextEdit",
                           "wrap 4 MB line/window on", "wrap 4 MB line/bare on", "at most 1.2"},
                          {"window: word wrap off, 4 MB line / QPlainTextEdit",
                           "wrap 4 MB line/window off", "wrap 4 MB line/bare off", "at most 1.2"}});
}
