// What a screen reader costs: load (of source text, and of one line of 4 MB), typing, word wrap
// and Replace All in the main window (at 1000x700) and in the editor alone, against a bare
// QPlainTextEdit doing the same, each shown in its own window with the keyboard focus. One run
// measures one side, named by QUILLET_ACCESS_SIDE: "none" (no accessibility bus), "bus" (a bus,
// nobody listening) or "reader" (bench/screenreader.py listening and reading as a screen reader
// reads). Every step ends when the window is still: with the reader, once it has read everything
// the step told it. bench/access_bench.sh runs the sides alternately and prints each figure under
// the reader against itself without one ("access_bench --report FILE" prints the table).
#include "app/mainform.h"
#include "app/mainformui.h"
#include "editor/caretpos.h"
#include "editor/editor.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/filesystem.h"
#include "search/findcommands.h"
#include "search/searchstate.h"
#include "views/formatrect.h"
#include "views/wordwrap.h"

#include "accessreport.h"
#include "ratioreport.h"
#include "screenreaderlink.h"
#include "silentprompter.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// The sizes count bytes of source text. main prints LoadBytes, TypingBytes and WrapBytes in the
// line that heads a run, so a changed size shows there.
constexpr qsizetype LoadBytes = 5'000'000;
constexpr qsizetype TypingBytes = 1'000'000;
// Kept equal to TypingBytes, because main prints that one figure for both typing and Replace All.
constexpr qsizetype ReplaceBytes = 1'000'000;
constexpr qsizetype WrapBytes = 4'000'000;
constexpr int TypedKeys = 20; // typed, then as many Backspaces

const QString kReplaced = QStringLiteral("value");
// The checks after a Replace All look for this word in the text, so they prove a replacement only
// as long as the source text does not contain it beforehand.
const QString kReplacement = QStringLiteral("amount");

// One line of source-like text without a break, as a minified file is.
const QByteArray& singleLine() {
    // Built on the first call and kept for the rest of the run. The benchmarks first reach it
    // outside their timed loops, so building 4 MB is not counted in a figure.
    static const QByteArray line = [] {
        QByteArray text = sourceText(WrapBytes);
        // One byte for one byte, so the size stays the same. A break at the very end becomes a
        // space too, which leaves no empty second line.
        text.replace('\n', ' ');
        return text;
    }();
    return line;
}
const QString& singleLineString() {
    static const QString s = QString::fromUtf8(singleLine());
    return s;
}

// Points at the link on main's stack, set before the benchmarks run. It is set for the sides
// without a reader as well, since settle() uses it without a check for null.
ScreenReaderLink* reader = nullptr;

// The step is over when the window has done what it left for the event loop and the reader, if
// any, has read all the step told it.
void settle() {
    reader->settle();
}

// ---- the window ----------------------------------------------------------------------------

struct Window {
    // Declared before form and so destroyed after it: the directory with the files outlives the
    // window that opened them.
    QTemporaryDir dir;
    MainForm form{systemFileSystem()};
    // Must stay below form, as members are initialised in the order of declaration and this one
    // reaches into the finished form.
    Editor& right = *form.ui().RichEdit1;

    Window() {
        // Files of megabytes load, as the Maximum File Size option allows.
        form.options().MaxLength = kMaxMaxLength;
        form.ui().RichEdit1->setMaxLength(kMaxMaxLength);
        form.ui().RichEdit2->setMaxLength(kMaxMaxLength);
        useDisplayFont(form);
        form.resize(1000, 700);
        form.show();
        form.activateWindow();
        right.setFocus();
        // Showing the window and moving the focus end here, so that their cost does not fall into
        // the first timed step.
        settle();
    }
    // Writes the bytes into the temporary directory and returns the full path, or an empty string
    // if the file cannot be opened or takes fewer bytes than given. The file is closed, and so
    // flushed, when f goes out of scope, before the caller opens the path.
    QString file(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return f.fileName();
    }
    void open(const QString& path) {
        form.run([&] { form.pads().openDroppedFiles({path}); });
        // repaint() paints at once instead of queueing an update, which puts the first paint of
        // the text inside the caller's timed step.
        form.repaint();
    }
    void close() {
        form.run([&] { form.pads().Close1Click(); });
    }
};

// Times opening the file, its first paint and the settling after it. The check and the close run
// with the clock stopped, and closing lets the next round open the file anew. The text serves only
// for its size, against which the loaded length is checked.
void loadInWindow(benchmark::State& state, const QByteArray& bytes, const QString& text) {
    Window w;
    const QString path = w.file("load.txt", bytes);
    for (auto _ : state) {
        w.open(path);
        settle();
        state.PauseTiming();
        if (w.right.length() != text.size()) {
            state.SkipWithError("the file did not load");
            // SkipWithError does not leave the loop by itself, so the break has to follow.
            break;
        }
        w.close();
        settle();
        state.ResumeTiming();
    }
}

