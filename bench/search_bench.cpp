// Cost of the search commands on a 5 MB source-like text, each against the bare Qt operation a
// plain editor would use for the same job, measured in the same run; the ratios are printed at
// the end.
#include "editor/editor.h"
#include "platform/prompter.h"
#include "search/findcommands.h"
#include "search/findsteps.h"
#include "search/matching.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include <QPlainTextEdit>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Sets up matched pairs of benchmarks over one shared generated text, an editor command on one
// side and the plain Qt work for the same job on the other. The find and bracket pairs prepare
// their text once before the timed loop, since those runs leave it unchanged. The replace pairs
// change the text, so each iteration reloads it with the clock paused. The table in main then
// joins the benchmarks by name into ratios, with the replace baseline serving both Replace All and
// its undo.
constexpr qsizetype TextBytes = 5'000'000;
constexpr auto decoded = &sourceString<TextBytes>;

// Neither this word nor the character below occurs in the generated lines, so a search can't stop
// early and has to cover the whole text.
const QString kAbsentWord = QStringLiteral("qzxwv");
const QString kAbsentChar = QStringLiteral("@");
const QString kReplaced = QStringLiteral("value");
// One character longer than the word it replaces, so each match shifts the text after it. It
// doesn't contain that word either, so a second pass over the same text would find nothing to
// replace.
const QString kReplacement = QStringLiteral("amount");

// Replace All asks nothing of the user.
struct NoPrompter : Prompter {
    // Cancel here and the empty results below are returned at once, so a command never waits on a
    // window while it is timed.
    MessageButton ask(const MessageRequest&) override { return MessageButton::Cancel; }
    std::optional<QString> chooseFileToOpen(const FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFileToSave(const FileDialogRequest&) override { return {}; }
    QString enterNumber(const NumberRequest&) override { return {}; }
    std::optional<FilterEditResult> editFilters(const FilterEditRequest&) override { return {}; }
    std::optional<TemplatePickResult> pickTemplate(const TemplatePickRequest&) override {
        return {};
    }
    void showFindDialog(FindDialogListener&) override {}
    void showReplaceDialog(FindDialogListener&) override {}
    void closeFindDialog() override {}
    void setFindDialogText(const QString&) override {}
    std::optional<PrintChoice> askPrint(const PrintRequest&) override { return {}; }
    void setUpPage(QPrinter*) override {}
};

void BM_QStringIndexOfAbsentWord(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(decoded().indexOf(kAbsentWord, 0, Qt::CaseInsensitive));
}

void BM_FindDownwardAbsentWord(benchmark::State& state) {
    Editor editor;
    editor.setText(decoded());
    // A downward search runs from the caret, so it has to stand at 0 for the search to cover the
    // same text as the indexOf baseline.
    editor.setSelStart(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(findDownward(editor, kAbsentWord, {}));
}

void BM_QTextDocumentFindBackwardAbsentChar(benchmark::State& state) {
    QTextDocument document(decoded());
    QTextCursor end(&document);
    // A new cursor stands at position 0, where a backward search would have nothing to look
    // through. Moving it to the end makes find walk the whole document.
    end.movePosition(QTextCursor::End);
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
    // The same window size as in ReplaceAllRun, so both sides of the ratio carry the cost of a
    // shown view of equal extent.
    showAt400x300(edit);
    for (auto _ : state) {
        state.PauseTiming();
        edit.setPlainText(decoded());
        state.ResumeTiming();
        // Taking the text out and putting it back are both timed, because they are part of the job
        // for a bare control.
        QString text = edit.toPlainText();
        text.replace(kReplaced, kReplacement, Qt::CaseInsensitive);
        edit.setPlainText(text);
    }
}

// The editor, prompter, search state and flag are declared before commands because its initializer
// uses them, and members are built in declaration order. The lambda holds this, so a run must stay
// where it was built and not be copied or moved.
struct ReplaceAllRun {
    Editor editor;
    NoPrompter prompter;
    SearchState search;
    bool findToTop = true;
    // Both members of FindSides lead to the one editor, and the last argument runs a command
    // directly, with nothing wrapped around it.
    FindCommands commands{search, prompter,
                          FindSides{editor, [this]() -> Editor& { return editor; }}, findToTop,
                          [](const std::function<void()>& command) { command(); }};

    ReplaceAllRun() { showAt400x300(editor); }
    void load() {
        editor.setText(decoded());
        // Replacement goes downward from the caret, so the start position brings all the matches
        // into reach.
        editor.setSelStart(0);
    }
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

void BM_ReplaceAllUndo(benchmark::State& state) {
    ReplaceAllRun run;
    for (auto _ : state) {
        state.PauseTiming();
        run.load();
        // The replacement is repeated untimed in each iteration so that undo has something to take
        // back; only the undo call is measured.
        run.replaceAll();
        state.ResumeTiming();
        run.editor.undo();
    }
}

// The bracket at the start, its partner at the end.
const QString& bracketed() {
    // The generated text ends in a line feed, so the closing bracket stands alone on the last
    // line. The static string is built once and shared by both bracket benchmarks.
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
        // Starts at 1 to skip the opening bracket being matched. In "[a[i]b]" the bracket at 2
        // raises depth to 1, the one at 4 finds 1 and lowers it to 0, and the one at 6 finds 0, so
        // at becomes 6 and the loop ends.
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
        // The command moves the selection, so each iteration selects the opening bracket again.
        editor.setSelStart(0);
        editor.setSelLength(1);
        GoToMatchingBracket(editor);
    }
    // Checked once after the loop, outside the timing: a search that gave up early would otherwise
    // yield a flattering figure.
    if (editor.selStart() != editor.length() - 1)
        state.SkipWithError("the partner was not found");
}

BENCHMARK(BM_QStringIndexOfAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDownwardAbsentWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocumentFindBackwardAbsentChar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackwardAbsentChar)->Unit(benchmark::kMillisecond);
// A fixed count bounds the untimed reloading, which the library doesn't weigh when it picks a
// number of iterations by measured time.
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
            std::printf("Replace All: %lld matches of \"%s\"\n",
                        qlonglong(decoded().count(kReplaced, Qt::CaseInsensitive)),
                        qPrintable(kReplaced));
        },
        {{"find absent word / QString::indexOf", "BM_FindDownwardAbsentWord",
          "BM_QStringIndexOfAbsentWord", "at most 2"},
         {"backward one char / QTextDocument::find", "BM_FindBackwardAbsentChar",
          "BM_QTextDocumentFindBackwardAbsentChar", "at most 1.2"},
         {"Replace All / string replace", "BM_ReplaceAll", "BM_QtReplaceByString", "at most 1.5"},
         {"its undo / string replace", "BM_ReplaceAllUndo", "BM_QtReplaceByString", "at most 1.5"},
         {"matching bracket / toPlainText scan", "BM_GoToMatchingBracketFarEnd",
          "BM_QtScanOfPlainText", "at most 1.5"}});
}
