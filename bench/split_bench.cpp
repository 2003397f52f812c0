// Cost of the split window against the plain work it is made of, measured in the same run.
// Opening the split on a 5 MB plain pad gives the left side the right side's text: against one
// setPlainText of the same text into a bare QPlainTextEdit, both painted once. Switching file
// sides between two modified 1 MB pads stashes the right pad and loads both sides: against one
// pad switch through the Pads menu between the same two pads (stash one, load the other).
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
#include "views/splitwindow.h"

#include "ratioreport.h"
#include "sourcetext.h"
#include "viewdriver.h"
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr qsizetype BigBytes = 5'000'000;
constexpr qsizetype PadBytes = 1'000'000;

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The two sides in a divider in a shown window, as the main window holds them, with the pads
// and the split window over them.
struct SplitRig {
    QWidget window;
    QSplitter* divider = new QSplitter(Qt::Horizontal, &window);
    QWidget* noteBar = new QWidget(&window);
    Editor* left = new Editor;
    Editor* right = new Editor;
    SilentPrompter prompter;
    Options options;
    FileDialogState dialogs;
    QuietView view{options};
    std::unique_ptr<Pads> pads;
    std::unique_ptr<SplitWindow> split;

    SplitRig() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(noteBar);
        column->addWidget(divider, 1);
        divider->setHandleWidth(3);
        divider->addWidget(left);
        divider->addWidget(right);
        left->setReadOnly(true);
        left->hide();
        for (Editor* side : {left, right})
            side->setMaxLength(std::numeric_limits<int>::max());
        window.resize(800, 300);
        useDisplayFont(*right);
        useDisplayFont(*left);
        window.show();
        right->setFocus();
        QApplication::processEvents();
        pads = std::make_unique<Pads>(PadsDeps{*right, *left, systemFileSystem(), prompter, options,
                                               dialogs, view, systemClock()});
        split = std::make_unique<SplitWindow>(
            SplitParts{*pads, *right, *left, *divider, *noteBar, view, options.LWidth});
    }
    void show(const QString& name) {
        pads->stashCurrentPad();
        pads->switchToPad(name, ViewPosition{});
    }
};

void BM_BareSetPlainTextBig(benchmark::State& state) {
    QPlainTextEdit edit;
    showFocused(edit);
    for (auto _ : state) {
        edit.setPlainText(sourceString<BigBytes>());
        paintNow(edit);
    }
}

void BM_OpenSplitBig(benchmark::State& state) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.c"));
    if (!writeFile(name, sourceBytes<BigBytes>())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    SplitRig rig;
    rig.show(name);
    rig.split->Split1Click();
    if (rig.left->text() != sourceString<BigBytes>() || !rig.left->isVisible()) {
        state.SkipWithError("the left side does not show the pad");
        return;
    }
    rig.split->Split1Click();
    for (auto _ : state) {
        rig.split->Split1Click();
        paintNow(*rig.left);
        state.PauseTiming();
        rig.split->Split1Click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Two 1 MB pads, each with an edit kept in its swap file, so that every step parks changes.
struct TwoEditedPads {
    QTemporaryDir dir;
    QString first = dir.filePath(QStringLiteral("first.c"));
    QString second = dir.filePath(QStringLiteral("second.c"));
    bool ready = false;

    explicit TwoEditedPads(SplitRig& rig) {
        if (!dir.isValid() || !writeFile(first, sourceBytes<PadBytes>()) ||
            !writeFile(second, sourceText(PadBytes, 7)))
            return;
        for (const QString& name : {first, second}) {
            rig.show(name);
            rig.right->setSelStart(0);
            rig.right->setSelText(QStringLiteral("// edited\n"));
        }
        rig.show(first); // the second pad's changes are in its swap file now
        ready = rig.right->modified() && QFile::exists(swapFileName(second));
    }
};

void BM_PadsMenuSwitch(benchmark::State& state) {
    SplitRig rig;
    TwoEditedPads files(rig);
    if (!files.ready) {
        state.SkipWithError("cannot set up the two pads");
        return;
    }
    try {
        for (auto _ : state) {
            rig.pads->showPad(2);
            paintNow(*rig.right);
        }
    } catch (const CommandError& error) {
        state.SkipWithError(qPrintable(error.message()));
    }
    if (rig.prompter.asked)
        state.SkipWithError("a switch asked the user something");
}

void BM_SwitchFileSides(benchmark::State& state) {
    SplitRig rig;
    TwoEditedPads files(rig);
    if (!files.ready) {
        state.SkipWithError("cannot set up the two pads");
        return;
    }
    try {
        rig.split->Split1Click();
        rig.pads->sideEntered(true);
        rig.show(files.second);
        rig.pads->sideEntered(false);
        if (!rig.split->FlipFiles1Click() || rig.pads->currentFile() != files.second ||
            !rig.right->modified() || !rig.left->text().startsWith(QLatin1String("// edited"))) {
            state.SkipWithError("the sides did not exchange their pads");
            return;
        }
        for (auto _ : state) {
            rig.split->FlipFiles1Click();
            paintNow(*rig.right);
            paintNow(*rig.left);
        }
    } catch (const CommandError& error) {
        state.SkipWithError(qPrintable(error.message()));
    }
    if (rig.prompter.asked)
        state.SkipWithError("a switch asked the user something");
}

// The figures swing with the machine's load (a stash ends in fsync): the median of five runs
// goes into the ratio.
void medianOfFive(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_BareSetPlainTextBig)->Apply(medianOfFive);
BENCHMARK(BM_OpenSplitBig)->Apply(medianOfFive);
BENCHMARK(BM_PadsMenuSwitch)->Apply(medianOfFive);
BENCHMARK(BM_SwitchFileSides)->Apply(medianOfFive);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            printTextSize("the split pad", sourceBytes<BigBytes>());
            printTextSize("each switched pad", sourceBytes<PadBytes>());
        },
        {{"open split / setPlainText", "BM_OpenSplitBig", "BM_BareSetPlainTextBig", "at most 1.3"},
         {"switch file sides / pad switch", "BM_SwitchFileSides", "BM_PadsMenuSwitch",
          "at most 2"}});
}
