// Shared by the benchmarks: the console report as usual, plus each benchmark's time per
// iteration (the median when repeated), and the medians of figures measured in turns, kept for
// printing figure/baseline ratios at the end; and the size the editor alone is measured at.
#pragma once

#include "turns.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Shown and painted once, so that a figure and its baseline both pay for a visible widget.
inline void showAt400x300(QWidget& w) {
    w.resize(400, 300);
    w.show();
    QApplication::processEvents();
}

class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// One row of the closing table: what, the figure, the baseline, the ratio and its bound.
inline void printRatioLine(const char* what, double figure, double baseline, const char* unit,
                           const char* limit) {
    std::printf("%-40s %9.2f %s / %9.2f %s = %6.3f   (%s)\n", what, figure, unit, baseline, unit,
                figure / baseline, limit);
}

inline void printRatio(const RecordingReporter& r, const char* what, const std::string& figure,
                       const std::string& baseline, const char* limit) {
    const auto f = r.seconds.find(figure);
    const auto b = r.seconds.find(baseline);
    if (f == r.seconds.end() || b == r.seconds.end())
        return;
    printRatioLine(what, f->second * 1e3, b->second * 1e3, "ms", limit);
}

struct Ratio {
    const char* what;
    const char* figure; // benchmark function names
    const char* baseline;
    const char* limit; // the bound it must keep, or "for information"
};

// The whole main of a benchmark program: a headless application, the benchmarks, then the
// ratios. describe prints what is measured before the runs.
inline int runWithRatios(int argc, char** argv, const std::function<void()>& describe,
                         std::initializer_list<Ratio> ratios) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    describe();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& median : turnMedians())
        reporter.seconds[median.first] = median.second;
    std::printf("\nratios (figure / baseline):\n");
    for (const Ratio& r : ratios)
        printRatio(reporter, r.what, r.figure, r.baseline, r.limit);
    benchmark::Shutdown();
    return 0;
}
