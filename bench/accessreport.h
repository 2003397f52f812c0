// access_bench's figures across runs: each run appends its medians, one line per benchmark
// ("side name seconds"); the report takes each side's median over the runs and prints, in
// ratioreport.h's rows, every figure with a screen reader against the same without one, and the
// program's figures against bare Qt's under the same reader.
#pragma once

#include "ratioreport.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

inline int recordAccessFigures(const QByteArray& side, const std::map<std::string, double>& seconds,
                               const QByteArray& path) {
    if (path.isEmpty())
        return 0;
    QFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return 1;
    for (const auto& [name, s] : seconds)
        out.write(side + ' ' + QByteArray::fromStdString(name) + ' ' +
                  QByteArray::number(s, 'g', 9) + '\n');
    return 0;
}

struct AccessStep {
    const char* label; // what is measured
    const char* name;  // the step in the benchmark names: BM_Window<name>, BM_Editor<name>, ...
};

inline constexpr AccessStep kAccessSteps[] = {
    {"load", "Load"},      {"load, one line", "LoadLine"}, {"typing", "Typing"},
    {"wrap on", "WrapOn"}, {"wrap off", "WrapOff"},        {"Replace All", "ReplaceAll"},
};

inline int printAccessReport(const char* path) {
    QFile in(QString::fromLocal8Bit(path));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    std::map<std::pair<std::string, std::string>, QList<double>> runs; // (side, name) -> runs
    while (!in.atEnd()) {
        const QList<QByteArray> parts = in.readLine().simplified().split(' ');
        if (parts.size() == 3)
            runs[{parts[0].toStdString(), parts[1].toStdString()}].append(parts[2].toDouble());
    }
    const auto median = [&runs](const std::string& side, const std::string& name) {
        const auto found = runs.find({side, name});
        if (found == runs.end() || found->second.isEmpty())
            return -1.0;
        QList<double> v = found->second;
        std::sort(v.begin(), v.end());
        const qsizetype n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    const auto row = [](const std::string& what, double figure, double baseline,
                        const char* limit) {
        if (figure > 0 && baseline > 0)
            printRatioLine(what.c_str(), figure * 1e3, baseline * 1e3, "ms", limit);
    };
    // The window's own cost, beside which its cost under a reader is read.
    std::printf("\nno bus:\n");
    for (const AccessStep& step : kAccessSteps)
        row(std::string("none: window ") + step.label + " / QPlainTextEdit",
            median("none", std::string("BM_Window") + step.name),
            median("none", std::string("BM_PlainTextEdit") + step.name), "for information");
    for (const char* side : {"bus", "reader"}) {
        qsizetype count = 0; // runs of the side
        for (const auto& [key, values] : runs)
            count = key.first == side ? std::max(count, values.size()) : count;
        if (count == 0)
            continue;
        std::printf("\n%s / no bus (medians of %lld runs each):\n", side, qint64(count));
        for (const AccessStep& step : kAccessSteps) {
            const std::string window = std::string("BM_Window") + step.name;
            const std::string editor = std::string("BM_Editor") + step.name;
            const std::string bare = std::string("BM_PlainTextEdit") + step.name;
            const double bareOwn = median(side, bare) / median("none", bare);
            // Where bare Qt itself costs more than half again under the reader, the program's
            // bound is bare Qt's figure under the same reader.
            const bool qtsOwn = bareOwn > 1.5;
            row(std::string(side) + ": window " + step.label + " / none", median(side, window),
                median("none", window), qtsOwn ? "for information: Qt's own" : "at most 1.5");
            row(std::string(side) + ": editor " + step.label + " / none", median(side, editor),
                median("none", editor), "for information");
            row(std::string(side) + ": QPlainTextEdit " + step.label + " / none",
                median(side, bare), median("none", bare), "Qt's own");
            row(std::string(side) + ": window " + step.label + " / QPlainTextEdit",
                median(side, window), median(side, bare),
                qtsOwn ? "at most 1.1" : "for information");
        }
    }
    return 0;
}
