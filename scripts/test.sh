#!/usr/bin/env bash
# Builds everything and runs every test headless. With --sanitize, in a separate build with
# AddressSanitizer and UndefinedBehaviorSanitizer, failing on the first report.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages

dir="$top/build"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    dir="$top/build-sanitize"
    opts=(-DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON -DQUILLET_BENCH=OFF)
    # Qt and fontconfig keep caches until exit; leak reports there say nothing about our code.
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi
build "$dir" "${opts[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300
