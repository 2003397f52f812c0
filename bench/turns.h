// Figures measured in turns in one run: each round times every side once, A B A B ..., so that
// the machine's load, which swings over seconds, falls on all sides alike. Each side's median
// goes to the closing table under "<figure>/<side>".
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Turn {
    std::string side;               // "window", "editor", "bare", ...: its counter's name
    std::function<void()> prepare;  // off the clock, before each timing; may be empty
    std::function<void()> measured; // on the clock
};

// Medians in seconds by "<figure>/<side>", read by the closing table.
inline std::map<std::string, double>& turnMedians() {
    static std::map<std::string, double> medians;
    return medians;
}

inline double medianOf(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Each iteration of state is one round (register with UseManualTime and a fixed Iterations
// count); warm-up rounds go first, off the record, so that first-use costs (fonts, caches, page
// faults) fall on no side. The benchmark's own time is the first side's; every side's median
// shows as a counter in ms.
inline void takeTurns(benchmark::State& state, const std::string& figure,
                      const std::vector<Turn>& sides, int warmUpRounds = 1) {
    const auto timeOnce = [](const Turn& turn) {
        if (turn.prepare)
            turn.prepare();
        QElapsedTimer clock;
        clock.start();
        turn.measured();
        return double(clock.nsecsElapsed()) / 1e9;
    };
    for (int round = 0; round < warmUpRounds; ++round) {
        for (const Turn& turn : sides)
            timeOnce(turn);
    }
    std::vector<std::vector<double>> samples(sides.size());
    for (auto _ : state) {
        for (size_t i = 0; i < sides.size(); ++i)
            samples[i].push_back(timeOnce(sides[i]));
        state.SetIterationTime(samples[0].back());
    }
    for (size_t i = 0; i < sides.size(); ++i) {
        const double median = medianOf(samples[i]);
        turnMedians()[figure + '/' + sides[i].side] = median;
        state.counters[sides[i].side + "_ms"] = median * 1e3;
    }
}
