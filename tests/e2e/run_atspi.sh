#!/usr/bin/env bash
# Starts the real editor on a virtual X display with the accessibility bus and reads it the way
# a screen reader does. Usage: run_atspi.sh QUILLET_BINARY [CHECK_SCRIPT], the script in this
# folder, atspi_check.py unless named.
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
export CHECK=${2:-atspi_check.py}
source "$here/session.sh"
run_in_session '"$0" >"$1/quillet.log" 2>&1 &
        /usr/bin/python3 "$2/$CHECK" "$1"'
