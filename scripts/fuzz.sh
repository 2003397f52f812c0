#!/usr/bin/env bash
# Fuzzes the RTF reader for a bounded time: builds the libFuzzer target with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, then runs it from the seeds in
# fuzz/corpus. New inputs go to build-fuzz/corpus, crashes to build-fuzz/artifacts.
# Usage: scripts/fuzz.sh [seconds]   (default 60)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
packages+=(clang libclang-rt-14-dev)
ensure_packages

seconds=${1:-60}
dir="$top/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILLET_FUZZ=ON -DBUILD_TESTING=OFF -DQUILLET_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target rtf_reader_fuzz -j "$(nproc)"

mkdir -p "$dir/corpus" "$dir/artifacts"
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches until exit; leak reports there say nothing about the reader.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$dir/fuzz/rtf_reader_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
    "$dir/corpus" "$top/fuzz/corpus"
