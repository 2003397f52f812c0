#!/bin/bash
# --help and --version answer on standard output and exit 0 with no display at all, as over ssh.
# Usage: check_usage.sh QUILLET
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# No X, no Wayland: not even the default Wayland socket of a desktop session this runs in.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
bare() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$runtime" "$@"
}

version=$(bare "$program" --version 2>/dev/null) || fail "--version exited with $?"
[ "$version" = "Quillet 1.2" ] || fail "--version printed '$version'"
[ -z "$(bare "$program" --version 2>&1 >/dev/null)" ] || fail "--version wrote to standard error"

help=$(bare "$program" --help 2>/dev/null) || fail "--help exited with $?"
head -n1 <<<"$help" | grep -q '^Usage: quillet ' || fail "--help does not start with the usage line"
# Every option of the command-line walk, each on a line of its own.
for option in '+O' '+B' '-B' '+E' '+W' '+A' '-A' '+I' '-I' '+TWn' '+Gn' '+T name' '-' '--help' '--version'; do
    grep -qE "^  [[:space:]]*$(printf '%s' "$option" | sed 's/[+]/[+]/g') {2,}" <<<"$help" ||
        fail "--help has no line for $option"
done
# The walk takes a template file only by its .tps ending and adds none to a bare name.
grep -qE '^  [+]T name {2,}.*must end in [.]tps' <<<"$help" ||
    fail "--help does not say that the name after +T must end in .tps"

# An option after file names is still an answer, and nothing else starts the window without
# a display: the program then fails, as a window program does.
bare "$program" +W --version >/dev/null 2>&1 || fail "--version after another argument"
if bare timeout 20 "$program" +W >/dev/null 2>&1; then
    fail "without --help or --version the program ran without a display"
fi
echo "usage answers: ok"
