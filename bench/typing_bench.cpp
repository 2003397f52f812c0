// Cost of one typed character (and its Backspace) in the main window, where every key passes
// the command-key check and every caret move refreshes the commands from one snapshot, against
// the same two keys in a bare QTextEdit, measured in the same run.
#include "app/mainform.h"
#include "editor/editor.h"
#include "platform/filesystem.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr qsizetype TextBytes = 20'000;

// The clipboard holds a large text, as when another program copied a whole file.
void fillClipboard() {
    QApplication::clipboard()->setText(sourceString<1'000'000>());
}

void typeAndErase(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_A);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

void BM_QTextEditTyping(benchmark::State& state) {
    fillClipboard();
    QTextEdit edit;
    edit.setPlainText(sourceString<TextBytes>());
    showAt400x300(edit);
    edit.setFocus();
    for (auto _ : state)
        typeAndErase(&edit);
}

void BM_MainFormTyping(benchmark::State& state) {
    fillClipboard();
    MainForm form(systemFileSystem());
    Editor& right = *form.ui().RichEdit1;
    right.setText(sourceString<TextBytes>());
    showAt400x300(form);
    right.setFocus();
    typeAndErase(&right);
    if (!right.modified()) {
        state.SkipWithError("the keys did not reach the editor");
        return;
    }
    for (auto _ : state)
        typeAndErase(&right);
}

void BM_RefreshCommands(benchmark::State& state) {
    MainForm form(systemFileSystem());
    showAt400x300(form);
    for (auto _ : state)
        form.refreshCommands();
}

BENCHMARK(BM_QTextEditTyping);
BENCHMARK(BM_MainFormTyping);
BENCHMARK(BM_RefreshCommands);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         [] {
                             std::printf("text: %lld bytes; clipboard: 1000000 bytes of text\n",
                                         qint64(TextBytes));
                         },
                         {{"typing in the window / in a QTextEdit", "BM_MainFormTyping",
                           "BM_QTextEditTyping", "for information"},
                          {"one command refresh / typing in a QTextEdit", "BM_RefreshCommands",
                           "BM_QTextEditTyping", "for information"}});
}