void BM_WindowLoad(benchmark::State& state) {
    loadInWindow(state, sourceBytes<LoadBytes>(), sourceString<LoadBytes>());
}

void BM_WindowLoadLine(benchmark::State& state) {
    loadInWindow(state, singleLine(), singleLineString());
}

// Keys as a typist sends them: the event loop turns between two keys.
void typeAndErase(QWidget& w) {
    // 20 letters and then 20 Backspaces at the same place leave the text as long as it was, so the
    // step can be repeated on the same document.
    for (int i = 0; i < TypedKeys; ++i) {
        pressKey(w, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::processEvents();
    }
    for (int i = 0; i < TypedKeys; ++i) {
        pressKey(w, Qt::Key_Backspace);
        QApplication::processEvents();
    }
}

void BM_WindowTyping(benchmark::State& state) {
    Window w;
    w.open(w.file("typing.txt", sourceBytes<TypingBytes>()));
    // The keys go in at the very front, ahead of the whole 1 MB of text.
    w.right.setSelStart(0);
    settle();
    const int length = w.right.length();
    for (auto _ : state) {
        typeAndErase(w.right);
        settle();
    }
    // The length alone would also match if no key had arrived. The modified flag shows that the
    // letters went in, the length that the Backspaces took them out again.
    if (w.right.length() != length || !w.right.modified())
        state.SkipWithError("the keys did not reach the editor");
}

// The menu command toggles, so a round first makes sure that the wrap is in the opposite state.
// With on = true and the wrap already on, the untimed trigger turns it off and the timed one turns
// it on; with the wrap off, the untimed part does nothing.
void switchWrapInWindow(benchmark::State& state, bool on) {
    Window w;
    w.open(w.file("line.txt", singleLine()));
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        if (w.right.wordWrap() == on) {
            w.form.ui().Wordwrap1->trigger();
            w.form.repaint();
            settle();
        }
        state.ResumeTiming();
        w.form.ui().Wordwrap1->trigger();
        w.form.repaint();
        settle();
    }
    // Looks at the state the last round left: the wanted wrap, and a text still of full length,
    // which also catches a file that did not load.
    if (w.right.wordWrap() != on || w.right.length() != singleLineString().size())
        state.SkipWithError("the command did not switch the wrap");
}

void BM_WindowWrapOn(benchmark::State& state) {
    switchWrapInWindow(state, true);
}

void BM_WindowWrapOff(benchmark::State& state) {
    switchWrapInWindow(state, false);
}

// The Replace dialog's Replace All, as the user presses it.
void BM_WindowReplaceAll(benchmark::State& state) {
    Window w;
    const QString path = w.file("replace.txt", sourceBytes<ReplaceBytes>());
    for (auto _ : state) {
        state.PauseTiming();
        w.open(path);
        w.form.ui().Replace1->trigger();
        // The dialog and its fields are found by object name, so renaming one of them ends the
        // benchmark with the error below. A missing dialog leaves the other three pointers null,
        // and one test covers all cases.
        auto* dialog = w.form.findChild<QWidget*>(QStringLiteral("ReplaceDialog1"));
        auto* find = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("FindEdit")) : nullptr;
        auto* with =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceEdit")) : nullptr;
        auto* all =
            dialog ? dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAllButton")) : nullptr;
        if (!find || !with || !all) {
            state.SkipWithError("no Replace dialog");
            break;
        }
        find->setText(kReplaced);
        with->setText(kReplacement);
        // Opening the dialog and filling its fields settles before the clock starts, so that the
        // timed part holds only the replacing and what follows from it.
        settle();
        state.ResumeTiming();
        all->click();
        w.form.repaint();
        settle();
        state.PauseTiming();
        // Taken before the lines below reset the modified flag and close the text; the result is
        // judged after the cleanup.
        const bool replaced = w.right.modified() && w.right.text().contains(kReplacement);
        dialog->hide();
        w.right.setModified(false); // closes without a question
        w.close();
        settle();
        state.ResumeTiming();
        if (!replaced) {
            state.SkipWithError("nothing was replaced");
            break;
        }
    }
}

// ---- the editor alone ----------------------------------------------------------------------

