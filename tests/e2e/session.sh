# Shared by the end-to-end runners: a virtual X display and folders of this run's own, then a
# D-Bus session with the accessibility bus in which run_in_session runs a command.
# Sourcing scripts set binary and here first.
set -euo pipefail
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT

# Xvfb picks a free display itself and writes its number once it takes connections, so no
# other server that happens to own a number we guessed is ever used.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi
display=:$(head -n 1 "$work/display")

export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# run_in_session COMMAND: COMMAND runs with "$binary" "$work" "$here" as $0 $1 $2, once the
# accessibility bus is up.
run_in_session() {
    dbus-run-session -- bash -c '
        trap "kill \$(jobs -p) 2>/dev/null" EXIT
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        sleep 0.5
        '"$1"'
    ' "$binary" "$work" "$here"
}
