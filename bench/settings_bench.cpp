// Cost of reading a settings file of 1 MB of values (just under the size that is read at all)
// against splitting the same text into lines, the least any reader does; the same read at half
// the size, whose ratio shows that the time grows with the size and not with its square; and
// the whole read at start, from opening the file to the last setting.
#include "platform/filesystem.h"
#include "settings/commandline.h"
#include "settings/settingsio.h"
#include "settings/settingsstore.h"
#include "settings/storefile.h"

#include "ratioreport.h"
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Distinct values, as many as fit in size bytes, each on a line as a run writes it.
QByteArray valuesFile(qsizetype size) {
    QByteArray bytes = "Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantorix\\Quillet]\n";
    for (int k = 0;; ++k) {
        const QByteArray line = "\"Value" + QByteArray::number(k) +
                                "\"=dword:" + QByteArray::number(k, 16).rightJustified(8, '0') +
                                "\n";
        if (bytes.size() + line.size() > size)
            return bytes;
        bytes += line;
    }
}

const QByteArray& megabyte() {
    static const QByteArray bytes = valuesFile(1'000'000);
    return bytes;
}

const QByteArray& halfMegabyte() {
    static const QByteArray bytes = valuesFile(500'000);
    return bytes;
}

void BM_SplitIntoLines(benchmark::State& state) {
    for (auto _ : state) {
        QStringDecoder decoder(QStringConverter::Utf8);
        const QString text = decoder(megabyte());
        benchmark::DoNotOptimize(text.split(u'\n'));
    }
}

void BM_ReadSettingsFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseStoreFile(megabyte()));
}

void BM_ReadHalfTheSettingsFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(parseStoreFile(halfMegabyte()));
}

void BM_ReadAtStart(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quillet.reg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(megabyte()) != megabyte().size()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    file.close();
    for (auto _ : state) {
        SettingsStore store(systemFileSystem(), path);
        store.open();
        Options options;
        FileDialogState dialogs;
        benchmark::DoNotOptimize(
            readSettings(store, options, dialogs, {}, {QSize(1920, 1080), 32, 20}));
    }
}

BENCHMARK(BM_SplitIntoLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHalfTheSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWithRatios(
        argc, argv,
        [] {
            std::printf("settings file: %lld bytes, %lld lines (half: %lld bytes)\n",
                        static_cast<long long>(megabyte().size()),
                        static_cast<long long>(megabyte().count('\n')),
                        static_cast<long long>(halfMegabyte().size()));
        },
        {{"read 1 MB / split it into lines", "BM_ReadSettingsFile", "BM_SplitIntoLines",
          "for information; the read itself below 300 ms"},
         {"read 1 MB / read 0.5 MB", "BM_ReadSettingsFile", "BM_ReadHalfTheSettingsFile",
          "about 2: linear"},
         {"read at start / split 1 MB into lines", "BM_ReadAtStart", "BM_SplitIntoLines",
          "for information; below 300 ms"}});
}
