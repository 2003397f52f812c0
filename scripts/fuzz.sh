#!/usr/bin/env bash
# Fuzzes one reader for a bounded time: builds its libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz, then runs it from its seeds under fuzz/.
#   rtf       the RTF reader (the default), seeds in fuzz/corpus; new inputs go to
#             build-fuzz/corpus, crashes to build-fuzz/artifacts
#   settings  the settings file's reader and writer, seeds in fuzz/settings_corpus; new inputs go
#             to build-fuzz/settings_corpus, crashes to build-fuzz/settings_artifacts
# Usage: scripts/fuzz.sh [rtf|settings] [seconds]   (default: rtf, 60)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
packages+=(clang libclang-rt-14-dev)
ensure_packages

what=rtf
case "${1:-}" in
rtf | settings)
    what=$1
    shift
    ;;
esac
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "Usage: scripts/fuzz.sh [rtf|settings] [seconds]" >&2
    exit 2
fi
dir="$top/build-fuzz"
case "$what" in
rtf)
    target=rtf_reader_fuzz seeds="$top/fuzz/corpus" found="$dir/corpus"
    artifacts="$dir/artifacts" max_len=65536
    ;;
settings)
    # Settings files worth fuzzing are small; short inputs keep the runs many.
    target=settings_store_fuzz seeds="$top/fuzz/settings_corpus" found="$dir/settings_corpus"
    artifacts="$dir/settings_artifacts" max_len=8192
    ;;
esac

if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILLET_FUZZ=ON -DBUILD_TESTING=OFF -DQUILLET_BENCH=OFF >/dev/null
fi
cmake --build "$dir" --target "$target" -j "$(nproc)"

mkdir -p "$found" "$artifacts"
export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches until exit; leak reports there say nothing about the reader.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$dir/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$max_len" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" "$found" "$seeds"
