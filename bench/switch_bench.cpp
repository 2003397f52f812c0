// Cost of switching between two modified 1 MB pads through Pads::showPad (stash the shown pad to
// its swap file, load the other from its swap file), against the plain work it is made of: one
// QTextEdit::setPlainText of the text and one safe write of its bytes, measured in the same run.
#include "editor/editor.h"
#include "pads/pads.h"
#include "pads/padsview.h"
#include "platform/clock.h"
#include "platform/commanderror.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/prompter.h"
#include "settings/options.h"
#include "views/displayfont.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qsizetype TextBytes = 1'000'000;

constexpr auto bytes = &sourceBytes<TextBytes>;
constexpr auto decoded = &sourceString<TextBytes>;

// The window's part in a switch, without a window: only the editor preparation does work, the
// same as the main window's.
struct QuietView : PadsView {
    DisplayFont font;
    Options& options;
    explicit QuietView(Options& o) : options(o) {}
    void padTableChanged() override {}
    void padTabsChanged() override {}
    void fileModeChanged(bool) override {}
    void setSaveDue(bool) override {}
    void showRightStatus() override {}
    void showLeftStatus() override {}
    void updateFormatRect() override {}
    void resetEditor(Editor& editor) override { ResetEditor(editor, font, options); }
    void historyChanged() override {}
    void showCaretPos() override {}
};

// A switch between two titled pads asks nothing; any question spoils the figure.
struct SilentPrompter : Prompter {
    int asked = 0;
    MessageButton ask(const MessageRequest&) override {
        ++asked;
        return MessageButton::Cancel;
    }
    std::optional<QString> chooseFileToOpen(const FileDialogRequest&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<QString> chooseFileToSave(const FileDialogRequest&) override {
        ++asked;
        return std::nullopt;
    }
    QString enterNumber(const NumberRequest&) override {
        ++asked;
        return {};
    }
    std::optional<FilterEditResult> editFilters(const FilterEditRequest&) override {
        ++asked;
        return std::nullopt;
    }
};

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

void BM_SetPlainTextAndWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("baseline.c"));
    QTextEdit edit;
    showAt400x300(edit);
    for (auto _ : state) {
        edit.setPlainText(decoded());
        systemFileSystem().writeFile(path, bytes());
    }
}

void BM_PadsShowPadSwitch(benchmark::State& state) {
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
    showAt400x300(right);
    SilentPrompter prompter;
    Options options;
    FileDialogState dialogs;
    QuietView view(options);
    Pads pads(
        PadsDeps{right, left, systemFileSystem(), prompter, options, dialogs, view, systemClock()});

    try {
        // Load each file as the history does, then make an edit so that it has changes to park.
        for (const QString& name : {first, second}) {
            pads.reg().PadTarget = name;
            pads.reg().setPosition(0, 0);
            pads.StashCurrentPad();
            pads.SwitchToPad();
            right.setSelStart(0);
            right.setSelText(QStringLiteral("// edited\n"));
        }
        // One untimed switch, checked: the first pad comes back from its swap file, edit included.
        pads.showPad(2);
        if (pads.CurrentFile != first || !right.modified() ||
            !right.text().startsWith(QStringLiteral("// edited\nint value0 ")) ||
            !QFile::exists(swapFileName(first)) || !QFile::exists(swapFileName(second))) {
            state.SkipWithError("the switch did not bring back the first pad from its swap file");
            return;
        }
        for (auto _ : state)
            pads.showPad(2);
    } catch (const CommandError& error) {
        state.SkipWithError(qPrintable(error.message()));
        return;
    }
    if (prompter.asked)
        state.SkipWithError("a switch asked the user something");
    state.counters["swap_bytes"] = double(QFile(swapFileName(first)).size());
}

// Both figures swing with the machine's load (the write ends in fsync): the median of five runs
// goes into the ratio.
BENCHMARK(BM_SetPlainTextAndWrite)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PadsShowPadSwitch)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         [] {
                             std::printf("each pad: %lld bytes, %lld lines\n",
                                         qint64(bytes().size()), qint64(bytes().count('\n')));
                         },
                         {{"showPad switch / setPlainText + write", "BM_PadsShowPadSwitch",
                           "BM_SetPlainTextAndWrite", "at most 2.5"}});
}
