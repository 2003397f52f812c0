#!/usr/bin/env bash
# Builds everything and runs every test headless; a compiler warning stops the build
# (QUILLET_WERROR=OFF in the environment lets a newer compiler's new warnings pass). With
# --sanitize, in a separate build with clang's AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, failing on the first report. Other arguments go to ctest, e.g.
# -LE slow (leave out the tests labelled slow) or -R FindBackward.
# Usage: scripts/test.sh [--sanitize] [ctest options...]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

werror=${QUILLET_WERROR:-ON}
dir="$top/build"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR="$werror")
if [ "${1:-}" = "--sanitize" ]; then
    shift
    packages+=(clang libclang-rt-14-dev)
    ensure_packages
    # clang, the project's second compiler, builds this one: its warnings stop it as GCC's stop
    # the other, and its leak checker runs here.
    dir="$top/build-sanitize"
    opts=(-DCMAKE_CXX_COMPILER=/usr/bin/clang++ -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON
          -DQUILLET_BENCH=OFF -DQUILLET_WERROR="$werror")
    export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
    # Leaks are reported, but not what fontconfig keeps for the whole run (scripts/lsan.supp).
    export LSAN_OPTIONS=suppressions="$top/scripts/lsan.supp":print_suppressions=0
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
else
    ensure_packages
fi
build "$dir" "${opts[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure -j "$test_jobs" --timeout 300 "$@"
