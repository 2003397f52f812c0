#!/usr/bin/env bash
# Fuzzes one reader for a bounded time: builds its libFuzzer target with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz, then runs it from its seeds under fuzz/. New
# inputs go to build-fuzz/<seeds>, crashes to build-fuzz/<seeds minus _corpus>_artifacts.
#   rtf        the RTF reader (the default), seeds in fuzz/corpus (artifacts: build-fuzz/artifacts)
#   settings   the settings file's reader and writer, seeds in fuzz/settings_corpus
#   text       the file codec (a file loaded as a plain pad saves byte for byte), seeds in
#              fuzz/text_corpus
#   templates  template set files (read, then one line stored), seeds in fuzz/templates_corpus
# Usage: scripts/fuzz.sh [rtf|settings|text|templates] [seconds]   (default: rtf, 60)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
packages+=(clang libclang-rt-14-dev)
ensure_packages

usage() {
    echo "Usage: scripts/fuzz.sh [rtf|settings|text|templates] [seconds]" >&2
    exit 2
}
what=rtf
case "${1:-}" in
rtf | settings | text | templates)
    what=$1
    shift
    ;;
esac
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
[ $# -le 1 ] || usage
dir="$top/build-fuzz"
case "$what" in
rtf)
    target=rtf_reader_fuzz seeds=corpus artifacts=artifacts max_len=65536
    ;;
settings)
    # Settings files worth fuzzing are small; short inputs keep the runs many.
    target=settings_store_fuzz seeds=settings_corpus artifacts=settings_artifacts max_len=8192
    ;;
text)
    # Line endings and encodings show within a few lines; each run fills a text view.
    target=text_file_fuzz seeds=text_corpus artifacts=text_artifacts max_len=8192
    ;;
templates)
    target=template_set_fuzz seeds=templates_corpus artifacts=templates_artifacts max_len=8192
    ;;
esac

# Fuzzing is CI's, so warnings stop it as they stop CI's other builds.
build "$dir" -DCMAKE_CXX_COMPILER=/usr/bin/clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLET_FUZZ=ON -DBUILD_TESTING=OFF -DQUILLET_BENCH=OFF -DQUILLET_WERROR=ON --target "$target"

mkdir -p "$dir/$seeds" "$dir/$artifacts"
export QT_QPA_PLATFORM=offscreen
# Leaks are checked after inputs too; what fontconfig keeps for the whole run is not ours.
# Debian's Qt has no frame pointers, so a full allocation stack through it ends in whatever the
# stack holds: each is new to ASan, which keeps them all, gigabytes within minutes. Two frames
# name the allocating function; run a crash's input again without the limit for whole stacks.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=2
export LSAN_OPTIONS=suppressions="$top/scripts/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$dir/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$max_len" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$dir/$artifacts/" "$dir/$seeds" \
    "$top/fuzz/$seeds"
