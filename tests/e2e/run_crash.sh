#!/usr/bin/env bash
# Kills the real editor after typing and starts it again, on a virtual X display with the
# accessibility bus. Usage: run_crash.sh QUILLET_BINARY
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
run_in_session '/usr/bin/python3 "$2/crash_check.py" "$0" "$1"'