// What the window does after a wrap switch: the caret position text and the format rectangles.
struct WindowRefreshes : PadsView {
    Editor& right;
    Editor& left;
    // Kept so that switchWrapInEditor can tell that the command asked for the refresh: it stays
    // empty until showCaretPos() is called.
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

struct AloneEditor {
    Editor right;
    // Never shown; it is there for WindowRefreshes, which needs two editors for the format
    // rectangles.
    Editor left;
    AloneEditor() {
        right.setMaxLength(std::numeric_limits<int>::max());
        // Starts without wrap, as BareEdit does, so that loading and typing compare like with
        // like.
        right.setWordWrap(false);
        useDisplayFont(right);
        right.resize(1000, 700);
        right.show();
        right.activateWindow();
        right.setFocus();
        settle();
    }
};

// The editor is handed bytes, so decoding them is part of its figure, while loadInBare hands over
// a finished QString. Clearing is untimed and gives each round an empty editor to load into.
void loadInEditor(benchmark::State& state, const QByteArray& bytes) {
    AloneEditor e;
    for (auto _ : state) {
        e.right.loadBytes(bytes);
        paintNow(e.right);
        settle();
        state.PauseTiming();
        e.right.clear();
        settle();
        state.ResumeTiming();
    }
}

void BM_EditorLoad(benchmark::State& state) {
    loadInEditor(state, sourceBytes<LoadBytes>());
}

void BM_EditorLoadLine(benchmark::State& state) {
    loadInEditor(state, singleLine());
}

void BM_EditorTyping(benchmark::State& state) {
    AloneEditor e;
    e.right.loadBytes(sourceBytes<TypingBytes>());
    settle();
    for (auto _ : state) {
        typeAndErase(e.right);
        settle();
    }
    if (!e.right.modified())
        state.SkipWithError("the keys did not reach the editor");
}

void switchWrapInEditor(benchmark::State& state, bool on) {
    AloneEditor e;
    e.right.loadBytes(singleLine());
    // Holds references to both editors of e, so it must be declared after e and be destroyed
    // before it.
    WindowRefreshes view(e.right, e.left);
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        // The command toggles here too, so a wrap already in the wanted state is first switched
        // back off the clock.
        if (e.right.wordWrap() == on) {
            Wordwrap1Click(e.right, view);
            paintNow(e.right);
            settle();
        }
        state.ResumeTiming();
        Wordwrap1Click(e.right, view);
        paintNow(e.right);
        settle();
    }
    if (e.right.wordWrap() != on || view.caretText.isEmpty())
        state.SkipWithError("the command did not switch the wrap");
}

void BM_EditorWrapOn(benchmark::State& state) {
    switchWrapInEditor(state, true);
}

void BM_EditorWrapOff(benchmark::State& state) {
    switchWrapInEditor(state, false);
}

void BM_EditorReplaceAll(benchmark::State& state) {
    AloneEditor e;
    SilentPrompter prompter;
    SearchState search;
    const bool findToTop = true;
    // Both members of FindSides lead to the same editor, and the last argument runs a command
    // directly, with nothing around it.
    FindCommands commands{search, prompter,
                          FindSides{e.right, [&e]() -> Editor& { return e.right; }}, findToTop,
                          [](const std::function<void()>& command) { command(); }};
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the original text back before each round, since the round before has already
        // replaced the words.
        e.right.setText(sourceString<ReplaceBytes>());
        settle();
        state.ResumeTiming();
        commands.replace({kReplaced, kReplacement, frDown | frReplaceAll});
        paintNow(e.right);
        settle();
    }
    if (!e.right.text().contains(kReplacement))
        state.SkipWithError("nothing was replaced");
}

// ---- bare Qt -------------------------------------------------------------------------------

struct BareEdit {
    QPlainTextEdit edit;
    BareEdit() {
        // A QPlainTextEdit wraps at the widget's width unless told otherwise.
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        useDisplayFont(edit);
        edit.resize(1000, 700);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        settle();
    }
};

void loadInBare(benchmark::State& state, const QString& text) {
    BareEdit b;
    for (auto _ : state) {
        b.edit.setPlainText(text);
        paintNow(b.edit);
        settle();
        state.PauseTiming();
        b.edit.clear();
        settle();
        state.ResumeTiming();
    }
}

void BM_PlainTextEditLoad(benchmark::State& state) {
    loadInBare(state, sourceString<LoadBytes>());
}

void BM_PlainTextEditLoadLine(benchmark::State& state) {
    loadInBare(state, singleLineString());
}

void BM_PlainTextEditTyping(benchmark::State& state) {
    BareEdit b;
    b.edit.setPlainText(sourceString<TypingBytes>());
    settle();
    for (auto _ : state) {
        typeAndErase(b.edit);
        settle();
    }
    // Backspaces are edits of their own and not undo steps, so the document stays modified
    // although its text is back to what it was.
    if (!b.edit.document()->isModified())
        state.SkipWithError("the keys did not reach the editor");
}

// Sets the mode it is given instead of toggling. The horizontal scroll bar goes away with wrap on,
// and moving the cursor to the start brings the view there, so that the paint shows the beginning
// of the text.
void switchBareWrap(QPlainTextEdit& edit, bool wrap) {
    edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit.setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    edit.moveCursor(QTextCursor::Start);
    paintNow(edit);
}

