// Cost of switching between two modified 1 MB pads through Pads::showPad (stash the shown pad to
// its swap file, load the other from its swap file), against the plain work it is made of: one
// setPlainText of the text into a bare Qt control and one safe write of its bytes, measured in
// the same run. Once with the edits and carets at the start of the texts, against QTextEdit;
// once with them on the last lines, so that each switch brings the view to the end of a text,
// painted after each switch and against QPlainTextEdit. And in the real window, in turns with a
// bare QPlainTextEdit window: the Pads menu's switch between two such pads, caret at the end,
// to the first paint, its whole-text layouts counted; the bare side writes the shown text to
// its file with fsync, reads the other file, gives it to setPlainText, goes to the end and
// paints.
#include "editor/editor.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "quietview.h"
#include "settings/options.h"
#include "silentprompter.h"
#include "views/displayfont.h"

#include "support/layoutcount.h"
#include "ratioreport.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include "windowsides.h"
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr qsizetype TextBytes = 1'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

template <class Edit> void setPlainTextAndWrite(benchmark::State& state, bool paint) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baseline.c"));
    Edit edit;
    showFocused(edit);
    for (auto _ : state) {
        edit.setPlainText(decoded());
        systemFileSystem().writeFile(path, bytes());
        if (paint)
            paintNow(edit);
    }
}

void BM_SetPlainTextAndWrite(benchmark::State& state) {
    setPlainTextAndWrite<QTextEdit>(state, false);
}

void BM_PlainTextEditSetPlainTextWritePaint(benchmark::State& state) {
    setPlainTextAndWrite<QPlainTextEdit>(state, true);
}

const QString editLine = QStringLiteral("// edited\n");

enum class EditAt { Start, LastLine };

// Returns the caret after the edit, which stays where the edit left it.
int editPad(Editor& editor, EditAt at) {
    editor.setSelStart(at == EditAt::Start ? 0 : editor.lineIndex(editor.lineCount() - 2));
    editor.setSelText(editLine);
    return editor.selStart();
}

void switchBetweenEditedPads(benchmark::State& state, EditAt at) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.c"));
    const QString second = dir.filePath(QStringLiteral("second.c"));
    if (!dir.isValid() || !writeFile(first, bytes()) ||
        !writeFile(second, sourceText(TextBytes, 7))) {
        state.SkipWithError("cannot write the two files");
        return;
    }
    Editor right;
    Editor left;
    showFocused(right);
    SilentPrompter prompter;
    Options options;
    FileDialogState dialogs;
    QuietView view(options);
    Pads pads(
        PadsDeps{right, left, systemFileSystem(), prompter, options, dialogs, view, systemClock()});
    const bool paint = at == EditAt::LastLine;

    try {
        // Load each file as the history does, then make an edit so that it has changes to park;
        // leaving a pad keeps its caret and view position for its return.
        int caretOfFirst = 0;
        for (const QString& name : {first, second}) {
            pads.stashCurrentPad();
            pads.switchToPad(name, ViewPosition{});
            const int caret = editPad(right, at);
            if (name == first)
                caretOfFirst = caret;
        }
        // One untimed switch, checked: the first pad comes back from its swap file, edit, caret
        // and view included.
        pads.showPad(2);
        QString expected = decoded();
        expected.insert(caretOfFirst - editLine.size(), editLine);
        if (pads.currentFile() != first || !right.modified() || right.text() != expected ||
            right.selStart() != caretOfFirst || !QFile::exists(swapFileName(first)) ||
            !QFile::exists(swapFileName(second))) {
            state.SkipWithError("the switch did not bring back the first pad from its swap file");
            return;
        }
        // Some fifty lines fit the view.
        if (at == EditAt::LastLine && right.firstVisibleLine() < right.lineCount() - 50) {
            state.SkipWithError("the switch did not bring back the view at the end");
            return;
        }
        for (auto _ : state) {
            pads.showPad(2);
            if (paint)
                paintNow(right);
        }
    } catch (const CommandError& error) {
        state.SkipWithError(qPrintable(error.message()));
        return;
    }
    if (prompter.asked)
        state.SkipWithError("a switch asked the user something");
    state.counters["swap_bytes"] = double(QFile(swapFileName(first)).size());
}

void BM_PadsShowPadSwitch(benchmark::State& state) {
    switchBetweenEditedPads(state, EditAt::Start);
}

