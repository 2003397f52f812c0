#!/usr/bin/env bash
# Starts the real editor on a virtual X display with the accessibility bus and reads it the way
# a screen reader does. Usage: run_atspi.sh QUILLET_BINARY
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
run_in_session '"$0" >"$1/quillet.log" 2>&1 &
        /usr/bin/python3 "$2/atspi_check.py" "$1"'
