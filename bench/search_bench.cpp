// Cost of the search commands on a 5 MB source-like text, each against the bare Qt operation a
// plain editor would use for the same job, measured in the same run; the ratios are printed at
// the end. In the real window, at 1, 2 and 5 MB in turns with QString::indexOf over the same
// text: Find of an absent word pressed in the find dialog, and Editor::findText alone.
#include "editor/editor.h"
#include "platform/prompter.h"
#include "search/findcommands.h"
#include "search/findsteps.h"
#include "search/matching.h"
#include "silentprompter.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include "windowsides.h"
#include <QAction>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Runs each search command and its plain Qt counterpart as separate benchmarks over one generated
// text, which is built on first use and shared by them all. Loading and resetting an editor
// happens before the loop or with the clock paused, so that the figures hold only the command. The
// window benchmark builds its own texts by size and lets its three sides take turns inside one
// run. Finally main pairs the results by name, so a renamed benchmark or side must be renamed
// there too.
constexpr qsizetype TextBytes = 5'000'000;
// A pointer to the function, not the text: decoded() builds the string on its first call and
// returns the same one afterwards. The text is plain ASCII, so it has 5,000,000 characters, one
// for each byte.
constexpr auto decoded = &sourceString<TextBytes>;

// Neither this word nor the @ below occurs in any line shape of sourceText, so a search has to run
// through the whole text before it can give up.
const QString kAbsentWord = QStringLiteral("qzxwv");
const QString kAbsentChar = QStringLiteral("@");
const QString kReplaced = QStringLiteral("value");
// One character longer than the word it replaces, so the text grows with each match, and it does
// not contain that word, so a replaced place cannot match again.
const QString kReplacement = QStringLiteral("amount");

void BM_QStringIndexOfAbsentWord(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decoded().indexOf(kAbsentWord, 0, Qt::CaseInsensitive));
}