void switchWrapInBare(benchmark::State& state, bool on) {
    BareEdit b;
    b.edit.setPlainText(singleLineString());
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        // True when the editor is already in the wanted mode, for example NoWrap with on = false
        // (false == false). It is then switched away untimed, so that the timed call has a change
        // to make.
        if ((b.edit.lineWrapMode() != QPlainTextEdit::NoWrap) == on) {
            switchBareWrap(b.edit, !on);
            settle();
        }
        state.ResumeTiming();
        switchBareWrap(b.edit, on);
        settle();
    }
}

void BM_PlainTextEditWrapOn(benchmark::State& state) {
    switchWrapInBare(state, true);
}

void BM_PlainTextEditWrapOff(benchmark::State& state) {
    switchWrapInBare(state, false);
}

// What a bare Qt editor would do: the text out, replaced as a string, and put back.
void BM_PlainTextEditReplaceAll(benchmark::State& state) {
    BareEdit b;
    for (auto _ : state) {
        state.PauseTiming();
        b.edit.setPlainText(sourceString<ReplaceBytes>());
        settle();
        state.ResumeTiming();
        QString text = b.edit.toPlainText();
        // Ignores case when matching but inserts the replacement as it stands: "Value" and "value"
        // both become "amount".
        text.replace(kReplaced, kReplacement, Qt::CaseInsensitive);
        b.edit.setPlainText(text);
        paintNow(b.edit);
        settle();
    }
}

// One iteration in each of three repetitions, with only the aggregates reported. A repetition
// calls the benchmark function again, so it gets a new window or editor.
void threeTimes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

// The report builds these names from a prefix (BM_PlainTextEdit, BM_Editor or BM_Window) and a
// name in kAccessSteps. A benchmark renamed here alone loses its rows without a message, because
// the report skips a figure it cannot find.
BENCHMARK(BM_PlainTextEditLoad)->Apply(threeTimes);
BENCHMARK(BM_EditorLoad)->Apply(threeTimes);
BENCHMARK(BM_WindowLoad)->Apply(threeTimes);
BENCHMARK(BM_PlainTextEditLoadLine)->Apply(threeTimes);
BENCHMARK(BM_EditorLoadLine)->Apply(threeTimes);
BENCHMARK(BM_WindowLoadLine)->Apply(threeTimes);
BENCHMARK(BM_PlainTextEditTyping)->Apply(threeTimes);
BENCHMARK(BM_EditorTyping)->Apply(threeTimes);
BENCHMARK(BM_WindowTyping)->Apply(threeTimes);
BENCHMARK(BM_PlainTextEditWrapOn)->Apply(threeTimes);
BENCHMARK(BM_EditorWrapOn)->Apply(threeTimes);
BENCHMARK(BM_WindowWrapOn)->Apply(threeTimes);
BENCHMARK(BM_PlainTextEditWrapOff)->Apply(threeTimes);
BENCHMARK(BM_EditorWrapOff)->Apply(threeTimes);
BENCHMARK(BM_WindowWrapOff)->Apply(threeTimes);
BENCHMARK(BM_PlainTextEditReplaceAll)->Apply(threeTimes);
BENCHMARK(BM_EditorReplaceAll)->Apply(threeTimes);
BENCHMARK(BM_WindowReplaceAll)->Apply(threeTimes);

} // namespace

int main(int argc, char** argv) {
    // Handled before the QApplication is made, as the report only reads a file and prints.
    if (argc == 3 && QByteArray(argv[1]) == "--report")
        return printAccessReport(argv[2]);
    const QByteArray side = qgetenv("QUILLET_ACCESS_SIDE");
    // Has to come before the QApplication, whose constructor picks the platform plugin. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Only "reader" passes on the screen reader's path; other values give an empty one. The side
    // is not checked: a run with "Reader" would go without a reader and be recorded under that
    // name, which the report does not look up.
    ScreenReaderLink link(side == "reader" ? QStringLiteral(QUILLET_SCREEN_READER) : QString());
    if (!link.ready()) {
        std::fprintf(stderr, "%s\n", qPrintable(link.failure()));
        return 1;
    }
    reader = &link;
    // Takes the benchmark library's own flags, such as a filter, out of argc and argv.
    benchmark::Initialize(&argc, argv);
    std::printf("side: %s; load %lld bytes, typing and Replace All %lld, word wrap on one line "
                "of %lld\n",
                side.isEmpty() ? "none" : side.constData(), qint64(LoadBytes), qint64(TypingBytes),
                qint64(WrapBytes));
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // An unset side is recorded as "none", the name the report uses as its baseline. Without
    // QUILLET_ACCESS_FIGURES nothing is written and the exit code is 0; it is 1 if the file cannot
    // be opened.
    return recordAccessFigures(side.isEmpty() ? QByteArray("none") : side, reporter.seconds,
                               qgetenv("QUILLET_ACCESS_FIGURES"));
}
