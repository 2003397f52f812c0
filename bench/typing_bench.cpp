// Cost of typed keys in the real main window, where every key passes the command-key check and
// the typing hook and every caret move refreshes the commands from one snapshot, against a bare
// QPlainTextEdit window of the same size and font, in turns in one run, with the editor alone
// beside them: the first key after a load and steady typing at the start, on source texts of
// 1, 2 and 5 MB, each key painted. The keys go as the keyboard sends them, to the focused text
// area of the active window (sent to the editor's frame, they never reached its view).
#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include "windowsides.h"
#include <QApplication>
#include <QClipboard>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The texts leave room for the typed character under the largest Maximum File Size.
constexpr qsizetype kRoom = 100;

qsizetype textBytes(const benchmark::State& state) {
    return state.range(0) * 1'000'000 - kRoom;
}

// The clipboard holds a large text, as when another program copied a whole file.
void fillClipboard() {
    QApplication::clipboard()->setText(sourceString<1'000'000>());
}

// The three sides, each shown at the window's size in its font and holding the text.
struct TypingSides {
    const QByteArray& bytes;
    const QString path;
    const QString text = QString::fromUtf8(bytes);
    BenchWindow window;
    BareWindow bare{window.view().font()};
    Editor editor;

    explicit TypingSides(const QByteArray& b)
        : bytes(b), path(benchFile(QStringLiteral("typed.c"), b)) {
        fillClipboard();
        editor.setMaxLength(kMaxMaxLength);
        editor.setDefaultFont(window.view().font());
        editor.resize(kWindowSize);
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            qFatal("the editor was not shown");
    }

    // Each side loaded anew, painted, its window active and its text area focused.
    void loadWindow() {
        if (window.right.modified())
            window.right.undo(); // the key typed last time: the pad opens again unasked
        untilPainted(window.view(), [&] { window.open(path); });
        settle();
        window.activate();
    }
    void loadEditor() {
        untilPainted(*editor.view(), [&] { editor.loadBytes(bytes); });
        settle();
        activate(editor, *editor.view());
    }
    void loadBare() {
        untilPainted(bare.edit, [&] { bare.edit.setPlainText(text); });
        settle();
        bare.activate();
    }
    // The first character of each side's text once the keys are in.
    bool typedAtStart(QChar typed) const {
        return window.right.text().startsWith(typed) && window.right.length() == text.size() + 1 &&
               editor.text().startsWith(typed) && bare.edit.document()->characterAt(0) == typed &&
               !window.prompter.asked;
    }
};

void pressPainted(QAbstractScrollArea& area, Qt::Key key) {
    untilPainted(area, [key] { keyClick(key); });
}

std::string figure(const char* what, const benchmark::State& state) {
    return what + std::to_string(state.range(0)) + " MB";
}

// Each round on a fresh load, off the clock: one key, x at the start, and its paint.
void BM_MainFormFirstKey(benchmark::State& state) {
    TypingSides sides(sourceBytesOf(textBytes(state)));
    BenchWindow& window = sides.window;
    takeTurns(
        state, figure("first key ", state),
        {{"window", [&] { sides.loadWindow(); }, [&] { pressPainted(window.view(), Qt::Key_X); }},
         {"editor", [&] { sides.loadEditor(); },
          [&] { pressPainted(*sides.editor.view(), Qt::Key_X); }},
         {"bare", [&] { sides.loadBare(); }, [&] { pressPainted(sides.bare.edit, Qt::Key_X); }}});
    if (!sides.typedAtStart(u'x'))
        state.SkipWithError("the keys did not reach the start of every side's text");
}

// Each round a character typed at the start and erased, each key painted: the time of the two.
void BM_MainFormTyping(benchmark::State& state) {
    TypingSides sides(sourceBytesOf(textBytes(state)));
    sides.loadWindow();
    sides.loadEditor();
    sides.loadBare();
    const auto typeAndErase = [](QAbstractScrollArea& area) {
        pressPainted(area, Qt::Key_X);
        pressPainted(area, Qt::Key_Backspace);
    };
    // Typed once more, so that the check sees the last round's character in place.
    const auto typeAndEraseThenType = [&](QAbstractScrollArea& area) {
        typeAndErase(area);
        pressPainted(area, Qt::Key_X);
    };
    BenchWindow& window = sides.window;
    takeTurns(state, figure("typing ", state),
              {{"window", [&] { sides.window.activate(); }, [&] { typeAndErase(window.view()); }},
               {"editor", [&] { activate(sides.editor, *sides.editor.view()); },
                [&] { typeAndErase(*sides.editor.view()); }},
               {"bare", [&] { sides.bare.activate(); }, [&] { typeAndErase(sides.bare.edit); }}});
    sides.window.activate();
    typeAndEraseThenType(window.view());
    activate(sides.editor, *sides.editor.view());
    typeAndEraseThenType(*sides.editor.view());
    sides.bare.activate();
    typeAndEraseThenType(sides.bare.edit);
    if (!window.right.modified() || !sides.typedAtStart(u'x'))
        state.SkipWithError("the keys did not reach the editor");
}

void BM_RefreshCommands(benchmark::State& state) {
    MainForm form(systemFileSystem());
    showAt400x300(form);
    for (auto _ : state)
        form.refreshCommands();
}

void inTurns(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(2)->Arg(5)->ArgName("MB")->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_MainFormFirstKey)->Apply(inTurns)->Iterations(9);
BENCHMARK(BM_MainFormTyping)->Apply(inTurns)->Iterations(25);
BENCHMARK(BM_RefreshCommands);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            std::printf("texts: 1, 2 and 5 MB less %lld bytes; clipboard: 1000000 bytes of text\n",
                        qint64(kRoom));
        },
        {{"window: first key after load, 1 MB / QPlainTextEdit", "first key 1 MB/window",
          "first key 1 MB/bare", "at most 1.20"},
         {"window: first key after load, 2 MB / QPlainTextEdit", "first key 2 MB/window",
          "first key 2 MB/bare", "at most 1.20"},
         {"window: first key after load, 5 MB / QPlainTextEdit", "first key 5 MB/window",
          "first key 5 MB/bare", "at most 1.20"},
         {"editor: first key after load, 5 MB / QPlainTextEdit", "first key 5 MB/editor",
          "first key 5 MB/bare", "for information"},
         {"window: typing at the start, 1 MB / QPlainTextEdit", "typing 1 MB/window",
          "typing 1 MB/bare", "at most 1.20"},
         {"window: typing at the start, 2 MB / QPlainTextEdit", "typing 2 MB/window",
          "typing 2 MB/bare", "at most 1.20"},
         {"window: typing at the start, 5 MB / QPlainTextEdit", "typing 5 MB/window",
          "typing 5 MB/bare", "at most 1.20"},
         {"editor: typing at the start, 5 MB / QPlainTextEdit", "typing 5 MB/editor",
          "typing 5 MB/bare", "for information"},
         {"one command refresh / typing in a QPlainTextEdit", "BM_RefreshCommands",
          "typing 1 MB/bare", "for information"}});
}
