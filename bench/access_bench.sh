#!/usr/bin/env bash
# What a screen reader costs: runs access_bench on a virtual X display ROUNDS times each way,
# alternately without an accessibility bus and with the screen reader of screenreader.py on one
# (and, with --bus, also on a bus nobody listens to), then prints each figure against itself
# without one. Usage: access_bench.sh BUILD_DIR [ROUNDS] [--bus] [benchmark options...]; the
# runs' figures go to $ACCESS_BENCH_FIGURES when set (appended to), so the report can be
# printed again with "access_bench --report FILE".
binary=$(cd "$1" && pwd)/bench/access_bench
shift
rounds=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
    rounds=$1
    shift
fi
sides=(none reader)
if [ "${1:-}" = --bus ]; then
    sides=(none bus reader)
    shift
fi
here=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$here/session.sh"
figures=${ACCESS_BENCH_FIGURES:-$work/figures}
export QUILLET_ACCESS_FIGURES=$figures

run_side() {
    local side=$1
    shift
    if [ "$side" = none ]; then
        # No bus to reach: the program's accessibility stays off, as on a desktop without one.
        env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
            QUILLET_ACCESS_SIDE=none "$binary" "$@"
    else
        QUILLET_ACCESS_SIDE=$side run_in_session '"$0" '"$(printf '%q ' "$@")"
    fi
}

for round in $(seq "$rounds"); do
    for side in "${sides[@]}"; do
        echo "== round $round, $side"
        run_side "$side" "$@" || exit 1
    done
done
"$binary" --report "$figures"