void BM_PadsShowPadSwitchCaretAtEnd(benchmark::State& state) {
    switchBetweenEditedPads(state, EditAt::LastLine);
}

// What a bare editor does to park a text and show another: the shown text saved with fsync,
// the other file read and shown at its end.
struct BareSwitch {
    BareWindow& bare;
    QString files[2];
    int shown = 0;

    void saveShown() {
        QFile file(files[shown]);
        const QByteArray text = bare.edit.toPlainText().toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush() ||
            ::fsync(file.handle()) != 0)
            qFatal("cannot write %s", qPrintable(files[shown]));
    }
    void showOther() {
        shown = 1 - shown;
        QFile file(files[shown]);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(files[shown]));
        bare.edit.setPlainText(QString::fromUtf8(file.readAll()));
        bare.edit.moveCursor(QTextCursor::End);
    }
};

// Two 1 MB files opened in the window, each edited on its last line with the caret at the end;
// each switch goes through the Pads menu to the other pad and is painted.
void BM_WindowPadSwitchCaretAtEnd(benchmark::State& state) {
    const QString first = benchFile(QStringLiteral("first.c"), bytes());
    const QString second = benchFile(QStringLiteral("second.c"), sourceText(TextBytes, 7));
    BenchWindow window;
    Editor& right = window.right;
    for (const QString& name : {first, second}) {
        window.open(name);
        keyClick(Qt::Key_End, Qt::ControlModifier);
        keyClick(Qt::Key_X);
    }
    QAction& otherPad = *window.form.ui().PFilemenu[1];
    BareWindow bare(window.view().font());
    BareSwitch bareSwitch{bare,
                          {benchFile(QStringLiteral("bare-first.c"), bytes()),
                           benchFile(QStringLiteral("bare-second.c"), sourceText(TextBytes, 7))}};
    bare.edit.setPlainText(decoded());

    {
        WholeTextLayouts one(window.view(), *window.right.document());
        untilPainted(window.view(), [&] { otherPad.trigger(); });
        settle();
        std::printf("window switch: %d whole-text layouts (text put in %d, widths %s)\n",
                    one.total(), one.textPutIn, qPrintable(one.widthTrail()));
    }
    // Some fifty lines fit the view; the last of them is the text's last line.
    const auto atEnd = [&] {
        return right.modified() && right.selStart() == right.length() &&
               right.firstVisibleLine() >= right.lineCount() - 50;
    };
    if (window.form.pads().currentFile() != first || !atEnd() ||
        right.length() != decoded().size() + 1 || !QFile::exists(swapFileName(second))) {
        state.SkipWithError("the switch did not bring back the first pad at its end");
        return;
    }
    WholeTextLayouts layouts(window.view(), *window.right.document());
    int switches = 0;
    takeTurns(state, "switch caret at end",
              {{"window", settle,
                [&] {
                    ++switches;
                    untilPainted(window.view(), [&] { otherPad.trigger(); });
                }},
               {"bare", settle, [&] {
                    untilPainted(bare.edit, [&] {
                        bareSwitch.saveShown();
                        bareSwitch.showOther();
                    });
                }}});
    settle();
    state.counters["layouts"] = double(layouts.total()) / switches;
    if (!atEnd() || window.prompter.asked)
        state.SkipWithError("a switch lost the pad's end or asked the user something");
}

// All figures swing with the machine's load (the write ends in fsync): the median of five runs
// goes into the ratio.
void medianOfFive(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SetPlainTextAndWrite)->Apply(medianOfFive);
BENCHMARK(BM_PadsShowPadSwitch)->Apply(medianOfFive);
BENCHMARK(BM_PlainTextEditSetPlainTextWritePaint)->Apply(medianOfFive);
BENCHMARK(BM_PadsShowPadSwitchCaretAtEnd)->Apply(medianOfFive);
BENCHMARK(BM_WindowPadSwitchCaretAtEnd)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv, [] { printTextSize("each pad", bytes()); },
        {{"showPad switch / setPlainText + write", "BM_PadsShowPadSwitch",
          "BM_SetPlainTextAndWrite", "at most 2.5"},
         {"switch, caret at end / QPlainTextEdit", "BM_PadsShowPadSwitchCaretAtEnd",
          "BM_PlainTextEditSetPlainTextWritePaint", "at most 1.5"},
         {"window: pad switch, caret at end / QPlainTextEdit", "switch caret at end/window",
          "switch caret at end/bare", "at most 1.20"}});
}