void BM_FindDownwardAbsentWord(benchmark::State& state) {
    Editor editor;
    editor.setText(decoded());
    // Set once, before the loop: the passes are alike only as long as a failed search leaves the
    // selection alone.
    editor.setSelStart(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(findDownward(editor, kAbsentWord, {}));
}

void BM_QTextDocumentFindBackwardAbsentChar(benchmark::State& state) {
    QTextDocument document(decoded());
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // find returns a new cursor and leaves end where it is, so each pass scans the whole text
    // again from its end.
    for (auto _ : state)
        benchmark::DoNotOptimize(document.find(kAbsentChar, end, QTextDocument::FindBackward));
}

void BM_FindBackwardAbsentChar(benchmark::State& state) {
    Editor editor;
    editor.setText(decoded());
    editor.setSelStart(editor.length());
    for (auto _ : state)
        benchmark::DoNotOptimize(FindBackward(editor, kAbsentChar, {}));
}

// What a bare Qt editor would do: the text out, replaced as a string, and put back.
void BM_QtReplaceByString(benchmark::State& state) {
    QPlainTextEdit edit;
    showAt400x300(edit);
    for (auto _ : state) {
        state.PauseTiming();
        // The pass before left no "value" in the widget; without this reload the later passes
        // would have nothing to replace.
        edit.setPlainText(decoded());
        state.ResumeTiming();
        QString text = edit.toPlainText();
        text.replace(kReplaced, kReplacement, Qt::CaseInsensitive);
        edit.setPlainText(text);
    }
}

// The commands work on the other members through references and a captured this, so the object
// must stay where it was made. They are declared last and so destroyed first, while the editor,
// prompter and search state still exist. Both editors handed to FindSides are the same one.
struct ReplaceAllRun {
    Editor editor;
    SilentPrompter prompter;
    SearchState search;
    bool findToTop = true;
    FindCommands commands{search, prompter,
                          FindSides{editor, [this]() -> Editor& { return editor; }}, findToTop,
                          [](const std::function<void()>& command) { command(); }};

    ReplaceAllRun() { showAt400x300(editor); }
    void load() {
        editor.setText(decoded());
        editor.setSelStart(0);
    }
    // Call load() first: it brings back the words to replace and puts the caret at 0, which suits
    // the downward direction asked for here.
    void replaceAll() { commands.replace({kReplaced, kReplacement, frDown | frReplaceAll}); }
};

void BM_ReplaceAll(benchmark::State& state) {
    ReplaceAllRun run;
    for (auto _ : state) {
        state.PauseTiming();
        run.load();
        state.ResumeTiming();
        run.replaceAll();
    }
}

// Times a single undo() after a full Replace All; the load and the replacing are done with the
// clock paused.
void BM_ReplaceAllUndo(benchmark::State& state) {
    ReplaceAllRun run;
    for (auto _ : state) {
        state.PauseTiming();
        run.load();
        run.replaceAll();
        state.ResumeTiming();
        run.editor.undo();
    }
}

// The bracket at the start, its partner at the end.
const QString& bracketed() {
    static const QString text = u'[' + decoded() + u']';
    return text;
}

void BM_QtScanOfPlainText(benchmark::State& state) {
    QPlainTextEdit edit;
    edit.setPlainText(bracketed());
    for (auto _ : state) {
        const QString text = edit.toPlainText();
        int depth = 0;
        qsizetype at = -1;
        // Starts behind the opening bracket with depth 0, since the text has pairs of its own, as
        // in weights[i]. In "[a[i]]" the bracket at 2 raises depth to 1, the one at 4 lowers it to
        // 0, and the one at 5 meets 0 and is the partner.
        for (qsizetype i = 1; i < text.size() && at < 0; ++i) {
            if (text[i] == u'[')
                ++depth;
            else if (text[i] == u']' && depth-- == 0)
                at = i;
        }
        benchmark::DoNotOptimize(at);
    }
}

void BM_GoToMatchingBracketFarEnd(benchmark::State& state) {
    Editor editor;
    editor.setText(bracketed());
    for (auto _ : state) {
        // The command moves the selection to the far end, so each pass must select the opening
        // bracket again.
        editor.setSelStart(0);
        editor.setSelLength(1);
        GoToMatchingBracket(editor);
    }
    if (editor.selStart() != editor.length() - 1)
        state.SkipWithError("the partner was not found");
}

// The word is searched case-blind, as the find dialog does by default, from the start.
void BM_WindowFindAbsentWord(benchmark::State& state) {
    const QByteArray& bytes = sourceBytesOf(state.range(0) * 1'000'000);
    const QString text = QString::fromUtf8(bytes);
    BenchWindow window;
    window.open(benchFile(QStringLiteral("searched.c"), bytes));
    window.form.ui().Find1->trigger();
    FindDialogListener* dialog = window.prompter.findDialog;
    if (!dialog || window.right.length() != text.size()) {
        state.SkipWithError("the window did not open the file and its find dialog");
        return;
    }
    const FindEvent press{FindDialogKind::Find, kAbsentWord, frDown};
    // Both results start at 0, which would be a match at the first character, so the check for -1
    // below also fails if a side never ran.
    qsizetype found = 0;
    int foundByEditor = 0;
    // The label and the side's name form the names used in main: an argument of 2 gives "find 2
    // MB", and its first side "find 2 MB/window".
    takeTurns(
        state, "find " + std::to_string(state.range(0)) + " MB",
        {{"window", settle, [&] { dialog->findNext(press); }},
         {"findText", nullptr,
          [&] { foundByEditor = window.right.findText(kAbsentWord, 0, -1, {}); }},
         {"indexOf", nullptr, [&] { found = text.indexOf(kAbsentWord, 0, Qt::CaseInsensitive); }}});
    // A press that did nothing would also find nothing, and quickly; LastFindText shows that the
    // word did reach the search.
    if (found != -1 || foundByEditor != -1 || window.right.selStart() != 0 ||
        window.right.selLength() != 0 || window.form.search().LastFindText != kAbsentWord ||
        window.prompter.asked)
        state.SkipWithError("the find did not search for the word and find nothing");
}

BENCHMARK(BM_WindowFindAbsentWord)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->ArgName("MB")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
BENCHMARK(BM_QStringIndexOfAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDownwardAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocumentFindBackwardAbsentChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackwardAbsentChar)->Unit(benchmark::kMillisecond);
// With a fixed count the library does not add passes to fill its minimum time; each pass here also
// loads 5 MB off the clock.
BENCHMARK(BM_QtReplaceByString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllUndo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QtScanOfPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoToMatchingBracketFarEnd)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            printTextSize("text", sourceBytes<TextBytes>());
            // Counted without regard to case, as the string replace does it: four of the seven
            // line shapes hold the word once.
            std::printf("Replace All: %lld matches of \"%s\"\n",
                        qlonglong(decoded().count(kReplaced, Qt::CaseInsensitive)),
                        qPrintable(kReplaced));
        },
        {{"window: Find absent word, 1 MB / QString::indexOf", "find 1 MB/window",
          "find 1 MB/indexOf", "at most 1.5"},
         {"window: Find absent word, 2 MB / QString::indexOf", "find 2 MB/window",
          "find 2 MB/indexOf", "at most 1.5"},
         {"window: Find absent word, 5 MB / QString::indexOf", "find 5 MB/window",
          "find 5 MB/indexOf", "at most 1.5"},
         {"window: Editor::findText, 1 MB / QString::indexOf", "find 1 MB/findText",
          "find 1 MB/indexOf", "at most 2"},
         {"window: Editor::findText, 2 MB / QString::indexOf", "find 2 MB/findText",
          "find 2 MB/indexOf", "at most 2"},
         {"window: Editor::findText, 5 MB / QString::indexOf", "find 5 MB/findText",
          "find 5 MB/indexOf", "at most 2"},
         {"find absent word / QString::indexOf", "BM_FindDownwardAbsentWord",
          "BM_QStringIndexOfAbsentWord", "at most 2"},
         {"backward one char / QTextDocument::find", "BM_FindBackwardAbsentChar",
          "BM_QTextDocumentFindBackwardAbsentChar", "at most 1.2"},
         {"Replace All / string replace", "BM_ReplaceAll", "BM_QtReplaceByString", "at most 1.5"},
         {"its undo / string replace", "BM_ReplaceAllUndo", "BM_QtReplaceByString", "at most 1.5"},
         {"matching bracket / toPlainText scan", "BM_GoToMatchingBracketFarEnd",
          "BM_QtScanOfPlainText", "at most 1.5"}});
}
