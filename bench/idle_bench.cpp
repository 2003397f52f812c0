// What holding a 5 MB source text costs while nothing happens, in the editor against a bare
// QPlainTextEdit holding the same text at the same size and font: the processor time spent in
// the 3 s after the load and its first paint, the event loop running and no input; and the
// resident memory then. Each side runs in a process of its own (this program started again
// with --side=...), so that neither finds the other's heap; the medians of a few runs count.
#include "procstatus.h"
#include "ratioreport.h"
#include "sides.h"
#include "sourcetext.h"
#include "viewdriver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr qsizetype TextBytes = 5'000'000;
constexpr int IdleMs = 3000;

const char* const EditorSide = "editor";
const char* const BareSide = "plaintextedit";

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The figures of one run, in the order a child prints them.
struct Figures {
    double idleCpuMs = 0;
    double emptyMb = 0; // the widget shown, before the text is made
    double loadedMb = 0;
    double peakMb = 0;
};

template <class Side> int measureInThisProcess(int argc, char** argv) {
    QApplication app(argc, argv);
    Side side;
    showFocused(side.widget);
    Figures f;
    f.emptyMb = statusMb("VmRSS:");
    {
        // Both sides make the same passing copies: the file's bytes and the decoded text.
        const QByteArray bytes = sourceText(TextBytes);
        const QString text = QString::fromUtf8(bytes);
        side.load(bytes, text);
        paintNow(side.widget);
    }
    const double start = processCpuMs();
    QEventLoop idle;
    QTimer::singleShot(IdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    f.idleCpuMs = processCpuMs() - start;
    f.loadedMb = statusMb("VmRSS:");
    f.peakMb = statusMb("VmHWM:");
    if (side.length() != TextBytes) {
        std::fprintf(stderr, "the text shown is not the one loaded\n");
        return 1;
    }
    std::printf("%f %f %f %f\n", f.idleCpuMs, f.emptyMb, f.loadedMb, f.peakMb);
    return 0;
}

bool runChild(const char* side, Figures& f) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side=%1").arg(QLatin1StringView(side))});
    if (!child.waitForFinished(60'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return false;
    const QList<QByteArray> values = child.readAllStandardOutput().simplified().split(' ');
    if (values.size() != 4)
        return false;
    f = {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble()};
    return true;
}

double median(std::vector<Figures>& runs, double Figures::*field) {
    std::sort(runs.begin(), runs.end(),
              [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

Figures medians(std::vector<Figures> runs) {
    Figures m;
    for (double Figures::*field :
         {&Figures::idleCpuMs, &Figures::emptyMb, &Figures::loadedMb, &Figures::peakMb})
        m.*field = median(runs, field);
    return m;
}

int compareSides(int argc, char** argv, int runs) {
    QCoreApplication app(argc, argv);
    std::printf("text: %lld bytes; each side in a process of its own, %d runs, medians\n",
                qint64(TextBytes), runs);
    std::vector<Figures> ours;
    std::vector<Figures> bare;
    for (int i = 0; i < runs; ++i) {
        // Taking turns spreads any change in the machine's load over both sides.
        for (auto [side, into] : {std::pair{EditorSide, &ours}, std::pair{BareSide, &bare}}) {
            Figures f;
            if (!runChild(side, f)) {
                std::fprintf(stderr, "the %s run failed\n", side);
                return 1;
            }
            into->push_back(f);
        }
    }
    const Figures o = medians(ours);
    const Figures b = medians(bare);
    std::printf("\n%-28s %12s %15s\n", "", "editor", "QPlainTextEdit");
    std::printf("%-28s %12.1f %15.1f\n", "CPU in the 3 s idle (ms)", o.idleCpuMs, b.idleCpuMs);
    std::printf("%-28s %12.1f %15.1f\n", "RSS, empty widget (MB)", o.emptyMb, b.emptyMb);
    std::printf("%-28s %12.1f %15.1f\n", "RSS, text loaded (MB)", o.loadedMb, b.loadedMb);
    std::printf("%-28s %12.1f %15.1f\n", "peak RSS (MB)", o.peakMb, b.peakMb);
    std::printf("\nratios (figure / baseline):\n");
    printRatioLine("CPU in 3 s idle / QPlainTextEdit", o.idleCpuMs, b.idleCpuMs, "ms",
                   "for information");
    printRatioLine("RSS with the text / QPlainTextEdit", o.loadedMb, b.loadedMb, "MB", "at most 1");
    printRatioLine("RSS the text adds / QPlainTextEdit", o.loadedMb - o.emptyMb,
                   b.loadedMb - b.emptyMb, "MB", "for information");
    printRatioLine("peak RSS / QPlainTextEdit", o.peakMb, b.peakMb, "MB", "for information");
    return 0;
}

} // namespace

// idle_bench [--runs=N]; --side=editor|plaintextedit measures one side in this process.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == QByteArray("--side=") + EditorSide)
            return measureInThisProcess<OurEditor>(argc, argv);
        if (arg == QByteArray("--side=") + BareSide)
            return measureInThisProcess<BarePlainTextEdit>(argc, argv);
        if (arg.startsWith("--runs=") && arg.mid(7).toInt() > 0) {
            runs = arg.mid(7).toInt();
        } else {
            std::fprintf(stderr, "usage: %s [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    return compareSides(argc, argv, runs);
}
